// The host's own commands in their command-line forms: documents, applications, variables,
// menus, the main-loop clock, fields and text.
#include "aced.h"
#include "standin_linker.h"
#include "standin_dbaccess.h"
#include "dbapserv.h"
#include "dbents.h"
#include "dbfield.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "AcFdEval.h"
#include "rxdlinkr.h"
#include "standin_cmdinput.h"
#include "standin_editor.h"
#include "standin_menugroups.h"
#include "standin_host.h"
#include "standin_win.h"
#include "standin_dbtext.h"

using namespace standin::cmd;

namespace {
using standin::hostPrint;

// A pull-down's items as the user sees them when it opens, submenus below their titles.
void printMenuItems(const std::vector<std::shared_ptr<standin::MenuEntry>>& items, int depth) {
  // Each level indents two more spaces. Separators print as a dashed line. Submenu titles get a
  // trailing " >", and their items follow one level deeper.
  for (auto& e : items) {
    CString line = _T("\n") + CString(_T(' '), 2 * depth);
    if (e->kind == standin::MenuEntry::Separator) {
      hostPrint(line + _T("----"));
      continue;
    }
    hostPrint(line + e->label + (e->kind == standin::MenuEntry::Submenu ? _T(" >") : _T("")));
    if (e->submenu) printMenuItems(e->submenu->items, depth + 1);
  }
}

// Saves under the given path and prints the error status text only on failure; success is silent.
void saveTo(AcApDocument* doc, const CString& path) {
  Acad::ErrorStatus es = doc->database()->saveAs(path);
  if (es == Acad::eOk) return;
  CString msg;
  msg.Format(_T("\nCannot save %s: %s."), path.GetString(), acadErrorStatusText(es));
  hostPrint(msg);
}

// Turns a field evaluation status into a short phrase. A value outside the listed ones prints as
// "status N".
CString statusText(int status) {
  switch (status) {
    case AcDbField::kNotYetEvaluated:
      return _T("not evaluated");
    case AcDbField::kSuccess:
      return _T("success");
    case AcDbField::kEvaluatorNotFound:
      return _T("no evaluator");
    case AcDbField::kSyntaxError:
      return _T("syntax error");
    case AcDbField::kInvalidCode:
      return _T("invalid code");
    case AcDbField::kInvalidContext:
      return _T("invalid context");
    case AcDbField::kOtherError:
      return _T("error");
    default: {
      CString s;
      s.Format(_T("status %d"), status);
      return s;
    }
  }
}

// Prints the field's code with markers, its value text and its status, then recurses into each
// child two spaces deeper. The owner's handle is repeated on every line, so nested fields still
// show which object holds them.
void listField(const CString& owner, AcDbField* f, int depth) {
  CString line;
  CString code = standin::fieldCode(f, AcDbField::kFieldCode | AcDbField::kAddMarkers);
  line.Format(_T("\n%*s%s %s = \"%s\" (%s)"), depth * 2, _T(""), owner.GetString(), code.GetString(),
              standin::fieldValueText(f).GetString(), statusText(f->evaluationStatus()).GetString());
  hostPrint(line);
  for (int i = 0; i < f->childCount(); ++i) listField(owner, standin::fieldChild(f, i), depth + 1);
}

// "ALL", "#handle" words and "W x1,y1 x2,y2" windows are not all needed here: fields are picked by handle.
bool readObjects(AcDbDatabase* db, AcDbObjectIdArray& ids, bool& all) {
  // Reads lines until an empty one (returns true) or a cancel (returns false). Ids accumulate
  // across lines, and ALL only sets the flag, leaving the choice to the caller.
  all = false;
  for (;;) {
    CString line;
    if (getText(_T("Select objects: "), line) != kValue) return false;
    line.Trim();
    if (line.IsEmpty()) return true;
    if (line.CompareNoCase(_T("ALL")) == 0) {
      all = true;
      continue;
    }
    for (const CString& word : splitWords(line)) {
      AcDbObjectId id;
      // A word counts only as # followed by the handle of a valid, not erased object in this
      // database, such as #1F. Anything else is reported and skipped, and the rest of the line is
      // still read.
      if (word.Left(1) != _T("#") ||
          db->getAcDbObjectId(id, false, AcDbHandle(word.Mid(1).GetString())) != Acad::eOk || !id.isValid() ||
          id.isErased()) {
        hostPrint(CString(_T("\n")) + word + _T(" is not an object."));
        continue;
      }
      ids.append(id);
    }
  }
}

// Evaluates the fields of the objects (of every object when none is given) and says how many.
void evaluateFields(AcDbDatabase* db, const AcDbObjectIdArray& ids, int context) {
  int found = 0, evaluated = 0;
  acdbEvaluateFields(ids, context, db, &found, &evaluated);
  CString msg;
  msg.Format(_T("\n%d field(s) found, %d evaluated."), found, evaluated);
  hostPrint(msg);
}

// Text placed with a field code holds a text field, evaluated at once as the host does.
void attachFieldIfAny(AcDbEntity* entity, const CString& text) {
  if (text.Find(_T("%<\\")) < 0) return;
  auto* field = new AcDbField(text, true);
  field->setEvaluationOption(AcDbField::kAutomatic);
  AcDbObjectId fieldId;
  // Once setField succeeds, the entity holds the field and it is closed here. On failure the field
  // is deleted instead.
  if (entity->setField(_T("TEXT"), field, fieldId) != Acad::eOk) {
    delete field;
    return;
  }
  field->close();
}

void placeText(bool multiline) {
  AcDbDatabase* db = workingDrawing();
  if (!db) return;
  ads_point pt;
  if (acedGetPoint(nullptr, multiline ? _T("Specify insertion point: ") : _T("Specify start point of text: "),
                   pt) != RTNORM)
    return;
  // Multiline text ignores the height. Single-line text falls back to 2.5 on Enter or any other
  // non-cancel reply, while cancel ends the command.
  ads_real height = 2.5;
  if (!multiline) {
    int rc = acedGetReal(_T("Specify height <2.5000>: "), &height);
    if (rc == RTCAN) return;
    if (rc != RTNORM) height = 2.5;
  }
  CString text;
  if (getText(_T("Enter text: "), text) != kValue) return;
  AcDbEntity* entity = nullptr;
  if (multiline) {
    auto* m = new AcDbMText();
    m->setLocation(AcGePoint3d(pt[0], pt[1], pt[2]));
    m->setContents(text);
    entity = m;
  } else {
    entity = new AcDbText(AcGePoint3d(pt[0], pt[1], pt[2]), text, AcDbObjectId(), height);
  }
  entity->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return;
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, entity);
  space->close();
  // A failed append leaves the entity outside the database, so it is deleted rather than closed.
  if (es != Acad::eOk) {
    delete entity;
    standin::hostPrint(CString(_T("\nThe object cannot be added: ")) + acadErrorStatusText(es) + _T("."));
    return;
  }
  // The field is attached while the newly appended entity is still open, and the entity is closed
  // only afterwards.
  attachFieldIfAny(entity, text);
  entity->close();
  AcDbObjectIdArray ids;
  ids.append(id);
  // Evaluating on demand right after closing makes the text show the field's value at once.
  if (text.Find(_T("%<\\")) >= 0) acdbEvaluateFields(ids, AcDbField::kDemand, db);
}

