/*
 * Fills the columns below each of a panel's four key columns once a writer has set them, so that a
 * step above 1 leaves no stale columns inside the block; the key columns are only read.
 */
#include "mesh/filler.h"

#include "mesh/columns.h"

void PanelMakeLevel(SurfaceGrid* grid, int32_t s, int32_t c) {
  const int32_t k2 = c - s;
  const int32_t k3 = c - 2 * s;
  const int32_t k4 = c - 3 * s;
  ColumnRunCopy(grid, c, c - 1, s - 1);
  const long double ls = s;
  for (int32_t j = 1; j < s; ++j) {
    const long double wa = s - j;
    const long double wb = j;
    const int32_t n = GridLastRow(grid);
    for (int32_t r = 0; r <= n; ++r) {
      const Dbl3D* a = GridPoint(grid, r, k2);
      const Dbl3D* b = GridPoint(grid, r, k3);
      // With s = 4 and c = 256, j = 1 writes column 251 as (3 * K2 + K3) / 4.
      Dbl3D* out = GridPoint(grid, r, k2 - j);
      out->X = RowLerp(wa, a->X, wb, b->X, ls);
      out->Y = RowLerp(wa, a->Y, wb, b->Y, ls);
      out->Z = RowLerp(wa, a->Z, wb, b->Z, ls);
    }
  }
  ColumnRunCopy(grid, k4, k3 - 1, s - 1);  // K4, not K3: the strip has no area either way
  // With K4 at column 0 the run would step into negative columns.
  if (k4 - 1 >= 0) ColumnRunCopy(grid, k4, k4 - 1, s - 1);
}

void CZPanelMakeLevel(SurfaceGrid* grid, int32_t s, int32_t c) {
  const int32_t k2 = c - s;
  const int32_t k3 = c - 2 * s;
  const int32_t k4 = c - 3 * s;
  ColumnRunCopy(grid, c, c - 1, s - 1);
  ColumnRunCopy(grid, k2, k2 - 1, s - 1);
  ColumnRunCopy(grid, k3, k3 - 1, s - 1);
  if (k4 - 1 >= 0) ColumnRunCopy(grid, k4, k4 - 1, s - 1);
}
