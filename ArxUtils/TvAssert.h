// TV_ASSERT: the plug-ins' check of an invariant that must hold. Unlike MFC's ASSERT it stays in
// every build type: a broken invariant is reported (file, line, expression) on stderr and the
// process stops there instead of going on with a wrong state.
#pragma once

#define TV_ASSERT(cond) ((cond) ? static_cast<void>(0) : tvAssertFailed(__FILE__, __LINE__, #cond))

[[noreturn]] void tvAssertFailed(const char* file, int line, const char* expression);
