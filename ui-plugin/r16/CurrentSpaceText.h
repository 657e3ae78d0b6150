// Multiline text put into the current space of a drawing: the placement of the release-16 Field
// command and the body of its test command.
#pragma once
#include "StdAfx.h"

// A new multiline text holding the contents, appended to the block the database names as its
// current space and closed. Null when the block cannot be opened or the append fails; the text
// is then deleted and nothing is added.
AcDbObjectId appendMTextToCurrentSpace(const CString& contents, AcDbDatabase* db);

// The host's file-name field (format "%fn7") as multiline text at the origin of the working
// drawing's current space; nothing is asked or shown.
void insertFileNameFieldText();
