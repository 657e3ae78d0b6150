// The maker's update list as the update check reads it: one entry a line, a key naming host
// kind, release and product, then the version offered for it ("acad*19*tallyver: 4.6").
#pragma once
#include "StdAfx.h"

// The key of this host and product, lower case: "acad*19*tallyver:" (release 16: "acad*tallyver:").
CString updateListKey(LPCTSTR hostKind, int releaseMajor, LPCTSTR product);

struct UpdateListReading {
  bool isList = false;  // some line has an entry's shape or holds the key
  bool found = false;   // some line holds the key
  CString version;      // the text after the key, trimmed
};
// Takes the next line as it came from the server; FALSE when no later line can change the
// reading. Release 19 takes the first line that holds the key, in lower case, and reads no
// further; release 16 the last, as written.
BOOL takeUpdateListLine(UpdateListReading& reading, const CString& line, const CString& key);
// The reading of the lines, each taken in turn.
UpdateListReading readUpdateList(const CStringArray& lines, const CString& key);

// TRUE when the installed version is current: no part of the offered one is greater where the
// installed one's is not greater first. Missing parts count as 0; a part that is no number, 0.
BOOL isVersionCurrent(LPCTSTR installed, LPCTSTR offered);
