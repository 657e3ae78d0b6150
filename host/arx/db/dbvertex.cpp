// Vertices of old-style polylines and meshes, and polyface mesh face records.
#include "dbvertex.h"
#include "standin_copy.h"
#include "standin_fieldtable.h"
#include "standin_rxclass.h"

// Registers the runtime classes of the vertex family and gives each concrete vertex its
// construction, face-index access and filing. Every concrete class here is filed the same way: the
// entity's own fields first, then the entries of a per-class field table, read or written in table
// order by standin::readFields and writeFields. Reading and writing use the same table, so the
// names and order on disk match in both directions. AcDbFaceRecord holds vertex numbers instead of
// a position and reaches its four slots by index through small local arrays of values or pointers.
ACRX_HOST_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbPolygonMeshVertex, AcDbVertex)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbFaceRecord, AcDbVertex)

AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : m_position(position),
      m_bulge(bulge),
      m_startWidth(startWidth),
      m_endWidth(endWidth),
      m_tangent(tangent) {}

AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 v0, Adesk::Int16 v1, Adesk::Int16 v2, Adesk::Int16 v3)
    : m_v0(v0), m_v1(v1), m_v2(v2), m_v3(v3) {}

Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 i, Adesk::Int16& v) const {
  // A local copy of the four numbers lets an index pick one. It is built before the range check
  // but is read only after it.
  const Adesk::Int16 all[] = {m_v0, m_v1, m_v2, m_v3};
  // Indices run from 0 to 3, and for a larger index v is left as it was. The index is unsigned, so
  // it cannot be negative.
  if (i > 3) return Acad::eInvalidIndex;
  v = all[i];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 i, Adesk::Int16 v) {
  // These are pointers rather than values, so the chosen member itself is changed; for example, i
  // = 2 writes m_v2.
  Adesk::Int16* all[] = {&m_v0, &m_v1, &m_v2, &m_v3};
  if (i > 3) return Acad::eInvalidIndex;
  // Goes through setMember, like the setters in the vertex header, and passes on its status.
  return setMember(*all[i], v);
}

namespace standin {
// Filing bounds of the 2D vertex type, from k2dVertex (0) to k2dCurveFitVertex (3).
template <>
struct FiledEnumRange<AcDb::Vertex2dType> {
  static constexpr int64_t first = AcDb::k2dVertex, last = AcDb::k2dCurveFitVertex;
};
// Filing bounds of the 3D vertex type, 0 to 2. The 3D polyline and polygon mesh vertices share
// this enum.
template <>
struct FiledEnumRange<AcDb::Vertex3dType> {
  static constexpr int64_t first = AcDb::k3dSimpleVertex, last = AcDb::k3dFitVertex;
};
template <>
struct FileFields<AcDb2dVertex> {
  // Names and order of a 2D vertex's filed fields. vertexType comes first, then the position,
  // bulge, widths and tangent.
  static constexpr FileField<AcDb2dVertex> kTable[] = {
      field<&AcDb2dVertex::m_type>("vertexType"),   field<&AcDb2dVertex::m_position>("position"),
      field<&AcDb2dVertex::m_bulge>("bulge"),       field<&AcDb2dVertex::m_startWidth>("startWidth"),
      field<&AcDb2dVertex::m_endWidth>("endWidth"), field<&AcDb2dVertex::m_tangent>("tangent"),
  };
};
template <>
struct FileFields<AcDb3dPolylineVertex> {
  static constexpr FileField<AcDb3dPolylineVertex> kTable[] = {
      field<&AcDb3dPolylineVertex::m_type>("vertexType"),
      field<&AcDb3dPolylineVertex::m_position>("position"),
  };
};
template <>
struct FileFields<AcDbPolygonMeshVertex> {
  static constexpr FileField<AcDbPolygonMeshVertex> kTable[] = {
      field<&AcDbPolygonMeshVertex::m_type>("vertexType"),
      field<&AcDbPolygonMeshVertex::m_position>("position"),
  };
};
template <>
struct FileFields<AcDbPolyFaceMeshVertex> {
  // A polyface mesh vertex has no type member, so only its position is filed.
  static constexpr FileField<AcDbPolyFaceMeshVertex> kTable[] = {
      field<&AcDbPolyFaceMeshVertex::m_position>("position"),
  };
};
template <>
struct FileFields<AcDbFaceRecord> {
  // The four vertex numbers are filed as signed 16-bit values, so a negative number keeps its
  // sign.
  static constexpr FileField<AcDbFaceRecord> kTable[] = {
      field<&AcDbFaceRecord::m_v0>("vertex0"),
      field<&AcDbFaceRecord::m_v1>("vertex1"),
      field<&AcDbFaceRecord::m_v2>("vertex2"),
      field<&AcDbFaceRecord::m_v3>("vertex3"),
  };
};
}  // namespace standin

// Defines cloneData, dwgInFields and dwgOutFields for one class. The base entity fields go before
// the table in both directions, so reading sees the same sequence that writing produced.
#define VERTEX_FILING(CLASS)                                            \
  AcDbObject* CLASS::cloneData() const {                                \
    return standin::copyObjectData(this);                               \
  }                                                                     \
  Acad::ErrorStatus CLASS::dwgInFields(AcDbDwgFiler* f) {               \
    AcDbEntity::dwgInFields(f);                                         \
    standin::readFields(f, standin::FileFields<CLASS>::kTable, *this);  \
    return Acad::eOk;                                                   \
  }                                                                     \
  Acad::ErrorStatus CLASS::dwgOutFields(AcDbDwgFiler* f) const {        \
    AcDbEntity::dwgOutFields(f);                                        \
    standin::writeFields(f, standin::FileFields<CLASS>::kTable, *this); \
    return Acad::eOk;                                                   \
  }

// Each class named here needs a FileFields specialisation above, or the expansion does not
// compile.
VERTEX_FILING(AcDb2dVertex)
VERTEX_FILING(AcDb3dPolylineVertex)
VERTEX_FILING(AcDbPolygonMeshVertex)
VERTEX_FILING(AcDbPolyFaceMeshVertex)
VERTEX_FILING(AcDbFaceRecord)
