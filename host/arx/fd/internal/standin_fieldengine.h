// The field engine's side the stand-in keeps to itself: the loader of its own field kinds, the
// batches around an evaluation and the reactors that tests count.
#pragma once
#include "AcFdEval.h"
HOST_API_BEGIN

namespace standin {

struct FieldEngineAccess {
  // Asked after every registered loader, and never unregistered by a plug-in.
  static void setOwnLoader(AcFdFieldEngine* engine, AcFdFieldEvaluatorLoader* loader) {
    engine->m_ownLoader = loader;
  }
  static int reactorCount(const AcFdFieldEngine* engine) {
    return static_cast<int>(engine->m_reactors.size());
  }
  // The field reactors' beginEvaluateFields and endEvaluateFields around one batch.
  static void beginBatch(AcFdFieldEngine* engine, int context, AcDbDatabase* db) {
    engine->beginBatch(context, db);
  }
  static void endBatch(AcFdFieldEngine* engine, int context, AcDbDatabase* db) {
    engine->endBatch(context, db);
  }
};

}  // namespace standin

HOST_API_END
