// The document manager: documents, the current one, reactors and queued input.
#include "acdocman.h"
#include "standin_linker.h"
#include "aced.h"
#include "dbapserv.h"
#include "rxdlinkr.h"
#include "standin_editor.h"
#include "standin_host.h"
#include <algorithm>

// The document owns its database, its CDocument and its input point manager, and frees all three
// with itself.
AcApDocument::~AcApDocument() {
  delete m_inputPointManager;
  delete m_cDoc;
  delete m_db;
}

// The CDocument is made on first use, and each call refreshes its path and title from the current
// file name. A drawing renamed after saving therefore shows the new name the next time this is
// called.
CDocument* AcApDocument::cDoc() const {
  if (!m_cDoc) m_cDoc = new CDocument;
  // A drawing never saved is named without a folder and has no path name yet.
  CString name = fileName();
  // For example, "Drawing1.dwg" is relative and gives an empty path name, while an absolute path
  // such as "C:\d\a.dwg" is kept as the path name.
  m_cDoc->SetPathName(PathIsRelative(name) ? _T("") : name.GetString(), FALSE);
  m_cDoc->SetTitle(docTitle());
  return m_cDoc;
}

AcApDocManager* AcApDocManager::instance() {
  static AcApDocManager manager;
  return &manager;
}
AcApDocManager* acDocManagerPtr() {
  return AcApDocManager::instance();
}

void AcApDocManager::addReactor(AcApDocManagerReactor* r) {
  // Null and already added reactors are ignored, so each reactor hears each event at most once.
  if (r && !hasReactor(r)) m_reactors.push_back(r);
}
void AcApDocManager::removeReactor(AcApDocManagerReactor* r) {
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), r), m_reactors.end());
}
bool AcApDocManager::hasReactor(const AcApDocManagerReactor* r) const {
  return std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end();
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool, bool,
                                                      bool) {
  // Only the document and the text are checked; the three flags are ignored. The lines are queued
  // for every document alike.
  if (!doc || !text) return Acad::eInvalidInput;
  // Typed input: each line break ends one input line.
  std::vector<CString> lines;
  CString t(text), cur;
  for (int i = 0; i < t.GetLength(); ++i) {
    // Both "\r" and "\n" end a line, so "A\r\nB" gives "A", "" and "B". The empty line between
    // them reaches a prompt as an empty answer.
    if (t[i] == _T('\n') || t[i] == _T('\r')) {
      lines.push_back(cur);
      cur.Empty();
    } else
      cur += t[i];
  }
  // Text after the last break still forms a line, but a trailing break adds no empty line of its
  // own.
  if (!cur.IsEmpty()) lines.push_back(cur);
  standin::queueForExecution(lines);
  return Acad::eOk;
}

// Saves the current handle before switching, so each pop restores the one in force before the
// matching push. Pushes and pops must pair up.
bool AcApDocManager::pushResourceHandle(HINSTANCE resource) {
  m_resources.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(resource);
  return true;
}
bool AcApDocManager::popResourceHandle() {
  // With nothing saved, the current handle is left as it is.
  if (m_resources.empty()) return false;
  AfxSetResourceHandle(m_resources.back());
  m_resources.pop_back();
  return true;
}
HINSTANCE AcApDocManager::currentResourceHandle() const {
  return AfxGetResourceHandle();
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, int, bool) {
  // Only a managed document or null is accepted. Null clears the current document and the working
  // database.
  if (doc && std::find(m_docs.begin(), m_docs.end(), doc) == m_docs.end()) return Acad::eInvalidInput;
  // Making the current document current again fires no reactor.
  if (doc == m_current) return Acad::eOk;
  m_current = doc;
  acdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
  // Reactors are copied first so one may add or remove reactors while being notified. hasReactor
  // then skips any reactor removed in the meantime.
  std::vector<AcApDocManagerReactor*> reactors = m_reactors;
  for (auto* r : reactors)
    if (hasReactor(r)) {
      r->documentToBeActivated(doc);
      r->documentBecameCurrent(doc);
      r->documentActivated(doc);
    }
  return Acad::eOk;
}

