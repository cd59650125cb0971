#include "models.h"

#include <cmath>

namespace datagen {
namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kOrigin{0, 0, 0};

// A plain coloured material. Under the game's full ambient light a model shows its colour
// as it is and the key light brightens it, so colours stay below full strength to keep their hue.
Material Coloured(float red, float green, float blue) {
  Material m;
  m.red = red;
  m.green = green;
  m.blue = blue;
  m.specular = {1, 1, 1};
  return m;
}

// A double pyramid with `sides` corners round the y axis at radius r, apexes at +-height.
Mesh DoublePyramid(int sides, float radius, float height, float turn) {
  Mesh mesh;
  const Vec3 top{0, height, 0}, bottom{0, -height, 0};
  for (int i = 0; i < sides; ++i) {
    const float a0 = turn + 2 * kPi * float(i) / float(sides),
                a1 = turn + 2 * kPi * float(i + 1) / float(sides);
    const Vec3 p0{radius * std::sin(a0), 0, radius * std::cos(a0)};
    const Vec3 p1{radius * std::sin(a1), 0, radius * std::cos(a1)};
    mesh.AddTriangle(top, p0, p1, kOrigin);
    mesh.AddTriangle(bottom, p0, p1, kOrigin);
  }
  return mesh;
}

}  // namespace

Mesh BuildShip() {
  Mesh ship;
  ship.material = Coloured(0.4f, 1.0f, 0.75f);  // drawn as green lines, like a vector display

  // Fuselage: a nose cone onto a diamond section at the cockpit, tapering to the tail,
  // which ends in a smaller diamond nozzle.
  const Vec3 core{0, 0, -0.02f};
  const Vec3 nose{0, 0, 0.22f};
  const Vec3 cockpit[4] = {
      {0, 0.06f, 0.03f}, {0.045f, 0.005f, 0.03f}, {0, -0.035f, 0.03f}, {-0.045f, 0.005f, 0.03f}};
  const Vec3 tail[4] = {
      {0, 0.035f, -0.17f}, {0.055f, 0, -0.17f}, {0, -0.03f, -0.17f}, {-0.055f, 0, -0.17f}};
  Vec3 nozzle[4];
  for (int i = 0; i < 4; ++i) nozzle[i] = {tail[i].x * 0.55f, tail[i].y * 0.55f, -0.2f};
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    ship.AddTriangle(nose, cockpit[i], cockpit[next], core);
    ship.AddQuad(cockpit[i], cockpit[next], tail[next], tail[i], core);
    ship.AddQuad(tail[i], tail[next], nozzle[next], nozzle[i], core);
  }
  ship.AddQuad(nozzle[0], nozzle[1], nozzle[2], nozzle[3], core);

  for (float side : {-1.0f, 1.0f}) {
    // Swept wing with a raised root and drooping tips, so it shows a wedge from behind.
    const Vec3 root_front{side * 0.04f, 0, 0.08f}, root_back{side * 0.055f, 0, -0.15f};
    const Vec3 ridge{side * 0.048f, 0.024f, -0.05f};
    const Vec3 tip_front{side * 0.2f, -0.045f, -0.1f}, tip_back{side * 0.2f, -0.045f, -0.16f};
    const Vec3 wing_core{side * 0.1f, -0.01f, -0.08f};
    ship.AddTriangle(root_front, ridge, tip_front, wing_core);
    ship.AddTriangle(ridge, tip_back, tip_front, wing_core);
    ship.AddTriangle(ridge, root_back, tip_back, wing_core);
    ship.AddQuad(root_front, tip_front, tip_back, root_back, wing_core);
    // Tail fin canted outward.
    ship.AddTwoSided({side * 0.03f, 0.03f, -0.06f}, {side * 0.085f, 0.12f, -0.18f},
                     {side * 0.045f, 0.03f, -0.17f});
  }
  return ship;
}

Mesh BuildShot() {
  // Four-sided double pyramid lying along z: 0.2 long, 0.05 thick.
  Mesh shot;
  const Vec3 front{0, 0, 0.1f}, back{0, 0, -0.1f};
  const Vec3 ring[4] = {
      {0.025f, 0, 0.02f}, {0, 0.025f, 0.02f}, {-0.025f, 0, 0.02f}, {0, -0.025f, 0.02f}};
  for (int i = 0; i < 4; ++i) {
    shot.AddTriangle(front, ring[i], ring[(i + 1) % 4], {0, 0, 0.02f});
    shot.AddTriangle(back, ring[i], ring[(i + 1) % 4], {0, 0, 0.02f});
  }
  shot.material = Coloured(0.35f, 0.8f, 1.0f);
  return shot;
}

Mesh BuildEnemy() {
  // Corners point to the sides, so seen from the front it is a diamond 0.4 across.
  Mesh enemy = DoublePyramid(6, 0.2f, 0.2f, kPi / 6);
  enemy.material.specular = {0.8f, 0.8f, 0.8f};
  enemy.material.power = 12;
  return enemy;
}

Mesh BuildBullet() {
  Mesh bullet = DoublePyramid(4, 0.05f, 0.05f, kPi / 4);
  bullet.material = Coloured(1.0f, 1.0f, 1.0f);  // the texture's own colours
  return bullet;
}

Mesh BuildStar() {
  // Seen along z, the four corners of this tetrahedron make a diamond 0.24 across.
  Mesh star;
  const Vec3 corners[4] = {
      {-0.12f, 0, 0.03f}, {0.12f, 0, 0.03f}, {0, 0.12f, -0.03f}, {0, -0.12f, -0.03f}};
  for (int skip = 0; skip < 4; ++skip) {
    Vec3 face[3];
    int n = 0;
    for (int i = 0; i < 4; ++i)
      if (i != skip) face[n++] = corners[i];
    star.AddTriangle(face[0], face[1], face[2], kOrigin);
  }
  star.material = Coloured(0.9f, 0.9f, 1.0f);
  return star;
}

}  // namespace datagen
