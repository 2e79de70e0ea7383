#include "mesh/boxes.h"

#include "mesh/dispatch.h"

namespace {

// Faces 1 to `faces` of the closed box, each starting one column step below the previous
// face's K4; every normal points out of the box (-Y, +X, +Y, -X, -Z, +Z).
int32_t BoxFacesMake(SurfaceGrid* grid, int32_t s, int32_t c, const Dbl3D& P, const Dbl3D& Q,
                     bool crystallized, int faces) {
  const Dbl3D corners[6][2] = {
      {{P.X, P.Y, P.Z}, {Q.X, P.Y, Q.Z}},  // low-Y side
      {{Q.X, P.Y, P.Z}, {Q.X, Q.Y, Q.Z}},  // high-X side
      {{Q.X, Q.Y, P.Z}, {P.X, Q.Y, Q.Z}},  // high-Y side
      {{P.X, Q.Y, P.Z}, {P.X, P.Y, Q.Z}},  // low-X side
      {{Q.X, Q.Y, P.Z}, {P.X, P.Y, P.Z}},  // low-Z end
      {{P.X, Q.Y, Q.Z}, {Q.X, P.Y, Q.Z}},  // high-Z end
  };
  int32_t k4 = PanelMake(grid, s, c, corners[0][0], corners[0][1], crystallized);
  for (int f = 1; f < faces; ++f) k4 = PanelMake(grid, s, k4 - s, corners[f][0], corners[f][1], crystallized);
  return k4;
}

}  // namespace

int32_t Box0Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized) {
  return BoxFacesMake(grid, s, c, P, Q, crystallized, 6);
}

int32_t Box1Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized) {
  return BoxFacesMake(grid, s, c, P, Q, crystallized, 5);
}

int32_t Box2Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized) {
  return BoxFacesMake(grid, s, c, P, Q, crystallized, 4);
}

int32_t Box3Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D P, Dbl3D Q, bool crystallized) {
  return Panel2Make(grid, s, c, P, Q, crystallized);
}
