// Shell path functions. Paths are this system's own (POSIX): the folder separator is '/'.
#pragma once
#include "standin_winapi.h"
HOST_API_BEGIN

LPWSTR PathCombineW(LPWSTR dest, LPCWSTR dir, LPCWSTR file);
LPSTR PathCombineA(LPSTR dest, LPCSTR dir, LPCSTR file);
BOOL PathRemoveFileSpecW(LPWSTR path);
BOOL PathRemoveFileSpecA(LPSTR path);
BOOL PathFileExistsW(LPCWSTR path);
BOOL PathFileExistsA(LPCSTR path);
BOOL PathIsRelativeW(LPCWSTR path);
BOOL PathIsRelativeA(LPCSTR path);
BOOL PathIsDirectoryW(LPCWSTR path);
BOOL PathIsDirectoryA(LPCSTR path);
LPWSTR PathFindFileNameW(LPCWSTR path);
LPSTR PathFindFileNameA(LPCSTR path);
LPWSTR PathFindExtensionW(LPCWSTR path);
LPSTR PathFindExtensionA(LPCSTR path);
void PathRemoveExtensionW(LPWSTR path);
void PathRemoveExtensionA(LPSTR path);
BOOL PathRenameExtensionW(LPWSTR path, LPCWSTR ext);
BOOL PathRenameExtensionA(LPSTR path, LPCSTR ext);
BOOL PathAppendW(LPWSTR path, LPCWSTR more);
BOOL PathAppendA(LPSTR path, LPCSTR more);
LPWSTR PathAddBackslashW(LPWSTR path);
LPSTR PathAddBackslashA(LPSTR path);
void PathStripPathW(LPWSTR path);
void PathStripPathA(LPSTR path);
BOOL PathCanonicalizeW(LPWSTR dest, LPCWSTR src);
BOOL PathCanonicalizeA(LPSTR dest, LPCSTR src);

// The path that leads from "from" (a folder when its attributes say so, else a file whose folder
// counts) to "to", as "./name" or "../folder/name"; FALSE when the two share no root (a relative
// path on either side) or the result does not fit MAX_PATH.
BOOL PathRelativePathToW(LPWSTR path, LPCWSTR from, DWORD attrFrom, LPCWSTR to, DWORD attrTo);
BOOL PathRelativePathToA(LPSTR path, LPCSTR from, DWORD attrFrom, LPCSTR to, DWORD attrTo);

#ifdef _UNICODE
#define PathCombine PathCombineW
#define PathRemoveFileSpec PathRemoveFileSpecW
#define PathFileExists PathFileExistsW
#define PathIsRelative PathIsRelativeW
#define PathIsDirectory PathIsDirectoryW
#define PathFindFileName PathFindFileNameW
#define PathFindExtension PathFindExtensionW
#define PathRemoveExtension PathRemoveExtensionW
#define PathRenameExtension PathRenameExtensionW
#define PathAppend PathAppendW
#define PathAddBackslash PathAddBackslashW
#define PathStripPath PathStripPathW
#define PathCanonicalize PathCanonicalizeW
#define PathRelativePathTo PathRelativePathToW
#else
#define PathCombine PathCombineA
#define PathRemoveFileSpec PathRemoveFileSpecA
#define PathFileExists PathFileExistsA
#define PathIsRelative PathIsRelativeA
#define PathIsDirectory PathIsDirectoryA
#define PathFindFileName PathFindFileNameA
#define PathFindExtension PathFindExtensionA
#define PathRemoveExtension PathRemoveExtensionA
#define PathRenameExtension PathRenameExtensionA
#define PathAppend PathAppendA
#define PathAddBackslash PathAddBackslashA
#define PathStripPath PathStripPathA
#define PathCanonicalize PathCanonicalizeA
#define PathRelativePathTo PathRelativePathToA
#endif

HOST_API_END
