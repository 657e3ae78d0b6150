// Documents and the document manager with its reactors.
#pragma once
#include "dbmain.h"
#include "shlwapi.h"
#include "afxwin.h"
#include "acedinpt.h"
HOST_API_BEGIN

namespace standin {
struct DocumentAccess;
}

// Made and destroyed by the document manager only; the document owns its database.
class AcApDocument : public AcRxObject {
 public:
  AcDbDatabase* database() const { return m_db; }
  const ACHAR* fileName() const { return m_db ? m_db->fileName() : _T(""); }
  const ACHAR* docTitle() const { return PathFindFileName(fileName()); }
  bool isReadOnly() const { return false; }
  // The drawing's MFC document, its path name following the drawing's file.
  CDocument* cDoc() const;
  AcEdInputPointManager* inputPointManager();

 private:
  friend class AcApDocManager;
  explicit AcApDocument(AcDbDatabase* db) : m_db(db) {}
  ~AcApDocument() override;

  AcDbDatabase* m_db;
  mutable CDocument* m_cDoc = nullptr;
  AcEdInputPointManager* m_inputPointManager = nullptr;
};

class AcApDocManagerReactor : public AcRxObject {
 public:
  virtual void documentCreateStarted(AcApDocument*) {}
  virtual void documentCreated(AcApDocument*) {}
  virtual void documentToBeDestroyed(AcApDocument*) {}
  virtual void documentDestroyed(const ACHAR*) {}
  virtual void documentCreateCanceled(AcApDocument*) {}
  virtual void documentLockModeWillChange(AcApDocument*, int, int, int, const ACHAR*) {}
  virtual void documentLockModeChangeVetoed(AcApDocument*, const ACHAR*) {}
  virtual void documentLockModeChanged(AcApDocument*, int, int, int, const ACHAR*) {}
  virtual void documentBecameCurrent(AcApDocument*) {}
  virtual void documentToBeActivated(AcApDocument*) {}
  virtual void documentToBeDeactivated(AcApDocument*) {}
  virtual void documentActivationModified(bool) {}
  virtual void documentActivated(AcApDocument*) {}
};

// Walks the open documents as they were when it was made; the caller deletes it.
class AcApDocumentIterator {
 public:
  virtual ~AcApDocumentIterator() = default;
  bool done() const { return m_at >= m_docs.size(); }
  void step() { ++m_at; }
  AcApDocument* document() const { return done() ? nullptr : m_docs[m_at]; }

 private:
  friend class AcApDocManager;
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : m_docs(std::move(docs)) {}
  std::vector<AcApDocument*> m_docs;
  size_t m_at = 0;
};

class AcApDocManager : public AcRxObject {
 public:
  AcApDocumentIterator* newAcApDocumentIterator() const { return new AcApDocumentIterator(m_docs); }
  AcApDocument* curDocument() const { return m_current; }
  AcApDocument* mdiActiveDocument() const { return m_current; }
  // The document that holds the database; none for a database read on the side.
  AcApDocument* document(const AcDbDatabase* db) const {
    for (AcApDocument* doc : m_docs)
      if (doc->database() == db) return doc;
    return nullptr;
  }
  int documentCount() const { return static_cast<int>(m_docs.size()); }
  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);
  bool hasReactor(const AcApDocManagerReactor* reactor) const;
  // Text that the host runs as typed input once the current command ends.
  Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate = true,
                                        bool wrapUpInactiveDoc = false, bool echoString = true);
  // Resource handles made current around dialogs.
  bool pushResourceHandle(HINSTANCE resource);
  bool popResourceHandle();
  HINSTANCE currentResourceHandle() const;
  Acad::ErrorStatus lockDocument(AcApDocument*, int = 0, const ACHAR* = nullptr, const ACHAR* = nullptr,
                                 bool = true) {
    return Acad::eOk;
  }
  Acad::ErrorStatus unlockDocument(AcApDocument*) { return Acad::eOk; }
  Acad::ErrorStatus setCurDocument(AcApDocument* doc, int = 0, bool = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc, bool = false) { return setCurDocument(doc); }
  static AcApDocManager* instance();

 private:
  friend struct standin::DocumentAccess;
  AcApDocument* createDocument(AcDbDatabase* db);
  void destroyDocument(AcApDocument* doc);

  std::vector<AcApDocument*> m_docs;
  AcApDocument* m_current = nullptr;
  std::vector<AcApDocManagerReactor*> m_reactors;
  std::vector<HINSTANCE> m_resources;
};

typedef AcArray<void*> AcDbVoidPtrArray;
// The databases of the open documents; null before the first document opens.
const AcDbVoidPtrArray* acdbActiveDatabaseArray();

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
inline AcApDocument* curDoc() {
  return acDocManager->curDocument();
}

HOST_API_END