void arxCommand() {
  CString option;
  if (getText(_T("Enter an option [?/Load/Unload/Commands]: "), option) != kValue) return;
  // "?" must match exactly. The other options accept a one-letter or full word in any case, such
  // as l or LOAD.
  if (option == _T("?")) {
    hostPrint(_T("\nLoaded Runtime Extension Programs:"));
    for (const CString& n : standin::LinkerAccess::loadedApps()) hostPrint(CString(_T("\n  ")) + n);
  } else if (option.CompareNoCase(_T("L")) == 0 || option.CompareNoCase(_T("Load")) == 0) {
    CString path;
    if (getText(_T("Runtime extension file: "), path) != kValue) return;
    if (acedArxLoad(path) == RTNORM)
      hostPrint(CString(_T("\n")) + PathFindFileName(path) + _T(" successfully loaded."));
    else
      hostPrint(CString(_T("\nUnable to load ")) + path + _T("."));
  } else if (option.CompareNoCase(_T("U")) == 0 || option.CompareNoCase(_T("Unload")) == 0) {
    CString name;
    if (getText(_T("Enter ARX/DBX file name to unload: "), name) != kValue) return;
    // When unloading fails, the message tells a locked application apart from one that is not
    // loaded.
    if (acedArxUnload(name) == RTNORM)
      hostPrint(CString(_T("\n")) + name + _T(" successfully unloaded."));
    else if (acrxDynamicLinker->isApplicationLocked(name))
      hostPrint(CString(_T("\nUnable to unload ")) + name + _T(": the application is locked."));
    else
      hostPrint(CString(_T("\n")) + name + _T(" is not loaded."));
  } else if (option.CompareNoCase(_T("C")) == 0 || option.CompareNoCase(_T("Commands")) == 0) {
    CString group;
    for (const AcEdCommandEntry& c : standin::EditorAccess::commands()) {
      // A group header is printed whenever a command's group differs from the previous command's.
      // Only commands of one group listed together share a header.
      if (c.group != group) {
        group = c.group;
        hostPrint(CString(_T("\nGroup ")) + group + _T(":"));
      }
      hostPrint(CString(_T("\n  ")) + c.globalName + _T(" (") + c.localName + _T(")"));
    }
  } else {
    hostPrint(_T("\nInvalid option keyword."));
  }
}
}  // namespace

