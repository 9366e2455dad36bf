// A convex polyhedron from its face planes, built in two passes:
// 1. ComputeFormVertices closes an open form with auxiliary planes, then
//    intersects every three planes and keeps the points inside all others,
//    merging points that coincide so that a vertex collects every plane
//    through it;
// 2. BuildFormEdges joins two vertices that share two planes, at least one
//    of them the caller's, and lists each face's edges.
// Drawing then marks the faces turned away from the viewer, fills the
// visible ones and finds the outline of the projection.
#include "workbench/graphics/polyhedron.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graph/graph.h"

TPolyhedron Polyhedron;

const Array1Based<TVec3, 6> BoundingPlanes = {{
    {1, 0, 0},
    {-1, 0, 0},
    {0, 1, 0},
    {0, -1, 0},
    {0, 0, 1},
    {0, 0, -1},
}};
const TVec3 LightVector = {0, 0, 1};

namespace {

constexpr float kParallel = 0.0005f;  // nearly parallel planes and lines
constexpr float kOutside = 0.005f;    // a point outside a plane by more is dropped
constexpr float kFlat = 0.005f;       // a normal within this of a plane lies in it

void AppendAuxFace(TVec3 normal, float distance) {
  ++FaceCount;
  Faces[FaceCount] = TFace{normal, distance};
  ++AuxFaceCount;
}

// Distances are scaled so that a closing plane lies beyond the form's own
// faces also for forms farther than 1 from the centre.
float ClosingScale(int caller_faces) {
  float scale = 1;
  for (int f = 1; f <= caller_faces; ++f) scale = std::max(scale, Faces[f].Distance);
  return scale;
}

void AppendBox(float distance) {
  for (int i = 1; i <= 6; ++i) AppendAuxFace(BoundingPlanes[i], distance);
}

float Length(TVec3 v) { return std::sqrt(DotVec3(v, v)); }

// A direction u in which the solid runs to infinity: no face has
// Normal . u above the tolerance. Such a direction, if any, lies along the
// line common to two faces (or the faces are all parallel).
bool FindOpenDirection(TVec3& u) {
  bool independent = false;
  for (int i = 1; i < FaceCount; ++i)
    for (int j = i + 1; j <= FaceCount; ++j) {
      TVec3 c;
      CrossVec3(Faces[i].Normal, Faces[j].Normal, c);
      const float len = Length(c);
      if (len < 1e-3f) continue;
      independent = true;
      ScaleVec3(1 / len, c, c);
      for (float sign : {1.0f, -1.0f}) {
        TVec3 d;
        ScaleVec3(sign, c, d);
        bool open = true;
        for (int k = 1; k <= FaceCount && open; ++k) open = DotVec3(Faces[k].Normal, d) < kFlat;
        if (open) {
          u = d;
          return true;
        }
      }
    }
  if (independent) return false;
  // All planes parallel (or none): any direction in them is open.
  const TVec3 n = FaceCount > 0 ? Faces[1].Normal : TVec3{0, 0, 1};
  TVec3 t = std::abs(n.X) < 0.9f ? TVec3{1, 0, 0} : TVec3{0, 1, 0};
  CrossVec3(n, t, u);
  NormalizeVec3(u);
  return true;
}

// Closes a form that the rules of AddClosingPlanes leave open in some
// other direction (a prism not along z, a pinacoid with a pedion): a
// prism along u gets two caps normal to u, anything else the box.
void CloseOpenForm(int caller_faces) {
  TVec3 u;
  if (!FindOpenDirection(u)) return;
  const float scale = ClosingScale(caller_faces);
  bool prism = true;
  for (int k = 1; k <= FaceCount && prism; ++k)
    prism = std::abs(DotVec3(Faces[k].Normal, u)) < kFlat;
  if (prism && FaceCount + 2 <= kFaceSlots) {
    TVec3 minus_u;
    ScaleVec3(-1, u, minus_u);
    AppendAuxFace(u, 2 * scale);
    AppendAuxFace(minus_u, 2 * scale);
  } else if (FaceCount + 6 <= kFaceSlots) {
    AppendBox(3 * scale);
  }
}

int FaceClass(const TFace& f) {
  if (std::abs(f.Normal.Z) < kFlat) return 0;
  return f.Normal.Z > 0 ? 1 : -1;
}

// The vertex at p, an existing one within SameVec3 or a new one; 0 when
// the table is full.
int FindOrAddVertex(TVec3 p, bool& added) {
  added = false;
  for (int v = 1; v <= VertexCount; ++v)
    if (SameVec3(Vertices[v].Pos, p)) return v;
  if (VertexCount >= kMaxVertices) {
    PolyhedronTooLarge = true;
    return 0;
  }
  ++VertexCount;
  Vertices[VertexCount] = TVertex{TFaceSet(), p};
  added = true;
  return VertexCount;
}

}  // namespace

