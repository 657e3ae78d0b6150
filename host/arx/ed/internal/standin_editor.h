// Controls of the stand-in editor for cadhost and the tests: input lines, host commands,
// documents, menus and host identity.
#pragma once
#include "aced.h"
#include <functional>
#include <string>
#include <vector>

namespace standin {

// Input: the script's lines, answered to prompts in order. Returns false at the end of input.
void pushInputFront(const std::vector<CString>& lines);
void setInputProvider(std::function<bool(CString& line)> provider);
bool nextInput(CString& line);
// Prompts and reads one answer of any length (acedGetString would truncate at its buffer):
// RTNORM, or RTCAN when cancelled or at the end of input.
int getInputLine(const ACHAR* prompt, CString& answer);
// Runs one line typed at the command prompt, then whatever was queued for execution.
void runCommandLine(const CString& line);
void runQueuedInput();
// Lines that run as typed input once the current command ends.
void queueForExecution(const std::vector<CString>& lines);
// Input queued for a document goes with the last document.
void dropQueuedExecution();
bool commandActive();
// A point typed at the command prompt on a table cell selects that cell, as a click would;
// false (nothing changed) when no table cell of the current space is there.
bool selectTableCellAt(const CString& typed);
// The name of the command running now ("" when none).
CString activeCommand();

// The host's own commands: each reads its answers through the input functions.
typedef std::function<void()> HostCommand;
void registerHostCommand(const CString& name, HostCommand fn);
// A command whose answer is the rest of its line, blanks included (EXCEL OPEN a b.xlsx).
void registerHostLineCommand(const CString& name, HostCommand fn);
// A command that works on the current drawing: with none open it says so and does nothing.
void registerHostDrawingCommand(const CString& name, HostCommand fn);
std::vector<CString> hostCommandNames();
void registerHostCommands();
void registerFieldCommands();

// The editor's own lists: registered commands and editor reactors.
struct EditorAccess {
  static const std::vector<AcEdCommandEntry>& commands() { return acedRegCmds->m_commands; }
  static const std::vector<AcEditorReactor*>& reactors() { return acedEditor->m_reactors; }
};

// Documents.
// Documents come and go through the manager, which tells its reactors and the applications.
struct DocumentAccess {
  // Open documents in the order they were made.
  static const std::vector<AcApDocument*>& documents() { return acDocManager->m_docs; }
  static AcApDocument* create(AcDbDatabase* db) { return acDocManager->createDocument(db); }
  static void destroy(AcApDocument* doc) { acDocManager->destroyDocument(doc); }
};
AcApDocument* newDocument();
AcApDocument* openDocument(const CString& path, CString& error);
void closeDocument(AcApDocument* doc);
void closeAllDocuments();

// Menus: the pull-downs of the menu bar and the loaded groups.
void setMenuBar(const std::vector<CString>& labels);
std::vector<CString> menuBar();
// Loads a menu group from its file and puts its pull-downs on the bar, before the bar's last two.
bool loadMenuFile(const CString& path, CString& error);
// Back to the host's own menu bar and menu group.
void resetMenus();

// Host identity.
void setHostIdentity(const CString& program, int major, int minor);

}  // namespace standin
