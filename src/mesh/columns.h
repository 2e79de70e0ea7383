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

// ((n - i) * a + i * b) / n with the conversions, both products, the sum and the true
// division in the x87 extended format, rounded once to a double on return. 0 <= i <= n, n > 0.
inline double RowLerp(double a, double b, int32_t i, int32_t n) {
  const long double first = static_cast<long double>(n - i) * static_cast<long double>(a);
  const long double second = static_cast<long double>(i) * static_cast<long double>(b);
  return static_cast<double>((first + second) / static_cast<long double>(n));
}
