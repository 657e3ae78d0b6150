// OLE in one include: object creation and automation.
#pragma once
#include "objbase.h"
