#include "platform/rm/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/rm/light.h"
#include "platform/rm/mesh.h"
#include "platform/rm/shadow.h"
#include "platform/rm/texture.h"

namespace rm {
namespace {

struct SceneLight {
  const Light* light;
  Vector position;   // world
  Vector direction;  // from the light toward the origin of the object being drawn
  Vector halfway;    // between the directions to the light and to the eye, from that origin
};

struct Lighting {
  Color ambient{0, 0, 0};
  std::vector<SceneLight> lights;  // point and parallel point lights
  Vector eye;                      // the camera's origin (world), where highlights are seen from
};

// A visual met in the tree, with the world transform of its frame.
struct Instance {
  Frame* frame;
  Visual* visual;
  Matrix world;
};

void Collect(Frame* frame, const Matrix& parent_world, Lighting& lighting,
             std::vector<Instance>& instances) {
  Matrix world = frame->Transform() * parent_world;
  for (const Ref<Light>& light : frame->Lights()) {
    if (light->Kind() == LightKind::Ambient) {
      Color c = light->GetColor();
      lighting.ambient = {lighting.ambient.red + c.red, lighting.ambient.green + c.green,
                          lighting.ambient.blue + c.blue};
    } else {
      lighting.lights.push_back({light.get(), world.Row(3), {}, {}});
    }
  }
  for (const Ref<Visual>& visual : frame->Visuals())
    instances.push_back({frame, visual.get(), world});
  for (const Ref<Frame>& child : frame->Children())
    Collect(child.get(), world, lighting, instances);
}

// The frames from the root down to frame.
std::vector<Frame*> PathTo(Frame* frame) {
  std::vector<Frame*> path;
  for (; frame; frame = frame->Parent()) path.insert(path.begin(), frame);
  return path;
}

// A corner of a face in camera axes with its lit colour and texture coordinate.
struct ViewVertex {
  Vector p;
  Color color;
  TexCoord t;
};

ViewVertex Lerp(const ViewVertex& a, const ViewVertex& b, float s) {
  return {a.p + (b.p - a.p) * s,
          {a.color.red + (b.color.red - a.color.red) * s,
           a.color.green + (b.color.green - a.color.green) * s,
           a.color.blue + (b.color.blue - a.color.blue) * s},
          {a.t.u + (b.t.u - a.t.u) * s, a.t.v + (b.t.v - a.t.v) * s}};
}

// Keeps the part of the polygon on the near side of z = limit (keep_above false)
// or on the far side (keep_above true).
void ClipAgainst(std::vector<ViewVertex>& polygon, float limit, bool keep_above,
                 std::vector<ViewVertex>& scratch) {
  scratch.clear();
  auto inside = [&](const ViewVertex& v) { return keep_above ? v.p.z >= limit : v.p.z <= limit; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const ViewVertex& a = polygon[i];
    const ViewVertex& b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) scratch.push_back(a);
    if (inside(a) != inside(b)) scratch.push_back(Lerp(a, b, (limit - a.p.z) / (b.p.z - a.p.z)));
  }
  polygon.swap(scratch);
}

RasterVertex Project(const ViewVertex& v, const Projection& pr) {
  RasterVertex r;
  float inv_z = 1.0f / v.p.z;
  r.x = pr.center_x + v.p.x * inv_z * pr.scale;
  r.y = pr.center_y - v.p.y * inv_z * pr.scale;
  r.depth = pr.depth_at_front - inv_z * pr.depth_scale;
  r.inv_w = inv_z;
  r.red = v.color.red, r.green = v.color.green, r.blue = v.color.blue;
  r.u = v.t.u, r.v = v.t.v;
  return r;
}

// A surface of colour c and its own light e under light l, with highlights h.
inline Color Lit(Color c, Color e, Color l, Color h) {
  return {std::min(c.red * l.red + e.red + h.red, 1.0f),
          std::min(c.green * l.green + e.green + h.green, 1.0f),
          std::min(c.blue * l.blue + e.blue + h.blue, 1.0f)};
}

// Parallel point lights shine along one direction per object, from the light
// to its origin. Highlights are reckoned as though every vertex of the object
// stood at its origin, so each light has one halfway vector per object.
void AimAt(Lighting& lighting, Vector object_origin) {
  const Vector to_eye = Normalize(lighting.eye - object_origin);
  for (SceneLight& l : lighting.lights) {
    l.direction = Normalize(object_origin - l.position);
    l.halfway = Normalize(to_eye - l.direction);
  }
}

// Light reaching a point with the given normal (world axes), once AimAt has run for its object.
Color LightAt(const Lighting& lighting, Vector point, Vector normal) {
  Color sum = lighting.ambient;
  for (const SceneLight& l : lighting.lights) {
    Vector direction =
        l.light->Kind() == LightKind::Point ? Normalize(point - l.position) : l.direction;
    float d = -Dot(normal, direction);
    if (d <= 0) continue;
    Color c = l.light->GetColor();
    sum = {sum.red + c.red * d, sum.green + c.green * d, sum.blue + c.blue * d};
  }
  return {std::min(sum.red, 1.0f), std::min(sum.green, 1.0f), std::min(sum.blue, 1.0f)};
}

// base^power for base in 0..1; a whole power (5 for the game's models) by
// squaring, which costs a few multiplications where pow costs far more.
float Raise(float base, float power) {
  if (power != std::floor(power) || power > 64) return std::pow(base, power);
  float result = 1;
  for (int n = static_cast<int>(power); n > 0; n >>= 1, base *= base)
    if (n & 1) result *= base;
  return result;
}

// The highlights of the lights on a surface with the given normal (world
// axes) for a material, once AimAt has run for its object: for every light
// shining on the front of the surface, its colour times the material's
// specular colour times (N.H)^power, H the light's halfway vector. No
// material, or a power of 0, gives none.
Color HighlightAt(const Lighting& lighting, Vector normal, const Material* m) {
  Color sum{0, 0, 0};
  if (!m || m->Power() <= 0) return sum;
  for (const SceneLight& l : lighting.lights) {
    if (Dot(normal, l.direction) >= 0) continue;  // the light is behind the surface
    float facing = Dot(normal, l.halfway);
    if (facing <= 0) continue;
    float reflected = Raise(facing, m->Power());
    Color c = l.light->GetColor(), s = m->Specular();
    sum = {sum.red + c.red * s.red * reflected, sum.green + c.green * s.green * reflected,
           sum.blue + c.blue * s.blue * reflected};
  }
  return sum;
}

// The lights carried into the axes of an object placed by the rigid transform
// world, once AimAt has run for it, so that its own positions and normals are
// lit as they stand.
void InObjectAxes(const Lighting& lighting, const Matrix& world, Lighting& local) {
  const Matrix to_object = InverseRigid(world);
  local.ambient = lighting.ambient;
  local.eye = TransformPoint(lighting.eye, to_object);
  local.lights.clear();
  for (const SceneLight& l : lighting.lights)
    local.lights.push_back({l.light, TransformPoint(l.position, to_object),
                            TransformVector(l.direction, to_object),
                            TransformVector(l.halfway, to_object)});
}

// What the walk reuses from one visual to the next, so that it allocates
// nothing once the first frame has been drawn. The sinks that receive what a
// visual puts on the screen (drawing and picking) are template parameters:
// each has Polygon(screen polygon, fill), Polygon(vertices, indices, count, fill)
// and Line(a, b).
struct Scratch {
  std::vector<Vector> view;
  std::vector<RasterVertex> projected;  // on the screen, where inside
  std::vector<uint8_t> inside;          // between the front and back planes
  std::vector<Color> light, highlight;
  std::vector<Color> shade;  // the lit colour, where every face lights a vertex alike
  std::vector<uint8_t> lit;  // light[i], highlight[i] (and shade[i]) are computed
  std::vector<ViewVertex> polygon, clip;
  std::vector<RasterVertex> screen;
  Lighting local;  // the lights in the axes of the visual being drawn
};

template <class Sink>
void EmitPolygon(Scratch& s, const Projection& pr, const RasterFill& fill, Sink& sink) {
  bool inside = true;
  for (const ViewVertex& v : s.polygon) inside = inside && v.p.z >= pr.front && v.p.z <= pr.back;
  if (!inside) {
    ClipAgainst(s.polygon, pr.front, true, s.clip);
    ClipAgainst(s.polygon, pr.back, false, s.clip);
  }
  if (s.polygon.size() < 3) return;
  s.screen.clear();
  for (const ViewVertex& v : s.polygon) s.screen.push_back(Project(v, pr));
  sink.Polygon(s.screen, fill);
}

template <class Sink>
void EmitEdge(ViewVertex a, ViewVertex b, const Projection& pr, Sink& sink) {
  for (float limit : {pr.front, pr.back}) {
    bool keep_above = limit == pr.front;
    bool a_in = keep_above ? a.p.z >= limit : a.p.z <= limit;
    bool b_in = keep_above ? b.p.z >= limit : b.p.z <= limit;
    if (!a_in && !b_in) return;
    if (a_in != b_in) {
      ViewVertex cut = Lerp(a, b, (limit - a.p.z) / (b.p.z - a.p.z));
      (a_in ? b : a) = cut;
    }
  }
  sink.Line(Project(a, pr), Project(b, pr));
}

// Each vertex is carried into camera axes once; the lights are carried into
// the model's own axes, where its positions and normals are lit. A model
// whose bounds lie outside the volume (when there is one) is passed over.
template <class Sink>
uint32_t DrawMesh(const Instance& in, const Mesh& mesh, Lighting& lighting, const Projection& pr,
                  const ViewVolume* volume, Scratch& s, Sink& sink) {
  const MeshContent& content = mesh.Content();
  const MeshGeometry& g = content.geometry;
  const Matrix to_view = in.world * pr.to_view;
  if (volume && !volume->MayShow(mesh.Bounds(), to_view)) return 0;
  const bool from_frame = in.frame->GetMaterialMode() == MaterialMode::FromFrame;
  const Texture* texture = from_frame ? in.frame->GetTexture() : content.texture.get();
  const Quality quality = content.quality;
  const Material* material = content.material.get();
  AimAt(lighting, in.world.Row(3));
  InObjectAxes(lighting, in.world, s.local);

  const size_t n = g.positions.size();
  s.view.resize(n), s.projected.resize(n), s.inside.resize(n);
  bool all_inside = true;
  for (size_t i = 0; i < n; ++i) {
    const Vector p = s.view[i] = TransformPoint(g.positions[i], to_view);
    s.inside[i] = p.z >= pr.front && p.z <= pr.back;
    all_inside = all_inside && s.inside[i];
    if (s.inside[i]) s.projected[i] = Project({p, {}, g.coords[i]}, pr);
  }
  // Vertices are lit when a face turned to the camera first uses them. Where
  // every face has one colour and own light, a vertex's lit colour is the same
  // in each of its faces: it is reckoned then too and kept with its projection.
  const bool shared_shade = quality == Quality::Gouraud &&
                            (mesh.OneFaceColor() || (from_frame && material)) && !g.faces.empty();
  if (quality == Quality::Gouraud) {
    s.light.resize(n), s.highlight.resize(n), s.shade.resize(n);
    s.lit.assign(n, 0);
  }
  const Color shared_color = !shared_shade ? Color{}
                             : from_frame  ? in.frame->GetColor()
                                           : g.faces[0].color;
  const Color shared_emissive = !shared_shade ? Color{}
                                : material    ? material->Emissive()
                                              : g.faces[0].emissive;
  auto light_vertex = [&](int i) {
    if (s.lit[i]) return;
    const Vector normal = Normalize(g.normals[i]);
    s.light[i] = LightAt(s.local, g.positions[i], normal);
    s.highlight[i] = HighlightAt(s.local, normal, material);
    s.lit[i] = 1;
    if (!shared_shade) return;
    const Color c = s.shade[i] = Lit(shared_color, shared_emissive, s.light[i], s.highlight[i]);
    RasterVertex& r = s.projected[i];
    r.red = c.red, r.green = c.green, r.blue = c.blue;
  };

  RasterFill fill;
  fill.smooth = quality == Quality::Gouraud;
  if (texture && quality != Quality::Wireframe) {
    fill.texture = {texture->Texels(), texture->Width(), texture->Height(),
                    texture->DecalTransparency(), texture->TransparentColor()};
    fill.perspective = content.perspective;
  }

  uint32_t triangles = 0;
  for (const Face& face : g.faces) {
    const int* idx = &g.indices[face.first];
    Vector v0 = s.view[idx[0]];
    if (Dot(Cross(s.view[idx[1]] - v0, s.view[idx[2]] - v0), v0) >= 0) continue;  // facing away
    Color color = from_frame ? in.frame->GetColor() : face.color;
    Color emissive = material ? material->Emissive() : face.emissive;
    Color flat = color;
    if (quality == Quality::Flat || quality == Quality::Wireframe) {
      Vector p0 = g.positions[idx[0]];
      Vector normal = Normalize(Cross(g.positions[idx[1]] - p0, g.positions[idx[2]] - p0));
      Vector centre;
      for (int k = 0; k < face.count; ++k) centre = centre + g.positions[idx[k]];
      centre = centre * (1.0f / face.count);
      flat = Lit(color, emissive, LightAt(s.local, centre, normal),
                 HighlightAt(s.local, normal, material));
    }
    auto corner_color = [&](int k) {
      if (quality != Quality::Gouraud) return flat;
      light_vertex(idx[k]);
      if (shared_shade) return s.shade[idx[k]];
      return Lit(color, emissive, s.light[idx[k]], s.highlight[idx[k]]);
    };
    triangles += face.count - 2;
    bool inside = quality != Quality::Wireframe;
    for (int k = 0; k < face.count && inside && !all_inside; ++k) inside = s.inside[idx[k]];
    if (inside && shared_shade) {  // projected and lit in place
      for (int k = 0; k < face.count; ++k) light_vertex(idx[k]);
      sink.Polygon(s.projected, idx, face.count, fill);
      continue;
    }
    if (inside) {  // projected already, nothing to clip
      s.screen.resize(size_t(face.count));
      for (int k = 0; k < face.count; ++k) {
        RasterVertex& r = s.screen[size_t(k)] = s.projected[idx[k]];
        const Color c = corner_color(k);
        r.red = c.red, r.green = c.green, r.blue = c.blue;
      }
      sink.Polygon(s.screen, fill);
      continue;
    }
    s.polygon.clear();
    for (int k = 0; k < face.count; ++k)
      s.polygon.push_back({s.view[idx[k]], corner_color(k), g.coords[idx[k]]});
    if (quality == Quality::Wireframe) {
      for (int k = 0; k < face.count; ++k)
        EmitEdge(s.polygon[k], s.polygon[(k + 1) % face.count], pr, sink);
    } else {
      EmitPolygon(s, pr, fill, sink);
    }
  }
  return triangles;
}

// The caster's faces flattened onto the plane along the light, in black.
template <class Sink>
uint32_t DrawShadow(const Instance& in, const Shadow& shadow, const Lighting& lighting,
                    const Projection& pr, Scratch& s, Sink& sink) {
  auto source = std::find_if(lighting.lights.begin(), lighting.lights.end(),
                             [&](const SceneLight& l) { return l.light == shadow.CastingLight(); });
  if (source == lighting.lights.end()) return 0;  // its light is not in the scene
  const MeshGeometry& g = shadow.Caster()->Content().geometry;
  const Vector n = shadow.PlaneNormal(), o = shadow.PlanePoint(), origin = in.world.Row(3);
  const bool point = source->light->Kind() == LightKind::Point;
  RasterFill fill;
  uint32_t triangles = 0;
  for (const Face& face : g.faces) {
    s.polygon.clear();
    for (int k = 0; k < face.count; ++k) {
      Vector p = TransformPoint(g.positions[g.indices[face.first + k]], in.world);
      Vector d = (point ? p : origin) - source->position;
      float along = Dot(d, n);
      if (along == 0) break;
      Vector on_plane = p - d * (Dot(p - o, n) / along);
      s.polygon.push_back({TransformPoint(on_plane, pr.to_view), Color{0, 0, 0}, TexCoord{}});
    }
    if (int(s.polygon.size()) != face.count) continue;
    triangles += face.count - 2;
    EmitPolygon(s, pr, fill, sink);
  }
  return triangles;
}

template <class Sink>
uint32_t Emit(const Instance& in, Lighting& lighting, const Projection& pr,
              const ViewVolume* volume, Scratch& s, Sink& sink) {
  if (in.visual->VisualKind() == Visual::Kind::Mesh)
    return DrawMesh(in, static_cast<const Mesh&>(*in.visual), lighting, pr, volume, s, sink);
  return DrawShadow(in, static_cast<const Shadow&>(*in.visual), lighting, pr, s, sink);
}

// Rasterises into the target and keeps the bounds of what it was given.
class DrawSink {
 public:
  explicit DrawSink(const RasterTarget& target) : target_(target) {}
  void Polygon(const std::vector<RasterVertex>& p, const RasterFill& fill) {
    Fan(
        int(p.size()), [&](int k) -> const RasterVertex& { return p[size_t(k)]; }, fill);
  }
  // The polygon of the vertices at idx[0 .. count-1].
  void Polygon(const std::vector<RasterVertex>& vertices, const int* idx, int count,
               const RasterFill& fill) {
    Fan(
        count, [&](int k) -> const RasterVertex& { return vertices[size_t(idx[k])]; }, fill);
  }
  void Line(const RasterVertex& a, const RasterVertex& b) {
    Cover(a), Cover(b);
    DrawLine(target_, a, b);
  }
  // The pixels that what came since the last call can have covered; starts anew.
  platform::Rect TakeCovered() {
    platform::Rect r;
    if (low_x_ <= high_x_ && low_y_ <= high_y_)
      r = {Column(low_x_), Row(low_y_), Column(high_x_) + 1, Row(high_y_) + 1};
    low_x_ = low_y_ = kFar, high_x_ = high_y_ = -kFar;
    return r;
  }

