// Polygon and polyface meshes with the vertices they own.
#include "dbmesh.h"
#include "dbobjiter.h"
#include "gemat3d.h"
#include "standin_copy.h"
#include "standin_fieldtable.h"
#include "standin_rxclass.h"
#include "standin_vertexlist.h"
#include "standin_array.h"

ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity)
ACRX_HOST_CONS_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity)

AcDbPolygonMesh::AcDbPolygonMesh() : m_vertices(std::make_unique<standin::VertexList>()) {}
AcDbPolygonMesh::~AcDbPolygonMesh() = default;

AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                                 const AcGePoint3dArray& vertices, Adesk::Boolean mClosed,
                                 Adesk::Boolean nClosed)
    : m_type(type),
      m_mSize(mSize),
      m_nSize(nSize),
      m_mClosed(mClosed),
      m_nClosed(nClosed),
      m_vertices(std::make_unique<standin::VertexList>()) {
  // Each point becomes a new vertex appended in order. The sizes are stored as given and are not
  // compared with the number of points.
  for (const AcGePoint3d& p : standin::items(vertices)) appendVertex(new AcDbPolygonMeshVertex(p));
}

// For callers that do not need the new vertex's id.
Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex) {
  AcDbObjectId id;
  return appendVertex(id, vertex);
}
Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbObjectId& id, AcDbPolygonMeshVertex* vertex) {
  // The mesh is marked modified only when the vertex list accepts the vertex.
  Acad::ErrorStatus es = m_vertices->append(this, id, vertex);
  if (es == Acad::eOk) recordModified();
  return es;
}
AcDbObjectIterator* AcDbPolygonMesh::vertexIterator() const {
  return m_vertices->iterator();
}
Acad::ErrorStatus AcDbPolygonMesh::openVertex(AcDbPolygonMeshVertex*& vertex, AcDbObjectId id,
                                              AcDb::OpenMode mode, bool openErased) const {
  return m_vertices->open(vertex, id, mode, openErased);
}
// Lets the vertex list record a vertex's id once the database gives it one.
void AcDbPolygonMesh::ownedObjectAdded(const AcDbObjectId& id) {
  m_vertices->noteAdded(id);
}
// The entity's owned ids come first, then every vertex, so cloning, erasing and saving reach the
// vertices.
void AcDbPolygonMesh::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbEntity::ownedObjects(ids);
  m_vertices->addOwned(ids);
}
// The vertex list settles while the mesh is still open, before the entity's own close steps run.
Acad::ErrorStatus AcDbPolygonMesh::subClose() {
  m_vertices->settle(this);
  return AcDbEntity::subClose();
}
Acad::ErrorStatus AcDbPolygonMesh::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Vertex positions are changed through the list directly, without opening each vertex, and the
  // mesh alone is marked modified.
  for (AcDbPolygonMeshVertex* v : m_vertices->allOf<AcDbPolygonMeshVertex>()) v->m_position.transformBy(m);
  recordModified();
  return Acad::eOk;
}
// The copied vertex list drops the ids it copied, so the clone does not refer to the source's
// vertex objects.
AcDbObject* AcDbPolygonMesh::cloneData() const {
  auto* copy = static_cast<AcDbPolygonMesh*>(standin::copyObjectData(this));
  if (copy) copy->m_vertices->forgetIds();
  return copy;
}

namespace standin {
// The allowed stored range for a mesh type, from kSimpleMesh to kBezierSurfaceMesh.
template <>
struct FiledEnumRange<AcDb::PolyMeshType> {
  static constexpr int64_t first = AcDb::kSimpleMesh, last = AcDb::kBezierSurfaceMesh;
};
template <>
struct FileFields<AcDbPolygonMesh> {
  static constexpr FileField<AcDbPolygonMesh> kTable[] = {
      field<&AcDbPolygonMesh::m_type>("meshType"),     field<&AcDbPolygonMesh::m_mSize>("mSize"),
      field<&AcDbPolygonMesh::m_nSize>("nSize"),       field<&AcDbPolygonMesh::m_mDensity>("mDensity"),
      field<&AcDbPolygonMesh::m_nDensity>("nDensity"), field<&AcDbPolygonMesh::m_mClosed>("mClosed"),
      field<&AcDbPolygonMesh::m_nClosed>("nClosed"),
  };
};
}  // namespace standin

