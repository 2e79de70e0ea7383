#include "mesh/layout.h"

#include "entry/settings.h"
#include "mesh/boxes.h"

int32_t Ln2(int32_t n) {
  uint32_t result = 1;
  for (int32_t k = 0; k < n && result != 0; ++k) result += result;  // past 0 it stays 0
  return static_cast<int32_t>(result);
}

int32_t LayoutPlace(SurfaceGrid* grid, int32_t s, bool crystallized, int32_t cursor) {
  const double u = 0.0625;
  const double start = -u * 15;
  const double rowEnd = 1 - 4 * u;  // a cell beyond it would reach past X = 1
  Dbl3D P = {start, start, start};
  Dbl3D Q = {4 * u + P.X, 4 * u + P.Y, 8 * u + P.Z};

  using Builder = int32_t (*)(SurfaceGrid*, int32_t, int32_t, Dbl3D, Dbl3D, bool);
  const struct {
    int32_t count;
    Builder make;
  } boxes[3] = {{Setup.Wexal0Count, Box0Make}, {Setup.Wexal1Count, Box1Make}, {Setup.Wexal2Count, Box2Make}};
  for (const auto& kind : boxes) {
    for (int32_t b = 0; b < kind.count; ++b) {
      cursor = kind.make(grid, s, cursor, P, Q, crystallized) - s;
      P.X = 5 * u + P.X;
      if (!(P.X <= rowEnd)) {
        P.X = start;
        P.Z = 9 * u + P.Z;
        Q.Z = 8 * u + P.Z;
      }
      Q.X = 4 * u + P.X;
    }
  }

  Q.Z = P.Z;  // plates are flat
  const int32_t plates = Setup.Wexal3Count;
  for (int32_t t = 0; t < plates; ++t) {
    cursor = Box3Make(grid, s, cursor, P, Q, crystallized) - s;
    P.X = 5 * u + P.X;
    if (!(P.X <= rowEnd)) {
      P.X = start;
      P.Z = (t < 5 ? 9 * u : 1 * u) + P.Z;  // the first new row reaches the next box row
      Q.Z = P.Z;
    }
    Q.X = 4 * u + P.X;
  }
  return cursor;
}
