// AcDbDatabase: the objects of one drawing by handle, its tables, header variables and file.
#pragma once
#include "dbmain.h"
#include "dbidmap.h"
#include <memory>
HOST_API_BEGIN

namespace standin {
class StubTable;
}

// Share modes of a drawing read.
#ifndef _SH_DENYWR
#define _SH_DENYWR 0x20
#define _SH_DENYNO 0x40
#endif

class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDimStyleTable;
class AcDbViewTable;
class AcDbViewportTable;
class AcDbUCSTable;

struct SecurityParams;
namespace AcDb {
// The stand-in writes one file format: every drawing it reads is of the current version.
enum AcDbDwgVersion { kDHL_CURRENT = 0 };
}  // namespace AcDb

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);
  // buildDefaultDrawing: model and paper space, layer "0", the standard dictionaries.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase() override;

  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj) {
    AcDbObjectId id;
    return addAcDbObject(id, obj);
  }
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 xRefId = 0);
  // The handle the next object added will take: every handle of the drawing lies below it.
  AcDbHandle handseed() const { return m_next; }

  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
    return getBlockTable(table, mode);
  }
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  // The other symbol tables, and the standard objects a drawing always holds.
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return getLayerTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return getRegAppTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return getLinetypeTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
    return getTextStyleTable(t, m);
  }
  Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) { return getDimStyleTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbViewTable*& t, AcDb::OpenMode m) { return getViewTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& t, AcDb::OpenMode m) { return getViewportTable(t, m); }
  Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& t, AcDb::OpenMode m) { return getUCSTable(t, m); }
  AcDbObjectId linetypeTableId() const { return m_linetypeTable; }
  AcDbObjectId textStyleTableId() const { return m_textStyleTable; }
  AcDbObjectId dimStyleTableId() const { return m_dimStyleTable; }
  AcDbObjectId viewTableId() const { return m_viewTable; }
  AcDbObjectId viewportTableId() const { return m_viewportTable; }
  AcDbObjectId UCSTableId() const { return m_ucsTable; }
  AcDbObjectId byLayerLinetype() const;
  AcDbObjectId byBlockLinetype() const;
  AcDbObjectId continuousLinetype() const;
  // The current text style (TEXTSTYLE) and text height (TEXTSIZE).
  AcDbObjectId textstyle() const { return m_textstyle; }
  Acad::ErrorStatus setTextstyle(AcDbObjectId style);
  double textsize() const { return m_textsize; }
  Acad::ErrorStatus setTextsize(double height);
  // Dictionaries of the named objects dictionary: "ACAD_GROUP", "ACAD_MLINESTYLE", "ACAD_TABLESTYLE".
  AcDbObjectId groupDictionaryId() const;
  AcDbObjectId mLStyleDictionaryId() const;
  AcDbObjectId tableStyleDictionaryId() const;
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  Acad::ErrorStatus getMLStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  Acad::ErrorStatus getTableStyleDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  // Clones the objects, and what they own, under the owner: within this drawing, or into another
  // drawing (wblock). The mapping pairs each source with its clone.
  Acad::ErrorStatus deepCloneObjects(AcDbObjectIdArray& ids, AcDbObjectId& owner, AcDbIdMapping& idMap,
                                     bool deferXlation = false);
  // Makes a block of the name holding the source drawing's model space.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const ACHAR* name, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);
  Acad::ErrorStatus wblockCloneObjects(AcDbObjectIdArray& ids, AcDbObjectId& owner, AcDbIdMapping& idMap,
                                       AcDb::DuplicateRecordCloning drc, bool deferXlation = false);
  AcDbObjectId blockTableId() const { return m_blockTable; }
  AcDbObjectId layerTableId() const { return m_layerTable; }
  AcDbObjectId regAppTableId() const { return m_regAppTable; }
  AcDbObjectId namedObjectsDictionaryId() const { return m_nod; }
  AcDbObjectId modelSpaceId() const { return m_modelSpace; }
  AcDbObjectId paperSpaceId() const { return m_paperSpace; }
  // Model space while TILEMODE is 1, else paper space.
  AcDbObjectId currentSpaceId() const;
  AcDbObjectId clayer() const { return m_clayer; }
  Acad::ErrorStatus setClayer(AcDbObjectId layer);

  Acad::ErrorStatus addReactor(AcDbDatabaseReactor* reactor) const;
  Acad::ErrorStatus removeReactor(AcDbDatabaseReactor* reactor) const;
  bool hasReactor(const AcDbDatabaseReactor* reactor) const;

  // Header variables that fields and drawing commands use.
  bool tilemode() const { return m_tilemode; }
  void setTilemode(bool on) { m_tilemode = on; }
  short lunits() const { return m_lunits; }
  void setLunits(short v) { m_lunits = v; }
  short luprec() const { return m_luprec; }
  void setLuprec(short v) { m_luprec = v; }
  short insunits() const { return m_insunits; }
  void setInsunits(short v) { m_insunits = v; }

  // Drawing files: a whole file is read or refused; a save never leaves a half-written file.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName);
  // Share mode, code-page conversion and password mean nothing to the stand-in's files.
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName, int, bool = false, const wchar_t* = nullptr) {
    return readDwgFile(fileName);
  }
  // A save writes a new file and renames it over the old one. With bBakAndRename the file it
  // replaces stays beside it as a backup (plan.dwg -> plan.bak). The stand-in's files have one
  // version and no security: the last two arguments change nothing.
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  Acad::ErrorStatus saveAs(const ACHAR* fileName, const bool bBakAndRename,
                           const AcDb::AcDbDwgVersion dwgVer = AcDb::kDHL_CURRENT,
                           const SecurityParams* pSecParams = nullptr);
  AcDb::AcDbDwgVersion originalFileVersion() const { return AcDb::kDHL_CURRENT; }
  const ACHAR* fileName() const { return m_fileName; }
  Acad::ErrorStatus getFilename(const ACHAR*& name) const {
    name = m_fileName;
    return Acad::eOk;
  }
  void setFileName(const ACHAR* name) { m_fileName = name; }

 private:
  friend struct standin::DbAccess;
  AcDbStub* stubFor(const AcDbHandle& h) const;
  void notifyModified(const AcDbObject* obj);
  void notifyErased(const AcDbObject* obj, bool erasing);
  void notifyOpenedForModify(const AcDbObject* obj);
  static bool isLive(const AcDbDatabase* db);
  static bool isLiveStub(const AcDbStub* stub);
  static bool isPoolStub(const AcDbStub* stub);
  void buildDefault();
  // Adds the tables and standard objects the drawing lacks (a file saved before they existed).
  void buildStandardObjects();
  void clear();
  AcDbStub* newStub(const AcDbHandle& h);
  friend class AcDbDrawingFile;

  std::unique_ptr<standin::StubTable> m_stubs;
  AcDbHandle m_next;
  AcDbObjectId m_blockTable, m_layerTable, m_regAppTable, m_nod, m_modelSpace, m_paperSpace, m_clayer;
  AcDbObjectId m_linetypeTable, m_textStyleTable, m_dimStyleTable, m_viewTable, m_viewportTable, m_ucsTable,
      m_textstyle;
  double m_textsize = 2.5;
  mutable std::vector<AcDbDatabaseReactor*> m_reactors;
  bool m_tilemode = true;
  // The paper-space viewport the editor works in while TILEMODE is 0; not saved.
  AcDbObjectId m_currentViewport;
  short m_lunits = 2, m_luprec = 4, m_insunits = 4;
  CString m_fileName;
};

HOST_API_END
