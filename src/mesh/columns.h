// Whole-column helpers shared by the panel writers and the filler passes, and the row
// interpolation. Each writes rows 0..n of one column of the host's grid and nothing else;
// points are copied whole, so every bit (negative zeros, NaN payloads) is kept.
#pragma once

#include "mesh/grid.h"

// Rows first..last of column `col` := p (nothing when last < first).
inline void ColumnFill(SurfaceGrid* grid, int32_t col, const Dbl3D& p, int32_t first, int32_t last) {
  for (int32_t r = first; r <= last; ++r) *GridPoint(grid, r, col) = p;
}

// Columns top down to top - count + 1 := copies of column `from`, each over rows 0 to
// Rows - 1, Rows read again for each column (nothing when count < 1).
inline void ColumnRunCopy(SurfaceGrid* grid, int32_t from, int32_t top, int32_t count) {
  for (int32_t col = top; col > top - count; --col) {
    const int32_t n = GridLastRow(grid);
    for (int32_t r = 0; r <= n; ++r) *GridPoint(grid, r, col) = *GridPoint(grid, r, from);
  }
}

// One sample of an interpolation, ((n - i) * a + i * b) / n, from its weights n - i and i, its
// ends a and b and its divisor n, each exact in the x87 extended format: both products, the
// sum and the true division are formed there and rounded once, to a double, on return.
inline double RowLerp(long double wa, long double a, long double wb, long double b, long double n) {
  return static_cast<double>((wa * a + wb * b) / n);
}
