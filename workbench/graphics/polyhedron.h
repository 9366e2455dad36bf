// The convex polyhedron of a set of face planes: its vertices, edges and the
// edges of each face; auxiliary planes that close an open form; the faces
// seen by the viewer, the 2-D outline of the projection, a line drawn from
// where it leaves the outline, and shaded faces. One polyhedron at a time:
// its vertices go to the drawing engine's points and its edges to its
// segments behind a first index the caller chooses.
#pragma once

#include <bitset>

#include "platform/rtl/array1based.h"
#include "platform/rtl/rtl.h"
#include "workbench/engine/vecmat.h"
#include "workbench/graphics/drawing.h"

inline constexpr int kMaxFormFaces = 60;  // the caller's faces
inline constexpr int kMaxAuxFaces = 8;    // caps or a plane through the centre, and a box
inline constexpr int kFaceSlots = kMaxFormFaces + kMaxAuxFaces;
inline constexpr int kMaxVertices = 100;
inline constexpr int kMaxEdges = 150;
inline constexpr int kMaxFaceEdges = 32;

// The plane Normal . p = Distance; the solid lies where Normal . p <= Distance.
struct TFace {
  TVec3 Normal;  // unit length, outwards
  float Distance = 0;
};

// Face numbers whose planes pass through the vertex.
using TFaceSet = std::bitset<kFaceSlots + 1>;

struct TVertex {
  TFaceSet Faces;
  TVec3 Pos;
};

// V1 < V2.
struct TEdge {
  Byte V1 = 0, V2 = 0;
};

// All tables of the polyhedron, so that a caller can keep a copy of the
// last valid one.
struct TPolyhedron {
  // The caller's faces first, the auxiliary planes after them.
  Array1Based<TFace, kFaceSlots> Faces;
  Byte FaceCount = 0;
  Byte AuxFaceCount = 0;
  Array1Based<TVertex, kMaxVertices> Vertices;
  Byte VertexCount = 0;
  Array1Based<TEdge, kMaxEdges> Edges;
  Byte EdgeCount = 0;
  // Edge numbers of each face in the order found, and their count (0 for a
  // face that takes no part in the solid).
  Array1Based<Array1Based<Byte, kMaxFaceEdges>, kFaceSlots> FaceEdges;
  Array1Based<Byte, kFaceSlots> FaceEdgeCounts;
  // Faces that keep at least three edges.
  Byte RealFaceCount = 0;
  Array1Based<bool, kFaceSlots> FaceVisible;
  // Edges on the 2-D outline of the projection.
  Array1Based<Byte, kMaxEdges> OutlineEdges;
  Byte OutlineCount = 0;
  // Set when the last construction needed more vertices, edges or edges
  // on a face than the tables hold: the tables then hold no valid solid.
  bool TooLarge = false;
};

extern TPolyhedron Polyhedron;

inline auto& Faces = Polyhedron.Faces;
inline Byte& FaceCount = Polyhedron.FaceCount;
inline Byte& AuxFaceCount = Polyhedron.AuxFaceCount;
inline auto& Vertices = Polyhedron.Vertices;
inline Byte& VertexCount = Polyhedron.VertexCount;
inline auto& Edges = Polyhedron.Edges;
inline Byte& EdgeCount = Polyhedron.EdgeCount;
inline auto& FaceEdges = Polyhedron.FaceEdges;
inline auto& FaceEdgeCounts = Polyhedron.FaceEdgeCounts;
inline Byte& RealFaceCount = Polyhedron.RealFaceCount;
inline auto& FaceVisible = Polyhedron.FaceVisible;
inline auto& OutlineEdges = Polyhedron.OutlineEdges;
inline Byte& OutlineCount = Polyhedron.OutlineCount;
inline bool& PolyhedronTooLarge = Polyhedron.TooLarge;
// The edges on an auxiliary plane are AuxEdges of the drawing engine.

extern const Array1Based<TVec3, 6> BoundingPlanes;
extern const TVec3 LightVector;

// From Faces[1..FaceCount]: adds the planes that close an open form and
// fills Vertices; returns the number of vertices on at least three of the
// caller's faces.
int ComputeFormVertices();
// After ComputeFormVertices: fills Edges, FaceEdges, FaceEdgeCounts and
// AuxEdges, drops the auxiliary planes from FaceCount, sets RealFaceCount
// and returns the number of edges not on an auxiliary plane.
int BuildFormEdges();
// FaceVisible for the solid turned by M, and the line style of the segment
// First + e of each edge e: dotted when both its faces are hidden or it
// lies on an auxiliary plane, solid otherwise.
void MarkHiddenFaces(int First, const TMat3& M);
// Fills visible face F, shaded by its orientation; vertex v is
// ScreenPositions[First + v]. The outline takes the current colour.
void FillFace(int F, int First);
// OutlineEdges from the projected vertices, vertex v being ScreenPositions[v].
void FindOutlineEdges();
// Draws, thick, the part of the line P1-P2 beyond the first outline edge
// it crosses; nothing when it crosses none.
void DrawToOutline(TScreenPos P1, TScreenPos P2);

// Steps of the above.
void AddClosingPlanes();
void AddFormEdge(Byte V1, Byte V2);
// 0 when abs(X) < 1e-8, else +1 or -1.
int SignWithTolerance(float X);
bool IsOutlineEdge(int V1, int V2);
// U.x V.y - U.y V.x with 64-bit products.
float Cross2D(TScreenPos U, TScreenPos V);
TScreenPos SubPoint2D(TScreenPos A, TScreenPos B);
