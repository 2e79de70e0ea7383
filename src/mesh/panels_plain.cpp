// The plain writers: edges sampled evenly over the rows.
#include "mesh/columns.h"
#include "mesh/filler.h"
#include "mesh/panels.h"

namespace {
// The divisor of a row interpolation over `steps` rows; with none, the formula at i = 0
// (the start side) stands for every row instead of a division by zero.
int32_t StepsOrOne(int32_t steps) { return steps > 0 ? steps : 1; }
}  // namespace

int32_t PanelMakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  const long double d = StepsOrOne(n);
  const long double y1 = C1.Y, y2 = C2.Y, z1 = C1.Z, z2 = C2.Z;
  ColumnFill(grid, c, C1, 0, n);
  long double li = 0;  // i, counted in the extended format (exact), to spare a conversion a row
  for (int32_t i = 0; i <= n; ++i, li += 1) {
    Dbl3D* k2 = GridPoint(grid, i, c - s);
    k2->X = C1.X;
    k2->Y = RowLerp(d - li, y1, li, y2, d);
    k2->Z = RowLerp(d - li, z1, li, z2, d);
    *GridPoint(grid, i, c - 2 * s) = {C2.X, k2->Y, k2->Z};
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t PanelMakeY(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  const long double d = StepsOrOne(n);
  const long double x1 = C1.X, x2 = C2.X, z1 = C1.Z, z2 = C2.Z;
  ColumnFill(grid, c, C1, 0, n);
  long double li = 0;
  for (int32_t i = 0; i <= n; ++i, li += 1) {
    Dbl3D* k2 = GridPoint(grid, i, c - s);
    k2->X = RowLerp(d - li, x1, li, x2, d);
    k2->Y = C1.Y;
    k2->Z = RowLerp(d - li, z1, li, z2, d);
    *GridPoint(grid, i, c - 2 * s) = {k2->X, C2.Y, k2->Z};
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t Panel2MakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  const int32_t h = n >= 0 ? n / 2 : -1;  // the turning row; with no rows every range is empty
  const long double d = StepsOrOne(h);
  const long double y1 = C1.Y, y2 = C2.Y, z1 = C1.Z, z2 = C2.Z;
  const int32_t k2 = c - s;
  const int32_t k3 = c - 2 * s;
  ColumnFill(grid, c, C1, 0, n);
  long double li = 0;
  for (int32_t i = 0; i <= h; ++i, li += 1) {
    Dbl3D* out = GridPoint(grid, i, k2);
    out->X = C1.X;
    out->Y = RowLerp(d - li, y1, li, y2, d);
    out->Z = RowLerp(d - li, z1, li, z2, d);
    *GridPoint(grid, i, k3) = {C2.X, out->Y, out->Z};
  }
  for (int32_t r = h + 1; r <= n; ++r) {  // the way back repeats the way out
    *GridPoint(grid, r, k2) = *GridPoint(grid, n - r, k2);
    *GridPoint(grid, r, k3) = *GridPoint(grid, n - r, k3);
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}
