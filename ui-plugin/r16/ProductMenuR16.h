// The release-16 product menu, built through the host's automation interface.
#pragma once

// Adds the product's submenu to the maker's popup menu; the last step of the start-up.
void createProductMenu();
