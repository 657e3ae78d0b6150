// The vertices an old-style polyline or mesh owns. Before the owner is in a database they are
// kept here, copied and filed with it; the first close of the owner in a database adds them to
// it as objects the owner owns, and from then on the list holds their ids.
#pragma once
#include "dbvertex.h"
#include "dbobjiter.h"
#include <vector>
HOST_API_BEGIN

class AcDbDwgFiler;

namespace standin {

class VertexList {
 public:
  VertexList() = default;
  VertexList(const VertexList&) = delete;
  VertexList& operator=(const VertexList&) = delete;
  ~VertexList();

  // The vertex joins the owner's database at once when the owner is in one (and stays open for
  // write for the caller), else it waits for the owner.
  Acad::ErrorStatus append(AcDbObject* owner, AcDbObjectId& id, AcDbVertex* vertex);
  // Adds waiting vertices to the owner's database; called when the owner closes.
  void settle(AcDbObject* owner);
  void noteAdded(const AcDbObjectId& id);
  void addOwned(AcDbObjectIdArray& ids) const { ids.append(m_ids); }
  AcDbObjectIterator* iterator() const { return new AcDbObjectIterator(m_ids); }
  // Opens a vertex of this list by id, as the owner's openVertex does.
  template <class V>
  Acad::ErrorStatus open(V*& vertex, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased) const {
    vertex = nullptr;
    int at = 0;
    if (!m_ids.find(id, at)) return Acad::eInvalidInput;
    return acdbOpenObject(vertex, id, mode, openErased);
  }

  // Every vertex not erased, in order, as the object itself: the owner reads and changes them
  // while it is open (the stand-in's own reach; vertices are not opened for it).
  std::vector<AcDbVertex*> all() const;
  template <class V>
  std::vector<V*> allOf() const {
    std::vector<V*> out;
    for (AcDbVertex* v : all())
      if (V* typed = V::cast(v)) out.push_back(typed);
    return out;
  }

  // A copy holds copies of waiting vertices, never the ids of the source's.
  void forgetIds() { m_ids.removeAll(); }
  void dwgOut(AcDbDwgFiler* filer) const;
  void dwgIn(AcDbDwgFiler* filer);

 private:
  std::vector<AcDbVertex*> m_pending;
  AcDbObjectIdArray m_ids;
};

// What only the host itself sets: the kinds of vertex that fitting a curve or a surface makes.
struct VertexAccess {
  static void setType(AcDb2dVertex* v, AcDb::Vertex2dType type) { v->m_type = type; }
  static void setType(AcDb3dPolylineVertex* v, AcDb::Vertex3dType type) { v->m_type = type; }
  static void setType(AcDbPolygonMeshVertex* v, AcDb::Vertex3dType type) { v->m_type = type; }
};

}  // namespace standin

HOST_API_END