// Reactors hear of creation before the document becomes current. Every loaded application then
// gets kLoadDwgMsg with the new document already active.
AcApDocument* AcApDocManager::createDocument(AcDbDatabase* db) {
  auto* doc = new AcApDocument(db);
  m_docs.push_back(doc);
  std::vector<AcApDocManagerReactor*> reactors = m_reactors;
  for (auto* r : reactors)
    if (hasReactor(r)) r->documentCreateStarted(doc);
  for (auto* r : reactors)
    if (hasReactor(r)) r->documentCreated(doc);
  setCurDocument(doc);
  standin::LinkerAccess::sendToAll(AcRx::kLoadDwgMsg, nullptr);
  return doc;
}

void AcApDocManager::destroyDocument(AcApDocument* doc) {
  auto it = std::find(m_docs.begin(), m_docs.end(), doc);
  if (it == m_docs.end()) return;
  // The name is copied now because documentDestroyed runs after the document is deleted.
  CString name = doc->fileName();
  std::vector<AcApDocManagerReactor*> reactors = m_reactors;
  for (auto* r : reactors)
    if (hasReactor(r)) r->documentToBeDestroyed(doc);
  // kUnloadDwgMsg goes out only when the current document closes, and it is sent while that
  // document is still listed and current.
  if (doc == m_current) standin::LinkerAccess::sendToAll(AcRx::kUnloadDwgMsg, nullptr);
  // The document is looked up again, since reactor calls may have changed m_docs and left the
  // earlier iterator invalid.
  m_docs.erase(std::find(m_docs.begin(), m_docs.end(), doc));
  if (doc == m_current) {
    m_current = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  delete doc;
  for (auto* r : reactors)
    if (hasReactor(r)) r->documentDestroyed(name);
  // When the current document was closed, the most recently created remaining document becomes
  // current.
  if (!m_current && !m_docs.empty()) setCurDocument(m_docs.back());
}

namespace standin {
namespace {
// Numbers untitled drawings. It is never decreased, so closing Drawing1 still makes the next new
// drawing Drawing2.
int g_untitled = 0;
}

AcApDocument* newDocument() {
  auto* db = new AcDbDatabase(true);
  CString name;
  name.Format(_T("Drawing%d.dwg"), ++g_untitled);
  db->setFileName(name);
  return DocumentAccess::create(db);
}

// An already open drawing is matched by comparing the path as given with stored file names,
// without case. It is made current rather than read a second time.
AcApDocument* openDocument(const CString& path, CString& error) {
  for (AcApDocument* d : standin::DocumentAccess::documents())
    if (CString(d->fileName()).CompareNoCase(path) == 0) {
      acDocManager->setCurDocument(d);
      return d;
    }
  auto* db = new AcDbDatabase(false);
  TCHAR full[MAX_PATH];
  // If _tfullpath fails, the path is used as given.
  CString p = _tfullpath(full, path, MAX_PATH) ? CString(full) : path;
  Acad::ErrorStatus es = db->readDwgFile(p);
  // On a read failure the database is freed, error is filled in and null is returned; no document
  // is created.
  if (es != Acad::eOk) {
    delete db;
    error.Format(_T("Cannot open %s: %s."), p.GetString(), acadErrorStatusText(es));
    return nullptr;
  }
  return DocumentAccess::create(db);
}

void closeDocument(AcApDocument* doc) {
  DocumentAccess::destroy(doc);
  // Closing the last document drops queued input, so none of it runs with no drawing open.
  if (DocumentAccess::documents().empty()) dropQueuedExecution();
}

void closeAllDocuments() {
  // Closes from the back until none are left; each close fires the full set of destroy
  // notifications.
  while (!standin::DocumentAccess::documents().empty())
    closeDocument(standin::DocumentAccess::documents().back());
}
}  // namespace standin

const AcDbVoidPtrArray* acdbActiveDatabaseArray() {
  // One static array is rebuilt on every call, so the returned pointer is only good until the next
  // call. Null means no document has a database.
  static AcDbVoidPtrArray databases;
  databases.removeAll();
  AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
  for (; !it->done(); it->step())
    if (AcDbDatabase* db = it->document()->database()) databases.append(db);
  delete it;
  return databases.isEmpty() ? nullptr : &databases;
}