void AddClosingPlanes() {
  const int first_class = FaceClass(Faces[1]);
  for (int f = 2; f <= FaceCount; ++f)
    if (FaceClass(Faces[f]) != first_class) return;
  if (first_class != 0) {
    // Every normal on one side of the xy plane: a pyramid, closed through
    // the centre.
    AppendAuxFace(TVec3{0, 0, float(-first_class)}, 0);
  } else {
    // Every normal in the xy plane: a prism along z.
    const float d = 2 * ClosingScale(FaceCount);
    AppendAuxFace(TVec3{0, 0, 1}, d);
    AppendAuxFace(TVec3{0, 0, -1}, d);
  }
}

int ComputeFormVertices() {
  PolyhedronTooLarge = false;
  AuxFaceCount = 0;
  const int caller_faces = FaceCount;
  if (FaceCount < 3)
    AppendBox(3 * ClosingScale(caller_faces));
  else
    AddClosingPlanes();
  CloseOpenForm(caller_faces);

  VertexCount = 0;
  int count = 0;
  Array1Based<float, kFaceSlots> a, b;
  for (int i = 1; i <= FaceCount - 2; ++i)
    for (int j = i + 1; j <= FaceCount - 1; ++j) {
      const TFace& fi = Faces[i];
      const TFace& fj = Faces[j];
      const double c = DotVec3(fi.Normal, fj.Normal);
      const double t = 1 - c * c;
      if (!(std::abs(t) > kParallel)) continue;
      // The point of the line common to both planes nearest the centre.
      TVec3 dir, u, w, p0;
      CrossVec3(fi.Normal, fj.Normal, dir);
      CrossVec3(fj.Normal, dir, u);
      CrossVec3(dir, fi.Normal, w);
      for (int r = 1; r <= 3; ++r)
        p0[r] = float((double(u[r]) * fi.Distance + double(w[r]) * fj.Distance) / t);
      for (int k = 1; k <= FaceCount; ++k) {
        a[k] = DotVec3(Faces[k].Normal, p0);
        b[k] = DotVec3(Faces[k].Normal, dir);
      }
      for (int m = j + 1; m <= FaceCount; ++m) {
        if (!(std::abs(b[m]) > kParallel)) continue;
        const float s = (Faces[m].Distance - a[m]) / b[m];
        bool inside = true;
        for (int k = 1; k <= FaceCount && inside; ++k)
          if (k != i && k != j && k != m) inside = s * b[k] + a[k] <= Faces[k].Distance + kOutside;
        if (!inside) continue;
        TVec3 p;
        for (int r = 1; r <= 3; ++r) p[r] = p0[r] + s * dir[r];
        bool added = false;
        const int v = FindOrAddVertex(p, added);
        if (v == 0) continue;
        const int last_own = FaceCount - AuxFaceCount;
        if (added && i <= last_own && j <= last_own && m <= last_own) ++count;
        Vertices[v].Faces.set(size_t(i)).set(size_t(j)).set(size_t(m));
      }
    }
  return count;
}

void AddFormEdge(Byte V1, Byte V2) {
  if (EdgeCount >= kMaxEdges) {
    PolyhedronTooLarge = true;
    return;
  }
  ++EdgeCount;
  Edges[EdgeCount] = TEdge{V1, V2};
}

int BuildFormEdges() {
  AuxEdges.reset();
  const int first_aux = FaceCount + 1 - AuxFaceCount;
  TFaceSet aux;
  for (int f = first_aux; f <= FaceCount; ++f) aux.set(size_t(f));
  EdgeCount = 0;
  int count = 0;
  for (int f = 1; f <= FaceCount; ++f) FaceEdgeCounts[f] = 0;
  for (int a = 1; a < VertexCount; ++a)
    for (int b = a + 1; b <= VertexCount; ++b) {
      const TFaceSet common = Vertices[a].Faces & Vertices[b].Faces;
      if (common.count() < 2 || (common & ~aux).none()) continue;
      const int before = EdgeCount;
      AddFormEdge(Byte(a), Byte(b));
      if (EdgeCount == before) continue;
      if ((common & aux).none())
        ++count;
      else
        AuxEdges.set(EdgeCount);
      for (int f = 1; f <= FaceCount; ++f) {
        if (!common.test(size_t(f))) continue;
        if (FaceEdgeCounts[f] >= kMaxFaceEdges) {
          PolyhedronTooLarge = true;
          continue;
        }
        ++FaceEdgeCounts[f];
        FaceEdges[f][FaceEdgeCounts[f]] = EdgeCount;
      }
    }
  FaceCount = Byte(FaceCount - AuxFaceCount);
  RealFaceCount = 0;
  for (int f = 1; f <= FaceCount; ++f) {
    if (FaceEdgeCounts[f] < 3)
      FaceEdgeCounts[f] = 0;  // the plane only touches the solid
    else
      ++RealFaceCount;
  }
  return count;
}

