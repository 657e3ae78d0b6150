// The release-16 Field command: any field built in the host's Field dialog, placed as multiline
// text that the user drags into place.
#pragma once

void fieldCommand();
