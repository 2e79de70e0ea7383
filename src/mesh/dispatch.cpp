/*
 * Routes a single-sided face by its corners' Y and its look, a double-sided one by look alone;
 * corners at Y 0 and 0.5 take the Y form, equal Y the X form.
 */
#include "mesh/dispatch.h"

#include "mesh/panels.h"

int32_t PanelMake(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2, bool crystallized) {
  // Ordered (signalling) comparisons: a NaN gives neither and raises invalid-operation.
  const bool yForm = C1.Y < C2.Y || C1.Y > C2.Y;
  if (crystallized) return yForm ? CZPanelMakeY(grid, s, c, C1, C2) : CZPanelMakeX(grid, s, c, C1, C2);
  return yForm ? PanelMakeY(grid, s, c, C1, C2) : PanelMakeX(grid, s, c, C1, C2);
}

int32_t Panel2Make(SurfaceGrid* grid, int32_t s, int32_t c, Dbl3D C1, Dbl3D C2, bool crystallized) {
  return crystallized ? CZPanel2MakeX(grid, s, c, C1, C2) : Panel2MakeX(grid, s, c, C1, C2);
}