 private:
  static constexpr float kFar = 1e9f;
  template <class Corner>
  void Fan(int count, Corner corner, const RasterFill& fill) {
    for (int k = 0; k < count; ++k) Cover(corner(k));
    for (int k = 1; k + 1 < count; ++k)
      FillTriangle(target_, corner(0), corner(k), corner(k + 1), fill);
  }
  // A pixel is covered when its centre lies inside, so its column is at least
  // floor(x) of the leftmost corner and at most floor(x) of the rightmost.
  void Cover(const RasterVertex& v) {
    low_x_ = std::min(low_x_, v.x), high_x_ = std::max(high_x_, v.x);
    low_y_ = std::min(low_y_, v.y), high_y_ = std::max(high_y_, v.y);
  }
  int Column(float x) const {
    return int(std::floor(std::clamp(x, float(target_.left - 1), float(target_.right))));
  }
  int Row(float y) const {
    return int(std::floor(std::clamp(y, float(target_.top - 1), float(target_.bottom))));
  }
  const RasterTarget& target_;
  float low_x_ = kFar, low_y_ = kFar, high_x_ = -kFar, high_y_ = -kFar;
};

// Remembers the nearest depth at which a visual covers the point.
class PickSink {
 public:
  PickSink(float x, float y) : x_(x), y_(y) {}
  void Polygon(const std::vector<RasterVertex>& p, const RasterFill&) {
    for (size_t k = 1; k + 1 < p.size(); ++k) Triangle(p[0], p[k], p[k + 1]);
  }
  void Polygon(const std::vector<RasterVertex>& vertices, const int* idx, int count,
               const RasterFill&) {
    for (int k = 1; k + 1 < count; ++k)
      Triangle(vertices[size_t(idx[0])], vertices[size_t(idx[k])], vertices[size_t(idx[k + 1])]);
  }
  void Line(const RasterVertex&, const RasterVertex&) {}
  bool hit = false;
  float depth = 0;

