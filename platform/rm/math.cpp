#include "platform/rm/math.h"

namespace rm {

Matrix operator*(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
  return r;
}

Matrix Translation(Vector offset) {
  Matrix r;
  r.SetRow(3, offset);
  return r;
}

// Rodrigues' formula in row-vector form: a positive angle turns y toward z
// about x, z toward x about y and x toward y about z.
Matrix Rotation(Vector axis, float radians) {
  Vector a = Normalize(axis);
  Matrix r;
  if (Dot(a, a) == 0) return r;
  float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  r.m[0][0] = t * a.x * a.x + c;
  r.m[0][1] = t * a.x * a.y + s * a.z;
  r.m[0][2] = t * a.x * a.z - s * a.y;
  r.m[1][0] = t * a.x * a.y - s * a.z;
  r.m[1][1] = t * a.y * a.y + c;
  r.m[1][2] = t * a.y * a.z + s * a.x;
  r.m[2][0] = t * a.x * a.z + s * a.y;
  r.m[2][1] = t * a.y * a.z - s * a.x;
  r.m[2][2] = t * a.z * a.z + c;
  return r;
}

Matrix InverseRigid(const Matrix& m) {
  Matrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  Vector t = TransformVector(m.Row(3), r);
  r.SetRow(3, t * -1.0f);
  return r;
}

}  // namespace rm
