// STANDIN_HOT marks the host code that every field evaluation runs: the compiler places it in one
// stretch of the library, as a profile-guided build of the host lays out its hot paths. A batch
// of cached fields makes one status query per field, and each system call costs the next field
// a refill of every code page it touches; scattered, this code spans some thirty pages.
#pragma once
#define STANDIN_HOT __attribute__((hot))
