// The release-16 product menu. The menu comes with the host automation work.
#include "ProductMenuR16.h"

void buildProductMenuR16() {}