Acad::ErrorStatus AcDbPolygonMesh::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  standin::readFields(f, standin::FileFields<AcDbPolygonMesh>::kTable, *this);
  // A type that is none of the four named mesh types ends the read with eInvalidInput before any
  // vertices are read. The entity's fields and the mesh's own fields have already been overwritten
  // by then.
  if (m_type != AcDb::kSimpleMesh && m_type != AcDb::kQuadSurfaceMesh && m_type != AcDb::kCubicSurfaceMesh &&
      m_type != AcDb::kBezierSurfaceMesh)
    return Acad::eInvalidInput;
  // Vertices are read after the mesh fields, in the order dwgOutFields writes them.
  m_vertices->dwgIn(f);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolygonMesh::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  standin::writeFields(f, standin::FileFields<AcDbPolygonMesh>::kTable, *this);
  m_vertices->dwgOut(f);
  return Acad::eOk;
}

AcDbPolyFaceMesh::AcDbPolyFaceMesh() : m_vertices(std::make_unique<standin::VertexList>()) {}
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

// Vertices and face records share one list. This counts only the vertices, and numFaces counts
// only the face records.
Adesk::Int16 AcDbPolyFaceMesh::numVertices() const {
  return static_cast<Adesk::Int16>(m_vertices->allOf<AcDbPolyFaceMeshVertex>().size());
}
Adesk::Int16 AcDbPolyFaceMesh::numFaces() const {
  return static_cast<Adesk::Int16>(m_vertices->allOf<AcDbFaceRecord>().size());
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex) {
  AcDbObjectId id;
  return appendVertex(id, vertex);
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* vertex) {
  Acad::ErrorStatus es = m_vertices->append(this, id, vertex);
  if (es == Acad::eOk) recordModified();
  return es;
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face) {
  AcDbObjectId id;
  return appendFaceRecord(id, face);
}
Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* face) {
  // Face records go into the same owned list as the vertices and are settled, iterated and saved
  // with them.
  Acad::ErrorStatus es = m_vertices->append(this, id, face);
  if (es == Acad::eOk) recordModified();
  return es;
}
AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const {
  return m_vertices->iterator();
}
Acad::ErrorStatus AcDbPolyFaceMesh::openVertex(AcDbVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                                               bool openErased) const {
  return m_vertices->open(vertex, id, mode, openErased);
}
void AcDbPolyFaceMesh::ownedObjectAdded(const AcDbObjectId& id) {
  m_vertices->noteAdded(id);
}
void AcDbPolyFaceMesh::ownedObjects(AcDbObjectIdArray& ids) const {
  AcDbEntity::ownedObjects(ids);
  m_vertices->addOwned(ids);
}
Acad::ErrorStatus AcDbPolyFaceMesh::subClose() {
  m_vertices->settle(this);
  return AcDbEntity::subClose();
}
// Only the vertices' positions are transformed; face records are skipped.
Acad::ErrorStatus AcDbPolyFaceMesh::transformBy(const AcGeMatrix3d& m) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (AcDbPolyFaceMeshVertex* v : m_vertices->allOf<AcDbPolyFaceMeshVertex>()) v->m_position.transformBy(m);
  recordModified();
  return Acad::eOk;
}
AcDbObject* AcDbPolyFaceMesh::cloneData() const {
  auto* copy = static_cast<AcDbPolyFaceMesh*>(standin::copyObjectData(this));
  if (copy) copy->m_vertices->forgetIds();
  return copy;
}
// A polyface mesh stores no fields of its own beyond the entity's fields and its list of vertices
// and faces.
Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* f) {
  AcDbEntity::dwgInFields(f);
  m_vertices->dwgIn(f);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  m_vertices->dwgOut(f);
  return Acad::eOk;
}
