// Polygon meshes (an M by N grid of vertices, open or closed in each direction, with surface
// densities for a smoothed surface) and polyface meshes (vertices and the face records that join
// them). Both own their vertices.
#pragma once
#include "dbents.h"
#include "dbvertex.h"
#include "gept3dar.h"
#include <memory>
HOST_API_BEGIN

class AcDbObjectIterator;
namespace standin {
class VertexList;
template <class C>
struct FileFields;
}  // namespace standin

namespace AcDb {
// The enumerator values are not consecutive: 0, 5, 6 and 8, so code that maps a mesh type to a
// table index cannot use it as a plain offset.
enum PolyMeshType { kSimpleMesh = 0, kQuadSurfaceMesh = 5, kCubicSurfaceMesh = 6, kBezierSurfaceMesh = 8 };
}

class AcDbPolygonMesh : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);
  // A default-built mesh is open in both directions, with sizes of zero and densities of 6. The
  // vertex constructor below instead defaults to closed in both directions.
  AcDbPolygonMesh();
  // The vertices row by row: M rows of N.
  AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                  const AcGePoint3dArray& vertices, Adesk::Boolean mClosed = true,
                  Adesk::Boolean nClosed = true);
  // Declared out of line because the vertex list is an incomplete type here. A std::unique_ptr to
  // it can only be destroyed where that type is complete.
  ~AcDbPolygonMesh() override;

  AcDb::PolyMeshType polyMeshType() const { return m_type; }
  // Each setter returns setMember's status for its one field.
  Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type) { return setMember(m_type, type); }
  Adesk::Int16 mSize() const { return m_mSize; }
  Acad::ErrorStatus setMSize(Adesk::Int16 m) { return setMember(m_mSize, m); }
  Adesk::Int16 nSize() const { return m_nSize; }
  Acad::ErrorStatus setNSize(Adesk::Int16 n) { return setMember(m_nSize, n); }
  Adesk::Boolean isMClosed() const { return m_mClosed; }
  Acad::ErrorStatus makeMClosed() { return setMember(m_mClosed, true); }
  Acad::ErrorStatus makeMOpen() { return setMember(m_mClosed, false); }
  Adesk::Boolean isNClosed() const { return m_nClosed; }
  Acad::ErrorStatus makeNClosed() { return setMember(m_nClosed, true); }
  Acad::ErrorStatus makeNOpen() { return setMember(m_nClosed, false); }
  Adesk::Int16 mSurfaceDensity() const { return m_mDensity; }
  Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 d) { return setMember(m_mDensity, d); }
  Adesk::Int16 nSurfaceDensity() const { return m_nDensity; }
  Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 d) { return setMember(m_nDensity, d); }

  Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);
  // Same as the one-argument form, but also hands back the id the vertex receives.
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbPolygonMeshVertex* vertex);
  AcDbObjectIterator* vertexIterator() const;
  // As with acdbOpenObject, an erased vertex fails to open unless openErased is true.
  Acad::ErrorStatus openVertex(AcDbPolygonMeshVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                               bool openErased = false) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;
  // Overrides AcDbObject::ownedObjects, which on its own reports only the extension dictionary.
  void ownedObjects(AcDbObjectIdArray& ids) const override;

 protected:
  // AcDbObject::close calls this before it clears the writer or reader state, so the mesh still
  // sees itself as open here.
  Acad::ErrorStatus subClose() override;

 private:
  // Lets the file field table read and write the private members below.
  friend struct standin::FileFields<AcDbPolygonMesh>;
  AcDb::PolyMeshType m_type = AcDb::kSimpleMesh;
  Adesk::Int16 m_mSize = 0, m_nSize = 0, m_mDensity = 6, m_nDensity = 6;
  bool m_mClosed = false, m_nClosed = false;
  // The mesh owns its vertex list and destroys it along with itself.
  std::unique_ptr<standin::VertexList> m_vertices;
};

class AcDbPolyFaceMesh : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  AcDbPolyFaceMesh();
  ~AcDbPolyFaceMesh() override;

  Adesk::Int16 numVertices() const;
  Adesk::Int16 numFaces() const;
  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  Acad::ErrorStatus appendFaceRecord(AcDbObjectId& id, AcDbFaceRecord* face);
  // Vertices and face records, in the order they were appended.
  AcDbObjectIterator* vertexIterator() const;
  // Takes an AcDbVertex rather than a polyface vertex because the list holds face records as well
  // as vertices.
  Acad::ErrorStatus openVertex(AcDbVertex*& vertex, AcDbObjectId id, AcDb::OpenMode mode,
                               bool openErased = false) const;

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void ownedObjectAdded(const AcDbObjectId& id) override;
  void ownedObjects(AcDbObjectIdArray& ids) const override;

 protected:
  Acad::ErrorStatus subClose() override;

 private:
  std::unique_ptr<standin::VertexList> m_vertices;
};

HOST_API_END
