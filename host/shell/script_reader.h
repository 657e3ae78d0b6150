// The script's lines: comments skipped, SETQ names kept (the handle of the last entity, or the
// text of (getvar "NAME")) and {name} replaced by their values; a line can be looked at before
// it is taken (a message box takes an answer line only if it is one).
#pragma once
#include "afx.h"
#include <istream>
#include <map>

class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : m_in(in) {}
  bool next(CString& line);
  bool peek(CString& line);

 private:
  bool read(CString& line);
  CString substitute(const CString& line) const;
  std::istream& m_in;
  std::map<CString, CString> m_vars;
  bool m_held = false;
  CString m_heldLine;
};

// Takes the next line when it is "VERB ..." (say "@file path"), with what follows the verb in
// rest; any other line stays for what comes next.
bool takeAnswerLine(ScriptReader& reader, const CString& verb, CString& line, CString& rest);

// Acts on the dialogs and message boxes that the script meets: dialog lines (@show, @set,
// @select, @check, @checkitem, @click, @dblclick, @caret) run on the dialog on top; a message box
// takes a following "@click IDxxx" line as its answer, else its default button.
void installDialogLines(ScriptReader& reader);
// An Open or Save As dialog prints "[Open] filter" ("[Save As] filter") and takes a following
// "@file PATH" line as the user's path ("@file" alone cancels; any other line: cancelled).
void installFileDialogLines(ScriptReader& reader);
// The host's file navigation dialog prints "[title] *.ext" and takes a following "@file PATH ..."
// line: several paths separated by blanks, "quoted" when they hold one ("@file" alone cancels).
void installFileNavLines(ScriptReader& reader);
// A pop-up menu prints "[Menu]" and its items; a following "@menu TEXT" or "@menu #N" line
// chooses one (anything else dismisses the menu).
void installMenuLines(ScriptReader& reader);
// The folder browser prints "[Browse for folder] title"; a following "@folder PATH" line picks
// the folder ("@folder" alone cancels).
void installFolderLines(ScriptReader& reader);
// All of the above on the reader's lines, as cadhost runs a script.
void installScriptDrivers(ScriptReader& reader);
// Takes them away again, before the reader goes: dialogs and boxes get their default answers.
void removeScriptDrivers();