void MarkHiddenFaces(int First, const TMat3& M) {
  for (int f = 1; f <= FaceCount; ++f) {
    TVec3 n;
    MulMat3Vec3(M, Faces[f].Normal, n);
    FaceVisible[f] = DotVec3(n, ViewVector) >= 0;
    if (!FaceVisible[f])
      for (int e = 1; e <= FaceEdgeCounts[f]; ++e) Segments[First + FaceEdges[f][e]].LineStyle = 4;
  }
  // An edge of a visible face is solid, unless it lies on an auxiliary plane.
  for (int f = 1; f <= FaceCount; ++f) {
    if (!FaceVisible[f]) continue;
    for (int e = 1; e <= FaceEdgeCounts[f]; ++e) {
      const int edge = FaceEdges[f][e];
      Segments[First + edge].LineStyle = AuxEdges.test(size_t(edge)) ? 4 : 0;
    }
  }
}

void FillFace(int F, int First) {
  const int n = FaceEdgeCounts[F];
  if (n == 0 || !FaceVisible[F]) return;
  const auto& edges = FaceEdges[F];
  Array1Based<int, kMaxFaceEdges> corners;
  int count = 0;
  const auto add_face_point = [&](int v) { corners[++count] = v; };
  add_face_point(Edges[edges[1]].V1);
  add_face_point(Edges[edges[1]].V2);
  int prev = corners[1], cur = corners[2];
  // Each step takes the edge that leaves the current corner other than
  // back to the previous one; a walk that finds none (rounding in a
  // degenerate face) ends there.
  while (count < n) {
    int next = 0;
    for (int k = 2; k <= n; ++k) {
      const TEdge& e = Edges[edges[k]];
      if (e.V1 == cur && e.V2 != prev) next = e.V2;
      if (e.V2 == cur && e.V1 != prev) next = e.V1;
    }
    if (next == 0) break;
    if (next != cur) add_face_point(next);
    prev = cur;
    cur = next;
  }
  PointType points[kMaxFaceEdges];
  for (int i = 1; i <= count; ++i)
    points[i - 1] =
        PointType{ScreenPositions[First + corners[i]].X, ScreenPositions[First + corners[i]].Y};
  // c = LightVector . Normal.
  const float c = DotVec3(LightVector, Faces[F].Normal);
  const int colour = c > 0.01f ? Red : c >= -0.1f ? Yellow : Magenta;
  SetFillStyle(SolidFill, colour);
  FillPoly(count, points);
}

int SignWithTolerance(float X) {
  if (std::abs(X) < 1e-8f) return 0;
  return X > 0 ? 1 : -1;
}

TScreenPos SubPoint2D(TScreenPos A, TScreenPos B) { return TScreenPos{A.X - B.X, A.Y - B.Y}; }

float Cross2D(TScreenPos U, TScreenPos V) { return float(int64_t(U.X) * V.Y - int64_t(U.Y) * V.X); }

bool IsOutlineEdge(int V1, int V2) {
  const TScreenPos s1 = ScreenPositions[V1];
  const TScreenPos d = SubPoint2D(ScreenPositions[V2], s1);
  int side = 0;
  for (int k = 1; k <= VertexCount; ++k) {
    if (k == V1 || k == V2) continue;
    const int sign = SignWithTolerance(Cross2D(d, SubPoint2D(ScreenPositions[k], s1)));
    if (sign == 0) continue;
    if (side == 0)
      side = sign;
    else if (sign != side)
      return false;
  }
  return true;
}

void FindOutlineEdges() {
  OutlineCount = 0;
  for (int e = 1; e <= EdgeCount; ++e)
    if (IsOutlineEdge(Edges[e].V1, Edges[e].V2)) OutlineEdges[++OutlineCount] = Byte(e);
}

void DrawToOutline(TScreenPos P1, TScreenPos P2) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  const TScreenPos d = SubPoint2D(P2, P1);
  for (int k = 1; k <= OutlineCount; ++k) {
    const TEdge& edge = Edges[OutlineEdges[k]];
    const TScreenPos a = ScreenPositions[edge.V1];
    const TScreenPos e = SubPoint2D(a, ScreenPositions[edge.V2]);
    const TScreenPos f = SubPoint2D(a, P1);
    const float den = Cross2D(d, e);
    if (!(std::abs(den) > 1e-10f)) continue;
    const float t = Cross2D(f, e) / den;
    const float u = Cross2D(d, f) / den;
    if (t > 0 && t < 1 && u > 0 && u < 1) {
      Line(P1.X + int(RoundEven(double(d.X) * t)), P1.Y + int(RoundEven(double(d.Y) * t)), P2.X,
           P2.Y);
      return;
    }
  }
}
