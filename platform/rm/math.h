// Vectors and 4 x 4 transforms of the scene graph: left-handed axes (x right,
// y up, z into the screen), row vectors, so a point p becomes p * M and the
// transform of a child is its local transform times the parent's.
#pragma once
#include <cmath>

namespace rm {

struct Vector {
  float x = 0, y = 0, z = 0;
};

inline Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator*(Vector a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector Cross(Vector a, Vector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; the zero vector stays zero.
inline Vector Normalize(Vector a) {
  float length = Length(a);
  return length > 0 ? a * (1.0f / length) : Vector{};
}

struct Matrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  Vector Row(int r) const { return {m[r][0], m[r][1], m[r][2]}; }
  void SetRow(int r, Vector v) { m[r][0] = v.x, m[r][1] = v.y, m[r][2] = v.z; }
};

Matrix operator*(const Matrix& a, const Matrix& b);

// p * m with w = 1 (inline: the renderer runs it for every vertex).
inline Vector TransformPoint(Vector p, const Matrix& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// v * m without the translation.
inline Vector TransformVector(Vector v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

Matrix Translation(Vector offset);
Matrix Rotation(Vector axis, float radians);  // about a unit or zero axis; zero gives identity
Matrix InverseRigid(const Matrix& m);         // inverse of a rotation plus translation

}  // namespace rm
