// RegLoad: the seven settings, their defaults, and the reset on every run.
#include "entry/settings.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Widens char by char with no UTF-8 decoding, so paths must be ASCII.
std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Checks the global Setup that RegLoad fills. EXPECT rather than ASSERT lets one run report every
// field that differs.
void ExpectSettings(int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t level, bool crystallized,
                    int32_t size) {
  EXPECT_EQ(Setup.Wexal0Count, w0);
  EXPECT_EQ(Setup.Wexal1Count, w1);
  EXPECT_EQ(Setup.Wexal2Count, w2);
  EXPECT_EQ(Setup.Wexal3Count, w3);
  EXPECT_EQ(Setup.Level, level);
  EXPECT_EQ(Setup.Crystallized, crystallized);
  EXPECT_EQ(Setup.Size, size);
}

TEST(RegLoad, ReadsTheSevenKeysUnchecked) {
  TempDir dir;
  // Section and key names match in any case, $10 is read as hexadecimal 16, and a nonzero -1 makes
  // Crystallized true.
  RegLoad(Utf16(dir.Write("all.ini",
                          "[setup]\nwexal0count=-2\nWexal1Count=$10\nWEXAL2COUNT=3\nWexal3Count=2147483647\n"
                          "Level=40\nCrystallized=-1\nSize=7\n")));
  ExpectSettings(-2, 16, 3, 2147483647, 40, true, 7);
}

TEST(RegLoad, EveryRunStartsFromTheDefaults) {
  TempDir dir;
  RegLoad(Utf16(dir.Write("first.ini", "[Setup]\nWexal0Count=1\nLevel=3\nCrystallized=1\nSize=0\n")));
  ExpectSettings(1, 0, 0, 0, 3, true, 0);
  RegLoad(Utf16(dir.Write("second.ini", "[Setup]\nWexal2Count=3\n")));
  ExpectSettings(0, 0, 3, 0, 2, false, 1);
  // Wexal2Count must fall from 3 back to 0 even though no file can be read.
  RegLoad(Utf16(dir.path() + "/missing.ini"));
  ExpectSettings(0, 0, 0, 0, 2, false, 1);
  RegLoad(u"");
  ExpectSettings(0, 0, 0, 0, 2, false, 1);
}

TEST(RegLoad, AMalformedValueGivesThatKeysDefault) {
  TempDir dir;
  // The first Level precedes any section and the second has trailing text, so neither 3 replaces
  // the default 2.
  RegLoad(Utf16(dir.Write("bad.ini", "Level=3\n[Setup]\nLevel=3 ; finer\nSize=true\nCrystallized=yes\n")));
  ExpectSettings(0, 0, 0, 0, 2, false, 1);
}

}  // namespace
