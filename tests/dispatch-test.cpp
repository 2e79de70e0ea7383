// The panel dispatch: which writer a face goes to, shown by comparing its bytes with what
// that writer writes for the same call.
#include "mesh/dispatch.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "mesh/panels.h"
#include "support/grid_fixture.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// True when PanelMake (or Panel2Make, `twoSided`) writes the same bytes and returns the same
// column as `expected` for the call.
::testing::AssertionResult DispatchesTo(PanelWriter expected, Dbl3D C1, Dbl3D C2, bool crystallized,
                                        bool twoSided = false) {
  GridFixture got, want;
  got.SetHeader(5, 257);
  want.SetHeader(5, 257);
  const int32_t result = twoSided ? Panel2Make(got.grid(), 2, 200, C1, C2, crystallized)
                                  : PanelMake(got.grid(), 2, 200, C1, C2, crystallized);
  if (result != expected(want.grid(), 2, 200, C1, C2)) return ::testing::AssertionFailure() << "result " << result;
  if (got.bytes() != want.bytes()) return ::testing::AssertionFailure() << "other bytes than the writer's";
  return ::testing::AssertionSuccess();
}

struct FormCase {
  double y1, y2;
  bool yForm;
};

class PanelMakeForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(PanelMakeForm, FollowsTheExactComparisonOfY) {
  const FormCase& k = GetParam();
  // Corners whose X and Z differ, so that the X and Y forms write different points.
  const Dbl3D C1 = {0.25, k.y1, 0.5}, C2 = {0.75, k.y2, 1.5};
  EXPECT_TRUE(DispatchesTo(k.yForm ? PanelMakeY : PanelMakeX, C1, C2, false));
  EXPECT_TRUE(DispatchesTo(k.yForm ? CZPanelMakeY : CZPanelMakeX, C1, C2, true));
}

INSTANTIATE_TEST_SUITE_P(Comparisons, PanelMakeForm, ::testing::Values(
    FormCase{-0.9375, -0.9375, false},
    FormCase{-0.9375, -0.6875, true},
    FormCase{-0.6875, -0.9375, true},
    FormCase{0.0, -0.0, false},
    FormCase{0.1, std::nextafter(0.1, 1.0), true},
    FormCase{kInf, kInf, false},
    FormCase{kInf, -kInf, true},
    FormCase{5e-324, 0.0, true},  // a denormal is a value like any other
    FormCase{kNaN, 0.5, false},
    FormCase{0.5, kNaN, false},
    FormCase{kNaN, kNaN, false}));

TEST(PanelMake, ANaNInYRaisesInvalidOperationAndTakesTheXForm) {
  for (const auto& [y1, y2] : {std::pair{kNaN, 0.5}, std::pair{0.5, kNaN}}) {
    GridFixture f;
    f.SetHeader(5, 257);
    std::feclearexcept(FE_ALL_EXCEPT);
    PanelMake(f.grid(), 1, 10, {0, y1, 0}, {1, y2, 1}, false);
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  }
}

TEST(PanelMake, OnlyYDecidesTheForm) {
  EXPECT_TRUE(DispatchesTo(PanelMakeX, {1, 2, 3}, {1, 2, 3}, false));  // equal corners
  EXPECT_TRUE(DispatchesTo(PanelMakeY, {1, 2, 3}, {1, 4, 3}, false));  // shared X and Z
}

TEST(Panel2Make, PicksByTheLookAloneAndComparesNothing) {
  const Dbl3D C1 = {kNaN, 0.25, -kInf}, C2 = {0.5, kNaN, 0.75};
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(DispatchesTo(Panel2MakeX, C1, C2, false, true));
  EXPECT_TRUE(DispatchesTo(CZPanel2MakeX, C1, C2, true, true));
  EXPECT_TRUE(DispatchesTo(Panel2MakeX, {0, 0, 0}, {1, 1, 0}, false, true));
  GridFixture f;
  f.SetHeader(5, 257);
  std::feclearexcept(FE_ALL_EXCEPT);
  Panel2Make(f.grid(), 1, 10, C1, C2, true);
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
}

}  // namespace
