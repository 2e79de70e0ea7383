// The lattice layout: places the configured box shapes (Setup's four counts, kinds 0, 1, 2
// then plates) in lattice cells of unit u = 1/16 and in the grid's columns from the cursor
// downward. Writes only through the box builders; keeps nothing between runs.
#pragma once

#include "mesh/grid.h"

// 2 to the power n by doubling in wrapping 32-bit arithmetic: 1 for n <= 0, 2^n for n of 1
// to 30, -2147483648 for 31, 0 from 32.
int32_t Ln2(int32_t n);

// Places the box shapes, the first at column `cursor` (at most 256), each next one a column
// step below the previous one's last K4, as long as each fits in columns 0..cursor; the
// first one that does not fit ends the layout, and none is placed when s < 1. Returns the
// highest column that no panel took.
int32_t LayoutPlace(SurfaceGrid* grid, int32_t s, bool crystallized, int32_t cursor);
