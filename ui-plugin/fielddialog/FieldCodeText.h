// Texts the pages write into a field code as they stand: one holding "%<" or ">%" would end the
// code early or open another inside it, so it is refused with a message instead.
#pragma once
#include "afx.h"

class CWnd;

// True when the text would end the field code early or open another one inside it.
bool breaksFieldCode(const CString& text);

// False, after telling the user in a message box owned by owner, when the text would break the
// field code.
bool acceptFieldCodeText(CWnd* owner, const CString& text);
