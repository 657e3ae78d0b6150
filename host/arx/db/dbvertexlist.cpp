// Vertices owned by old-style polylines and meshes.
#include "standin_vertexlist.h"
#include "dbfiler.h"
#include "standin_dbaccess.h"
#include "standin_array.h"
#include <stdexcept>
#include <string>

namespace standin {

// Pending vertices were never added to a database, so the list owns and deletes them.
VertexList::~VertexList() {
  for (AcDbVertex* v : m_pending) delete v;
}

// id is cleared first so that every early return leaves it null. If the owner is not yet in a
// database, the vertex is queued, stays owned by the list, and id stays null. Otherwise the vertex
// takes the owner's layer when the owner is an entity, is owned by the owner, and is added to the
// owner's database.
Acad::ErrorStatus VertexList::append(AcDbObject* owner, AcDbObjectId& id, AcDbVertex* vertex) {
  id.setNull();
  if (!vertex) return Acad::eNullEntityPointer;
  if (!vertex->objectId().isNull()) return Acad::eAlreadyInDb;
  if (Acad::ErrorStatus es = owner->assertWriteEnabled(); es != Acad::eOk) return es;
  if (owner->objectId().isNull()) {
    m_pending.push_back(vertex);
    return Acad::eOk;
  }
  if (auto* e = AcDbEntity::cast(owner)) vertex->setLayer(e->layerId());
  vertex->setOwnerId(owner->objectId());
  return owner->database()->addAcDbObject(id, vertex);
}

// Does nothing until the owner has an id, and nothing when the queue is empty.
void VertexList::settle(AcDbObject* owner) {
  if (m_pending.empty() || owner->objectId().isNull()) return;
  std::vector<AcDbVertex*> waiting;
  // The swap empties the queue before any vertex is added, so no vertex is both pending and in the
  // database. Each added vertex is closed, and one the database refuses is deleted.
  waiting.swap(m_pending);
  for (AcDbVertex* v : waiting) {
    AcDbObjectId id;
    if (auto* e = AcDbEntity::cast(owner)) v->setLayer(e->layerId());
    v->setOwnerId(owner->objectId());
    if (owner->database()->addAcDbObject(id, v) == Acad::eOk)
      v->close();
    else
      delete v;
  }
}

// Keeps the id only when its object is a vertex; other objects are ignored.
void VertexList::noteAdded(const AcDbObjectId& id) {
  if (id.isValid() && AcDbVertex::cast(id.stub()->object)) m_ids.append(id);
}

// Pending vertices come first, then the live, unerased vertices in the order their ids were noted.
std::vector<AcDbVertex*> VertexList::all() const {
  std::vector<AcDbVertex*> out(m_pending);
  for (const AcDbObjectId& id : standin::items(m_ids))
    if (id.isValid() && !id.isErased())
      if (auto* v = AcDbVertex::cast(id.stub()->object)) out.push_back(v);
  return out;
}

// Queued vertices are filed inline with their class name so that dwgIn can recreate them. Vertices
// already in the database are filed only by id.
void VertexList::dwgOut(AcDbDwgFiler* f) const {
  if (!m_pending.empty()) {
    f->beginList("vertices", static_cast<int>(m_pending.size()));
    for (size_t i = 0; i < m_pending.size(); ++i) {
      f->beginItem(static_cast<int>(i));
      f->writeString("class", m_pending[i]->isA()->name());
      m_pending[i]->dwgOutFields(f);
      f->endItem();
    }
    f->endList();
  }
  if (!m_ids.isEmpty()) f->writeIdList("vertexIds", m_ids);
}

void VertexList::dwgIn(AcDbDwgFiler* f) {
  for (AcDbVertex* v : m_pending) delete v;
  m_pending.clear();
  int n = f->beginList("vertices", 0);
  for (int i = 0; i < n; ++i) {
    f->beginItem(i);
    CString name;
    f->readString("class", name);
    // Looks the name up in the runtime class dictionary. An unknown name or a class that is not a
    // vertex throws, after the open item and list are closed.
    auto* cls = AcRxClass::cast(acrxClassDictionaryPtr()->at(name));
    AcRxObject* made = cls ? cls->create() : nullptr;
    AcDbVertex* v = AcDbVertex::cast(made);
    if (!v) {
      delete made;
      f->endItem();
      f->endList();
      throw std::runtime_error("a vertex of an unknown class");
    }
    m_pending.push_back(v);
    v->dwgInFields(f);
    f->endItem();
  }
  f->endList();
  // The old ids are dropped before the filed list is read.
  m_ids.removeAll();
  f->readIdList("vertexIds", m_ids);
}

}  // namespace standin
