// The plug-in's own variables kept in the drawing: a result-buffer chain in an extended record
// under a key, inside a dictionary under a key of the named objects dictionary.
#pragma once
#include "arxHeaders.h"

// Stores a copy of the chain, making the dictionary and the record when missing. 1 stored; 0 (and
// a line on the command line) when the named objects dictionary, the dictionary or the record
// cannot be opened for write, or the record refuses the chain; then nothing stored is replaced.
int saveDrawingVariables(const TCHAR* dictionaryKey, const TCHAR* recordKey, const resbuf* chain);
// A copy of the stored chain (the caller releases it with acutRelRb); 0 when there is none.
int loadDrawingVariables(const TCHAR* dictionaryKey, const TCHAR* recordKey, resbuf** chain);
// The type and value of the chain's entry at index (from 0); a string value is the caller's own
// copy, freed with free(). 0 when there is no such entry.
int getDrawingVariable(const TCHAR* dictionaryKey, const TCHAR* recordKey, int index, resbuf* value);