 private:
  void Triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
    float wb = ((x_ - a.x) * (c.y - a.y) - (c.x - a.x) * (y_ - a.y)) / area;
    float wc = ((b.x - a.x) * (y_ - a.y) - (x_ - a.x) * (b.y - a.y)) / area;
    if (wb < 0 || wc < 0 || wb + wc > 1) return;
    float d = a.depth + wb * (b.depth - a.depth) + wc * (c.depth - a.depth);
    if (!hit || d < depth) depth = d;
    hit = true;
  }
  float x_, y_;
};

void CollectScene(Frame* root, const Projection& projection, Lighting& lighting,
                  std::vector<Instance>& instances) {
  Collect(root, Matrix{}, lighting, instances);
  lighting.eye = InverseRigid(projection.to_view).Row(3);
}

}  // namespace

Projection ProjectionOf(const Viewport& viewport) {
  Projection pr;
  Frame* camera = viewport.Camera();
  pr.to_view = InverseRigid(camera->World());
  pr.scale = std::min(viewport.Width(), viewport.Height()) * 0.5f / viewport.Field();
  pr.center_x = viewport.X() + viewport.Width() * 0.5f;
  pr.center_y = viewport.Y() + viewport.Height() * 0.5f;
  pr.front = viewport.Front();
  pr.back = viewport.Back();
  pr.depth_scale = 1.0f / (1.0f / pr.front - 1.0f / pr.back);
  pr.depth_at_front = pr.depth_scale / pr.front;
  return pr;
}

