// The release-16 product menu, built through the host's automation interface.
#pragma once

void buildProductMenuR16();
