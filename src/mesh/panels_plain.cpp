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
  const int32_t d = StepsOrOne(n);
  ColumnFill(grid, c, C1, 0, n);
  for (int32_t i = 0; i <= n; ++i) {
    const double y = RowLerp(C1.Y, C2.Y, i, d);
    const double z = RowLerp(C1.Z, C2.Z, i, d);
    *GridPoint(grid, i, c - s) = {C1.X, y, z};
    *GridPoint(grid, i, c - 2 * s) = {C2.X, y, z};
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t PanelMakeY(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  const int32_t d = StepsOrOne(n);
  ColumnFill(grid, c, C1, 0, n);
  for (int32_t i = 0; i <= n; ++i) {
    const double x = RowLerp(C1.X, C2.X, i, d);
    const double z = RowLerp(C1.Z, C2.Z, i, d);
    *GridPoint(grid, i, c - s) = {x, C1.Y, z};
    *GridPoint(grid, i, c - 2 * s) = {x, C2.Y, z};
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}

int32_t Panel2MakeX(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2) {
  const int32_t n = GridLastRow(grid);
  const int32_t h = n >= 0 ? n / 2 : -1;  // the turning row; with no rows every range is empty
  const int32_t d = StepsOrOne(h);
  const int32_t k2 = c - s;
  const int32_t k3 = c - 2 * s;
  ColumnFill(grid, c, C1, 0, n);
  for (int32_t i = 0; i <= h; ++i) {
    const double y = RowLerp(C1.Y, C2.Y, i, d);
    const double z = RowLerp(C1.Z, C2.Z, i, d);
    *GridPoint(grid, i, k2) = {C1.X, y, z};
    *GridPoint(grid, i, k3) = {C2.X, y, z};
  }
  for (int32_t r = h + 1; r <= n; ++r) {  // the way back repeats the way out
    *GridPoint(grid, r, k2) = *GridPoint(grid, n - r, k2);
    *GridPoint(grid, r, k3) = *GridPoint(grid, n - r, k3);
  }
  ColumnFill(grid, c - 3 * s, C2, 0, n);
  if (s > 1) PanelMakeLevel(grid, s, c);
  return c - 3 * s;
}
