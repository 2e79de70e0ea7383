// The box builders: one box shape in the lattice cell from P (low corner) to Q (high
// corner), its faces written one after another from column c downward through the dispatch.
// Corners are made of P's and Q's coordinates, copied; nothing is computed or tested.
// Each returns the K4 column of its last face: c - 23s, c - 19s, c - 15s, c - 3s.
#pragma once

#include "mesh/grid.h"

// The call every box builder takes.
using BoxBuilder = int32_t (*)(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized);

// Closed box: the low-Y, high-X, high-Y and low-X sides, the low-Z and the high-Z ends.
int32_t Box0Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized);

// The closed box without its high-Z end.
int32_t Box1Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized);

// The four sides only.
int32_t Box2Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized);

// The plate: one double-sided face from P to Q.
int32_t Box3Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized);
