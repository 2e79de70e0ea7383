#include "mesh/layout.h"

#include "entry/settings.h"
#include "mesh/boxes.h"

namespace {

// True when a box shape of `faces` panels started at column `top` with step s lies in
// columns 0..top: its lowest column is 0 or more, or its last K4 is column 0 (nothing is then
// written below it). Formed in 64 bits, so that no step or count can overflow.
bool BoxFits(int32_t top, int32_t s, int32_t faces) {
  if (s < 1 || top < 0) return false;
  const int64_t lastKey = int64_t{top} - 4 * int64_t{s} * faces + s;
  return lastKey - s + 1 >= 0 || lastKey == 0;
}

}  // namespace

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

  const struct {
    int32_t count;
    BoxBuilder make;
    int32_t faces;
  } boxes[3] = {{Setup.Wexal0Count, Box0Make, 6}, {Setup.Wexal1Count, Box1Make, 5}, {Setup.Wexal2Count, Box2Make, 4}};
  for (const auto& kind : boxes) {
    for (int32_t b = 0; b < kind.count; ++b) {
      if (!BoxFits(cursor, s, kind.faces)) return cursor;  // this one and all later ones are left out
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
    if (!BoxFits(cursor, s, 1)) return cursor;
    cursor = Box3Make(grid, s, cursor, P, Q, crystallized) - s;
    P.X = 5 * u + P.X;
    if (!(P.X <= rowEnd)) {
      P.X = start;
      // A row begun before the sixth plate rises to the next row of boxes; later rows of
      // plates lie 1u apart.
      P.Z = (t < 5 ? 9 * u : 1 * u) + P.Z;
      Q.Z = P.Z;
    }
    Q.X = 4 * u + P.X;
  }
  return cursor;
}
