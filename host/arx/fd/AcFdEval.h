// The field engine: evaluator loaders, evaluators, the field result and field reactors.
#pragma once
#include "AcValue.h"
HOST_API_BEGIN

class AcDbField;
class AcDbDatabase;
namespace standin {
struct FieldEngineAccess;
}

class AcFdFieldResult : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcFdFieldResult);
  virtual Acad::ErrorStatus setFieldValue(const AcValue* value) = 0;
  virtual Acad::ErrorStatus setEvaluationStatus(int status, int errorCode = 0,
                                                const ACHAR* message = nullptr) = 0;
};

class AcFdFieldEvaluator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcFdFieldEvaluator);
  virtual const ACHAR* evaluatorId() const { return nullptr; }
  virtual const ACHAR* evaluatorId(AcDbField*) { return evaluatorId(); }
  virtual Acad::ErrorStatus initialize(AcDbField*) { return Acad::eOk; }
  virtual Acad::ErrorStatus compile(AcDbField* field, AcDbDatabase* db, AcFdFieldResult* result);
  virtual Acad::ErrorStatus evaluate(AcDbField* field, int context, AcDbDatabase* db,
                                     AcFdFieldResult* result);
  virtual Acad::ErrorStatus format(AcDbField*, ACHAR*&) { return Acad::eNotImplementedYet; }
};

class AcFdFieldEvaluatorLoader : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcFdFieldEvaluatorLoader);
  virtual AcFdFieldEvaluator* getEvaluator(const ACHAR* evaluatorId);
  virtual AcFdFieldEvaluator* findEvaluator(AcDbField* field, const ACHAR*& evaluatorId);
};

class AcFdFieldReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcFdFieldReactor);
  virtual Acad::ErrorStatus beginEvaluateFields(int context, AcDbDatabase* db);
  virtual Acad::ErrorStatus endEvaluateFields(int context, AcDbDatabase* db);
};

class AcFdFieldEngine : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcFdFieldEngine);
  bool registerEvaluatorLoader(AcFdFieldEvaluatorLoader* loader);
  bool unregisterEvaluatorLoader(AcFdFieldEvaluatorLoader* loader);
  int evaluatorLoaderCount() const { return static_cast<int>(m_loaders.size()); }
  AcFdFieldEvaluatorLoader* getEvaluatorLoader(int index) { return m_loaders.at(static_cast<size_t>(index)); }
  // Asks each registered loader in turn, then the host's own; the first evaluator found wins.
  AcFdFieldEvaluator* findEvaluator(AcDbField* field, const ACHAR*& evaluatorId);
  AcFdFieldEvaluator* getEvaluator(const ACHAR* evaluatorId);

  // Reactors around evaluation batches.
  bool addFieldReactor(AcFdFieldReactor* reactor);
  bool removeFieldReactor(AcFdFieldReactor* reactor);
  static AcFdFieldEngine* instance();

 private:
  friend struct standin::FieldEngineAccess;
  void beginBatch(int context, AcDbDatabase* db);
  void endBatch(int context, AcDbDatabase* db);

  std::vector<AcFdFieldEvaluatorLoader*> m_loaders;
  std::vector<AcFdFieldReactor*> m_reactors;
  // The loader of the host's own field kinds (object properties); not one of the registered.
  AcFdFieldEvaluatorLoader* m_ownLoader = nullptr;
};

AcFdFieldEngine* acdbGetFieldEngine();
Acad::ErrorStatus acdbAddFieldReactor(AcFdFieldReactor* reactor);
Acad::ErrorStatus acdbRemoveFieldReactor(AcFdFieldReactor* reactor);
// Evaluates the fields of the given objects (all objects of the database when the list is empty)
// as one batch, bracketed by the field reactors.
Acad::ErrorStatus acdbEvaluateFields(const AcDbObjectIdArray& objIds, int context, AcDbDatabase* db = nullptr,
                                     int* numFound = nullptr, int* numEvaluated = nullptr);

HOST_API_END