void DrawScene(Frame* root, const Projection& projection, const RasterTarget& target,
               uint32_t& triangles, platform::DrawnRegion& drawn) {
  Lighting lighting;
  std::vector<Instance> instances;
  CollectScene(root, projection, lighting, instances);
  const ViewVolume volume(projection.scale, projection.center_x, projection.center_y,
                          projection.front, projection.back, float(target.left), float(target.top),
                          float(target.right), float(target.bottom));
  thread_local Scratch scratch;
  DrawSink sink(target);
  for (const Instance& in : instances) {
    triangles += Emit(in, lighting, projection, &volume, scratch, sink);
    drawn.Add(sink.TakeCovered());
  }
}

std::vector<PickHit> PickScene(Frame* root, const Projection& projection, float x, float y) {
  Lighting lighting;
  std::vector<Instance> instances;
  CollectScene(root, projection, lighting, instances);
  Scratch scratch;
  std::vector<PickHit> hits;
  for (const Instance& in : instances) {
    PickSink sink(x, y);
    Emit(in, lighting, projection, nullptr, scratch, sink);
    if (sink.hit) hits.push_back({in.visual, PathTo(in.frame), sink.depth});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PickHit& a, const PickHit& b) { return a.depth < b.depth; });
  return hits;
}

}  // namespace rm
