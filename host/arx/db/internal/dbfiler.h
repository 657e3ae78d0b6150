// Filing of object data: every class writes and reads its own fields by name, so a drawing file
// stays readable and a missing field takes its default.
#pragma once
#include "dbid.h"
#include "gepnt3d.h"
HOST_API_BEGIN

struct resbuf;

class AcDbDwgFiler {
 public:
  virtual ~AcDbDwgFiler() {}
  virtual bool isReading() const = 0;
  virtual void writeString(const char* key, const ACHAR* value) = 0;
  virtual void writeDouble(const char* key, double value) = 0;
  virtual void writeInt64(const char* key, int64_t value) = 0;
  virtual void writeBool(const char* key, bool value) = 0;
  virtual void writePoint3d(const char* key, const AcGePoint3d& value) = 0;
  virtual void writeHardId(const char* key, const AcDbObjectId& id) = 0;
  virtual void writeIdList(const char* key, const AcDbObjectIdArray& ids) = 0;
  // Reads leave the value as it is when the key is absent.
  virtual bool readString(const char* key, CString& value) = 0;
  virtual bool readDouble(const char* key, double& value) = 0;
  virtual bool readInt64(const char* key, int64_t& value) = 0;
  virtual bool readBool(const char* key, bool& value) = 0;
  virtual bool readPoint3d(const char* key, AcGePoint3d& value) = 0;
  virtual bool readHardId(const char* key, AcDbObjectId& id) = 0;
  virtual bool readIdList(const char* key, AcDbObjectIdArray& ids) = 0;
  // A nested record (a cell, a vertex): the filer descends into it.
  virtual int beginList(const char* key, int countToWrite) = 0;
  virtual void beginItem(int index) = 0;
  virtual void endItem() = 0;
  virtual void endList() = 0;
  virtual Acad::ErrorStatus filerStatus() const { return Acad::eOk; }
};

HOST_API_END