namespace standin {
void registerHostCommands() {
  // The editor is in the system registry from the start, where applications look it up.
  AcEditor::instance();
  registerFieldCommands();
  registerHostCommand(_T("NEW"), [] { newDocument(); });
  registerHostCommand(_T("OPEN"), [] {
    CString path, error;
    if (getText(_T("Enter name of drawing to open: "), path) != kValue) return;
    if (!openDocument(path, error)) hostPrint(CString(_T("\n")) + error);
  });
  registerHostCommand(_T("QSAVE"), [] {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) {
      hostPrint(_T("\nNo drawing is open."));
      return;
    }
    CString name = doc->fileName();
    // A relative file name makes QSAVE ask for a name. That name is made absolute against the
    // current directory, and kept as typed if that fails.
    if (PathIsRelative(name)) {
      if (getText(_T("Save drawing as: "), name) != kValue) return;
      TCHAR full[MAX_PATH];
      if (_tfullpath(full, name, MAX_PATH)) name = full;
    }
    saveTo(doc, name);
  });
  registerHostCommand(_T("SAVEAS"), [] {
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc) {
      hostPrint(_T("\nNo drawing is open."));
      return;
    }
    CString name;
    if (getText(_T("Save drawing as: "), name) != kValue) return;
    TCHAR full[MAX_PATH];
    if (_tfullpath(full, name, MAX_PATH)) name = full;
    saveTo(doc, name);
  });
  registerHostCommand(_T("CLOSE"), [] {
    if (AcApDocument* doc = acDocManager->curDocument())
      closeDocument(doc);
    else
      hostPrint(_T("\nNo drawing is open."));
  });
  registerHostCommand(_T("DOCS"), [] {
    int i = 1;
    for (AcApDocument* d : standin::DocumentAccess::documents()) {
      CString line;
      // The current document is marked with an asterisk, and documents are numbered from 1 in the
      // order the list returns them.
      line.Format(_T("\n%c%d %s"), d == acDocManager->curDocument() ? _T('*') : _T(' '), i++,
                  PathFindFileName(d->fileName()));
      hostPrint(line);
    }
    CString pick;
    // Enter or cancel keeps the current document. _ttoi turns non-numeric input into 0, which
    // falls outside the range and prints the error.
    if (getText(_T("Switch to document number <current>: "), pick) != kValue || pick.IsEmpty()) return;
    int n = _ttoi(pick);
    if (n >= 1 && n <= acDocManager->documentCount())
      acDocManager->setCurDocument(standin::DocumentAccess::documents()[static_cast<size_t>(n - 1)]);
    else
      hostPrint(_T("\nNo such document."));
  });
  registerHostCommand(_T("ARX"), arxCommand);
  registerHostCommand(_T("SETVAR"), [] {
    CString name, value;
    if (getText(_T("Enter variable name: "), name) != kValue) return;
    if (getText(_T("Enter new value: "), value) != kValue) return;
    // The value is passed as a string whatever the variable's type. The buffer borrowed from value
    // is released only after acedSetVar has used it.
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = value.GetBuffer();
    if (acedSetVar(name, &rb) != RTNORM) hostPrint(CString(_T("\nCannot set ")) + name + _T("."));
    value.ReleaseBuffer();
  });
  registerHostCommand(_T("GETVAR"), [] {
    CString name;
    if (getText(_T("Enter variable name: "), name) != kValue) return;
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) {
      hostPrint(CString(_T("\nUnknown variable ")) + name + _T("."));
      return;
    }
    CString v;
    // A string result is allocated for the caller and freed here after formatting. Reals print
    // with four decimals, and any other type prints through its integer member.
    if (rb.restype == RTSTR) {
      v.Format(_T("\"%s\""), rb.resval.rstring);
      free(rb.resval.rstring);
    } else if (rb.restype == RTREAL)
      v.Format(_T("%.4f"), rb.resval.rreal);
    else
      v.Format(_T("%d"), rb.resval.rint);
    hostPrint(CString(_T("\n")) + name + _T(" = ") + v);
  });
  registerHostCommand(_T("MENULOAD"), [] {
    CString path, error;
    if (getText(_T("Enter name of customization file to load: "), path) != kValue) return;
    if (loadMenuFile(path, error))
      hostPrint(_T("\nCustomization file loaded successfully."));
    else
      hostPrint(CString(_T("\n")) + error);
  });
  registerHostCommand(_T("MENUBAR"), [] {
    int i = 1;
    for (auto& popup : menuBarPopups()) {
      CString line;
      line.Format(_T("\n  P%d %s"), i++, popup->name.GetString());
      hostPrint(line);
      printMenuItems(popup->items, 2);
    }
  });
  registerHostCommand(_T("TIME"), [] {
    CString step;
    if (getText(_T("Advance the clock by (+ms): "), step) != kValue) return;
    // A leading plus is optional, so +250 and 250 both advance the clock by 250 ms. Zero, negative
    // and non-numeric input are rejected.
    step.TrimLeft(_T('+'));
    int ms = _ttoi(step);
    if (ms <= 0) {
      hostPrint(_T("\nA positive number of milliseconds is needed."));
      return;
    }
    advanceClock(static_cast<DWORD>(ms));
  });
  registerHostDrawingCommand(_T("LISTFIELDS"), [] {
    AcDbDatabase* db = workingDrawing();
    if (!db) return;
    int n = 0;
    for (auto& [h, stub] : standin::DbAccess::stubs(db)) {
      // Objects that are not loaded, are erased, or have no extension dictionary are skipped, so
      // the field dictionary is looked up only where one can exist.
      if (!stub->object || stub->erased || stub->object->extensionDictionary().isNull()) continue;
      AcDbObjectId fieldDict = stub->object->getFieldDictionary();
      AcDbDictionary* dict = nullptr;
      if (acdbOpenObject(dict, fieldDict, AcDb::kForRead) != Acad::eOk) continue;
      for (auto& e : standin::DbAccess::entries(dict)) {
        AcDbField* f = nullptr;
        if (acdbOpenObject(f, e.second, AcDb::kForRead) != Acad::eOk) continue;
        listField(standin::handleText(h), f, 0);
        f->close();
        // n counts top-level fields only. Children printed by listField are not counted.
        ++n;
      }
      dict->close();
    }
    if (n == 0) hostPrint(_T("\nNo fields."));
  });
  registerHostDrawingCommand(_T("UPDATEFIELD"), [] {
    AcDbDatabase* db = workingDrawing();
    if (!db) return;
    AcDbObjectIdArray ids;
    bool all = false;
    if (!readObjects(db, ids, all)) return;
    // ALL clears the picked ids, because an empty array asks for every object. With no ALL and no
    // ids, nothing is evaluated and nothing is printed.
    if (all)
      ids.removeAll();
    else if (ids.isEmpty())
      return;
    evaluateFields(db, ids, AcDbField::kDemand);
  });
  registerHostDrawingCommand(_T("REGEN"), [] {
    // An empty id array with the regen context evaluates the fields of every object.
    if (AcDbDatabase* db = workingDrawing()) evaluateFields(db, AcDbObjectIdArray(), AcDbField::kRegen);
  });
  registerHostDrawingCommand(_T("MTEXT"), [] { placeText(true); });
  registerHostDrawingCommand(_T("TEXT"), [] { placeText(false); });
}
}  // namespace standin
