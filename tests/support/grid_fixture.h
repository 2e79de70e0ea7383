// A host's SurfaceGrid record in a buffer whose bytes all start as a sentinel pattern, so a
// test sees exactly which bytes a routine wrote; and bit-exact point comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mesh/grid.h"

inline uint8_t SentinelByte(size_t offset) { return static_cast<uint8_t>(0x5A + offset * 37); }

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline std::string PointText(const Dbl3D& p) {
  char text[160];
  uint64_t bits[3];
  std::memcpy(bits, &p, sizeof bits);
  std::snprintf(text, sizeof text, "(%.17g, %.17g, %.17g) [%016llx %016llx %016llx]", p.X, p.Y,
                p.Z, static_cast<unsigned long long>(bits[0]),
                static_cast<unsigned long long>(bits[1]), static_cast<unsigned long long>(bits[2]));
  return text;
}

// Bit-for-bit equality of a point, negative zeros and NaN payloads included.
inline ::testing::AssertionResult PointIs(const Dbl3D& actual, const Dbl3D& expected) {
  if (std::memcmp(&actual, &expected, sizeof actual) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "point is " << PointText(actual) << ", expected " << PointText(expected);
}

class GridFixture {
 public:
  // A record with storage for `rowsStored` rows of 257 points; Rows and Cols as given.
  explicit GridFixture(int32_t rowsStored = kBuiltInRowsMax)
      : bytes_(offsetof(SurfaceGrid, Points) + static_cast<size_t>(rowsStored) * 6168) {
    for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = SentinelByte(i);
    baseline_ = bytes_;
  }

  SurfaceGrid* grid() { return reinterpret_cast<SurfaceGrid*>(bytes_.data()); }
  int32_t rowsStored() const {
    return static_cast<int32_t>((bytes_.size() - offsetof(SurfaceGrid, Points)) / 6168);
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // The host's own Rows and Cols, part of what the host left in the record.
  void SetHeader(int32_t rows, int32_t cols) {
    grid()->Rows = rows;
    grid()->Cols = cols;
    std::memcpy(baseline_.data() + 4, bytes_.data() + 4, 8);
  }
  Dbl3D& At(int32_t r, int32_t c) { return *GridPoint(grid(), r, c); }

  // Every byte is as the host left it (the sentinel, or the header SetHeader wrote) except
  // the header fields in `header` (byte offsets 0, 4 and 8 stand for GridType, Rows and
  // Cols) and the points for which `written(r, c)` is true.
  ::testing::AssertionResult UntouchedExcept(std::vector<size_t> header,
                                             const std::function<bool(int32_t, int32_t)>& written) const {
    const size_t points = offsetof(SurfaceGrid, Points);
    for (size_t i = 0; i < points; ++i) {
      const size_t field = i == 0 ? 0 : (i >= 4 && i < 8) ? 4 : (i >= 8 && i < 12) ? 8 : 1;
      bool allowed = false;
      for (size_t h : header) allowed = allowed || (field == h && field != 1);
      if (!allowed && bytes_[i] != baseline_[i])
        return ::testing::AssertionFailure() << "header byte " << i << " was written";
    }
    for (size_t i = points; i < bytes_.size(); ++i) {
      const int32_t r = static_cast<int32_t>((i - points) / 6168);
      const int32_t c = static_cast<int32_t>((i - points) % 6168 / 24);
      if (!written(r, c) && bytes_[i] != baseline_[i])
        return ::testing::AssertionFailure() << "point (" << r << ", " << c << ") was written";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> baseline_;
};
