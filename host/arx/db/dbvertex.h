// Vertices of old-style polylines and meshes: entities owned by their polyline or mesh, walked
// with its vertex iterator and opened by id.
#pragma once
#include "dbents.h"
#include "gepnt3d.h"
HOST_API_BEGIN

namespace standin {
// Declared only so that each vertex class can name it as a friend.
struct VertexAccess;
}

namespace AcDb {
// Values run from 0 to 3. The filing bounds in dbvertex.cpp use the first and last of them, so a
// new kind added past k2dCurveFitVertex falls outside those bounds.
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
// Shared by 3D polyline and polygon mesh vertices. The filing bounds cover 0 to 2.
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace AcDb

// The common base of the vertex classes and of face records. It adds no data, so code that holds
// an AcDbVertex* must cast to the concrete class to reach a position.
class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
};

// A vertex of a 2D polyline: its position in the polyline's plane, the bulge and widths of the
// segment that starts at it.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex() {}
  // The parameters after the position default to 0, so a bare position gives a straight segment of
  // zero width.
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0, double endWidth = 0,
               double tangent = 0);
  // There is no public setter. The type is set by filing or by the friend classes below.
  AcDb::Vertex2dType vertexType() const { return m_type; }
  AcGePoint3d position() const { return m_position; }
  // Each setter goes through setMember and returns its status.
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { return setMember(m_position, p); }
  double bulge() const { return m_bulge; }
  Acad::ErrorStatus setBulge(double b) { return setMember(m_bulge, b); }
  double startWidth() const { return m_startWidth; }
  Acad::ErrorStatus setStartWidth(double w) { return setMember(m_startWidth, w); }
  double endWidth() const { return m_endWidth; }
  Acad::ErrorStatus setEndWidth(double w) { return setMember(m_endWidth, w); }
  // Read-only to callers. It is set by the constructor, by filing or by a friend.
  double tangent() const { return m_tangent; }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // The friends are the vertex-list helper, the field table that files the private members, and
  // the owning polyline class.
  friend struct standin::VertexAccess;
  friend struct standin::FileFields<AcDb2dVertex>;
  friend class AcDb2dPolyline;
  // A default-built vertex is a plain 2D vertex at the origin with no bulge and no width.
  AcDb::Vertex2dType m_type = AcDb::k2dVertex;
  AcGePoint3d m_position;
  double m_bulge = 0, m_startWidth = 0, m_endWidth = 0, m_tangent = 0;
};

class AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  AcDb3dPolylineVertex() {}
  // explicit keeps a bare point from converting implicitly into a vertex.
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position) : m_position(position) {}
  AcDb::Vertex3dType vertexType() const { return m_type; }
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { return setMember(m_position, p); }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::VertexAccess;
  friend struct standin::FileFields<AcDb3dPolylineVertex>;
  // The owning 3D polyline may read and set the private type and position directly.
  friend class AcDb3dPolyline;
  AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
  AcGePoint3d m_position;
};

// Has the same members as the 3D polyline vertex but is a distinct class, befriended by
// AcDbPolygonMesh.
class AcDbPolygonMeshVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
  AcDbPolygonMeshVertex() {}
  explicit AcDbPolygonMeshVertex(const AcGePoint3d& position) : m_position(position) {}
  AcDb::Vertex3dType vertexType() const { return m_type; }
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { return setMember(m_position, p); }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::VertexAccess;
  friend struct standin::FileFields<AcDbPolygonMeshVertex>;
  friend class AcDbPolygonMesh;
  AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
  AcGePoint3d m_position;
};

// Unlike the other point vertices here, it has no vertex type.
class AcDbPolyFaceMeshVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
  AcDbPolyFaceMeshVertex() {}
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : m_position(position) {}
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p) { return setMember(m_position, p); }

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  friend struct standin::VertexAccess;
  friend struct standin::FileFields<AcDbPolyFaceMeshVertex>;
  friend class AcDbPolyFaceMesh;
  AcGePoint3d m_position;
};

// A face of a polyface mesh: up to four vertex numbers (from 1; negative for an invisible edge,
// 0 for none).
class AcDbFaceRecord : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
  AcDbFaceRecord() {}
  AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
  // faceIndex picks one of the four slots, 0 to 3, and a larger index gives eInvalidIndex.
  // vtxIndex is the signed vertex number.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vtxIndex) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex);

  AcDbObject* cloneData() const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 private:
  // Unlike the vertex classes, no owning mesh class is a friend here.
  friend struct standin::VertexAccess;
  friend struct standin::FileFields<AcDbFaceRecord>;
  // All four are zero by default, which is a face with no vertices.
  Adesk::Int16 m_v0 = 0, m_v1 = 0, m_v2 = 0, m_v3 = 0;
};

HOST_API_END
