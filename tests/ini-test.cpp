// The settings reader: integer and boolean syntax, the format rules, the four encodings,
// opening files, and what it allocates.
#include "runtime/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "runtime/error.h"
#include "runtime/utf16.h"
#include "support/temp_dir.h"

using namespace std::string_literals;

#include "support/counting_new.h"

namespace {

constexpr int32_t kDefault = -777;  // a fallback that no row of the tables reads

// Passes the size along with the data, so NUL bytes inside `bytes` reach the loader. Several
// callers hand in a temporary and read from the result afterwards, so the IniFile must not depend
// on `bytes` once the call returns.
IniFile Load(const std::string& bytes) {
  return IniLoad(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The ASCII units of `span`, each unit above 0x7F as '?'.
std::string Text(const IniFile& ini, IniSpan span) {
  std::string text;
  for (size_t i = span.Begin; i < span.End; ++i) {
    const uint32_t unit = IniUnit(ini, i);
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

// `text` as UTF-16 bytes, little- or big-endian, after its byte-order mark.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Works unit by unit, so a surrogate pair is written as two units, high surrogate first, in both
  // orders. U+0A31 becomes 31 0A in little-endian order and 0A 31 in big-endian order.
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// IniOpen takes its path as UTF-16, while TempDir and the file system calls here use UTF-8.
std::u16string Utf16(const std::string& utf8) { return Utf16FromUtf8(utf8); }

// Binary mode keeps the bytes as stored, for an exact comparison. A file that cannot be opened
// gives the empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Integer and boolean syntax ----

struct IntegerCase {
  const char* Value;  // the text after "Key="
  bool Valid;
  int32_t Expected;  // when Valid
};

// Decimal values must fit a signed 32-bit integer, while hexadecimal ones may fill all 32 bits and
// are then taken as two's complement: $FFFFFFFF reads as -1, and the sign in front negates that to
// 1. What counts in hexadecimal is the significant digits, so $0000000001 is valid and $FFFFFFFFF
// is not.
TEST(IniReadInteger, SyntaxTable) {
  const IntegerCase cases[] = {
      // The documented table of values, row by row.
      {"12", true, 12},
      {"  12 \t", true, 12},
      {"\t12\t", true, 12},
      {"+7", true, 7},
      {"-3", true, -3},
      {"007", true, 7},
      {"-0", true, 0},
      {"$1F", true, 31},
      {"0x1f", true, 31},
      {"0X1F", true, 31},
      {"x1F", true, 31},
      {"X1f", true, 31},
      {"-$1F", true, -31},
      {"-0x1f", true, -31},
      {"-x1F", true, -31},
      {"$7FFFFFFF", true, 2147483647},
      {"$FFFFFFFF", true, -1},
      {"-$FFFFFFFF", true, 1},
      {"$0000000001", true, 1},
      {"$FFFFFFFFF", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"4294967295", false, 0},
      {"-2147483649", false, 0},
      {"12abc", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"1 000", false, 0},
      {"3 ; three", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"x", false, 0},
      {"0x", false, 0},
      {"+-3", false, 0},
      {"--3", false, 0},
      {"- 3", false, 0},
      {"$-1", false, 0},
      // Around the edges of the table.
      {"0", true, 0},
      {"$0", true, 0},
      {"+$1F", true, 31},
      {"$80000000", true, INT32_MIN},
      {"-$80000000", true, INT32_MIN},
      {"-$7FFFFFFF", true, -2147483647},
      {"0x000000000000000000000012345678", true, 0x12345678},
      {"$123456789", false, 0},
      {"-$FFFFFFFFF", false, 0},
      {"000000000000000000000000000000000000002147483647", true, 2147483647},
      {"-00000000000000000000000000000000000002147483648", true, INT32_MIN},
      {"99999999999999999999999999999999999999999999999", false, 0},
      {"-9999999999999999999999999999999999999999999999", false, 0},
      {"4294967308", false, 0},  // 2^32 + 12: would wrap to 12 in 32 bits
      {"00x1", false, 0},
      {"0x-1", false, 0},
      {"$ 1", false, 0},
      {"$1G", false, 0},
      {"0b101", false, 0},
      {"1-", false, 0},
      {"++1", false, 0},
      {"12\xC2\xA0", false, 0},      // a no-break space is not trimmed
      {"\xEF\xBC\x91", false, 0},    // a fullwidth digit is no digit
      {"$\xEF\xBC\xA6", false, 0},   // nor a fullwidth F a hex digit
  };
  for (const IntegerCase& c : cases) {
    const IniFile ini = Load("[Setup]\nKey="s + c.Value + "\n");
    const int32_t expected = c.Valid ? c.Expected : kDefault;
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Key", kDefault), expected) << "value \"" << c.Value << '"';
    // A second fallback shows that an invalid value yields what the caller passed and not some
    // fixed number, and that a valid one does not depend on the fallback.
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Key", 5), c.Valid ? c.Expected : 5) << c.Value;
  }
}

TEST(IniParseInteger, LeavesTheResultUntouchedWhenInvalid) {
  const IniFile ini = Load("[s]\nk=12abc\n");
  IniSpan value;
  // An assertion that stops the test, because the span is used below and means nothing if the key
  // was not found.
  ASSERT_TRUE(IniFindValue(ini, "s", "k", &value));
  int32_t out = 99;
  EXPECT_FALSE(IniParseInteger(ini, value, &out));
  EXPECT_EQ(out, 99);
  // The same value cut to its first two units, "12", is valid: the parser judges the span it is
  // given and does not look at the "abc" that follows in the file.
  EXPECT_TRUE(IniParseInteger(ini, IniSpan{value.Begin, value.Begin + 2}, &out));
  EXPECT_EQ(out, 12);
}

struct BoolCase {
  const char* Value;  // nullptr: no line for the key
  bool Fallback;
  bool Expected;
};

// A boolean is an integer compared with zero, so 2, -1 and $10 are true and 00 is false. Words
// such as "true" or "yes" are no integers and give the fallback, as do an empty value, a missing
// key and a number that is too large. That is why "true" reads as false when the fallback is
// false.
TEST(IniReadBool, Table) {
  const BoolCase cases[] = {
      {"1", false, true},     {"-1", false, true},     {"2", false, true},
      {"$10", false, true},   {"0", true, false},      {"00", true, false},
      {"-0", true, false},    {"$0", true, false},     {"true", false, false},
      {"false", false, false}, {"yes", false, false},  {"on", false, false},
      {"true", true, true},   {"", false, false},      {"", true, true},
      {"$FFFFFFFF", false, true}, {"0x100000000", false, false},
      {nullptr, false, false}, {nullptr, true, true},
  };
  for (const BoolCase& c : cases) {
    // A null Value leaves the section in place without the key, which is a different case from the
    // empty string, where the key is there with nothing after the equals sign.
    const IniFile ini = Load(c.Value ? "[Setup]\nCrystallized="s + c.Value + "\n" : "[Setup]\n"s);
    EXPECT_EQ(IniReadBool(ini, "Setup", "Crystallized", c.Fallback), c.Expected)
        << (c.Value ? c.Value : "(none)") << ", fallback " << c.Fallback;
  }
}

// ---- The format rules ----

struct FormatCase {
  // A std::string and not a char pointer, so that the rows written with the s suffix keep their
  // embedded NUL and the text after it.
  std::string File;
  const char* Section;
  const char* Key;
  int32_t Expected;  // kDefault when the read gives the default
};

// The first matching line settles a key even when its value is invalid: "Level=x" followed by
// "Level=6" gives the default. A line without an equals sign is no entry, so after a bare "Level"
// the search goes on and finds 6. Sections behave alike: a second [Setup] is not searched, even if
// the first one is empty.
TEST(IniReadInteger, FormatRules) {
  const FormatCase cases[] = {
      // Edge cases of the format.
      {"[Setup]\nWexal2Count=3\n", "Setup", "Wexal2Count", 3},
      {"[Setup]\nWexal2Count=3\n", "Setup", "Wexal3Count", kDefault},
      {"Level=3\n[Setup]\n", "Setup", "Level", kDefault},
      {"[ setup ]\n  LEVEL = 4  \n", "Setup", "Level", 4},
      {"[Setup]\nLevel=3 ; finer\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel=\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel=3\nLevel=5\n", "Setup", "Level", 3},
      {"[Setup]\nLevel=3\n[Setup]\nSize=0\n", "Setup", "Size", kDefault},
      {"[Setup]\rLevel=4\rSize=5\r", "Setup", "Size", 5},
      {"[Setup]\nSize=7\nLevel=-3\nWexal1Count=-2\n", "Setup", "Wexal1Count", -2},
      // Line ends: LF, CR, CRLF, mixed, none at the end; LF CR is two ends.
      {"[Setup]\r\nLevel=4\r\n", "Setup", "Level", 4},
      {"[Setup]\n\r\r\n\nLevel=4", "Setup", "Level", 4},
      {"[Setup]\rLevel=4", "Setup", "Level", 4},
      {"[Setup]\nLevel=4\r", "Setup", "Level", 4},
      {"[Setup]Level=4", "Setup", "Level", kDefault},
      // Trimming: U+0000 to U+0020 at both ends, not U+007F nor inside.
      {"\t [Setup] \t\n\x01Level\x1F=\x02 4 \x20\n", "Setup", "Level", 4},
      {"[Setup]\nLevel=4\x7F\n", "Setup", "Level", kDefault},
      {"[Setup]\nLe vel=4\n", "Setup", "Level", kDefault},
      // Comments: ";" first only, after trimming.
      {"[Setup]\n;Level=3\nLevel=4\n", "Setup", "Level", 4},
      {"[Setup]\n  ; Level=3\n", "Setup", "Level", kDefault},
      {";[Setup]\nLevel=3\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel;=3\n", "Setup", "Level;", 3},
      {"[Setup]\n#Level=3\n", "Setup", "#Level", 3},
      // Section lines: "[" first and "]" last; the name trimmed; text after "]" is no section.
      {"[Setup] x\nLevel=3\n", "Setup", "Level", kDefault},
      {"[Setup]\n[Setup] x\nLevel=3\n", "Setup", "Level", 3},
      {"[Setup]\n[Other]\nLevel=3\n", "Setup", "Level", kDefault},
      {"[Other]\nLevel=3\n[Setup]\nLevel=4\n", "Setup", "Level", 4},
      {"[Other]\nLevel=3\n[Setup]\nLevel=4\n", "Other", "Level", 3},
      {"[Se tup]\nLevel=3\n", "Setup", "Level", kDefault},
      {"[Se tup]\nLevel=3\n", "Se tup", "Level", 3},
      {"[[Setup]]\nLevel=3\n", "[Setup]", "Level", 3},
      {"[Setup=1]\nLevel=3\n", "Setup=1", "Level", 3},
      {"[]\nLevel=3\n", "", "Level", 3},
      {"[ ]\nLevel=3\n", "Setup", "Level", kDefault},
      {"[\nLevel=3\n", "Setup", "Level", kDefault},
      {"[Setup\nLevel=3\n", "Setup", "Level", kDefault},
      {"Setup]\nLevel=3\n", "Setup", "Level", kDefault},
      // Only the first section of a name is searched, and there the first line of a key.
      {"[Setup]\nLevel=5\n[Setup]\nLevel=6\n", "Setup", "Level", 5},
      {"[SETUP]\n[setup]\nLevel=6\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel=x\nLevel=6\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel\nLevel=6\n", "Setup", "Level", 6},
      // Names ignore ASCII case only; no prefix matches.
      {"[sEtUp]\nlEvEl=8\n", "SETUP", "LEVEL", 8},
      {"[Setup]\nLevelX=3\nLev=4\n", "Setup", "Level", kDefault},
      {"[Setup]\nLevel=3\n", "Setup", "LevelX", kDefault},
      {"[Setup]\nLevel=3\n", "Setu", "Level", kDefault},
      {"[Setup]\nNiveau\xC3\xA9=1\nL\xC3\xA9vel=2\nLevel=3\n", "Setup", "Level", 3},
      // A NUL ends the text.
      {"[Setup]\nLevel=3\0\nSize=4\n"s, "Setup", "Size", kDefault},
      {"[Setup]\nLevel=3\0\nSize=4\n"s, "Setup", "Level", 3},
      {"[Setup]\nLev\0el=3\n"s, "Setup", "Level", kDefault},
      {"\0[Setup]\nLevel=3\n"s, "Setup", "Level", kDefault},
      // A file of nothing but marks, blanks or line ends.
      {"", "Setup", "Level", kDefault},
      {"\n\r\n \t", "Setup", "Level", kDefault},
      {"\xEF\xBB\xBF", "Setup", "Level", kDefault},
      {"\xFF\xFE", "Setup", "Level", kDefault},
      {"\xFE\xFF\x00"s, "Setup", "Level", kDefault},
  };
  for (const FormatCase& c : cases) {
    const IniFile ini = Load(c.File);
    // The row's index identifies a failure, since the file text may hold control characters or a
    // NUL.
    EXPECT_EQ(IniReadInteger(ini, c.Section, c.Key, kDefault), c.Expected)
        << "case " << (&c - cases) << " [" << c.Section << "] " << c.Key;
  }
}

struct ValueCase {
  std::string File;
  const char* Value;  // nullptr: the key is not found
};

TEST(IniFindValue, TheTrimmedTextAfterTheFirstEquals) {
  const ValueCase cases[] = {
      {"[s]\nk = a=b = c \n", "a=b = c"},
      {"[s]\nk==3\n", "=3"},
      {"[s]\nk=3 ; three\n", "3 ; three"},
      {"[s]\n\tk\t=\t\tv w\t\r\n", "v w"},
      {"[s]\nk=\n", ""},
      {"[s]\nk\n", nullptr},
      {"[s]\n=v\nk=w\n", "w"},
      {"[s]\nk=[t]\n", "[t]"},
      {"k=v\n", nullptr},
      {"[s]\nk=caf\xC3\xA9\n", "caf??"},
  };
  for (const ValueCase& c : cases) {
    const IniFile ini = Load(c.File);
    // An empty span away from the start of the file: a call that reported success without setting
    // it would read as "" and fail the rows that expect some text.
    IniSpan value{7, 7};
    const bool found = IniFindValue(ini, "s", "k", &value);
    EXPECT_EQ(found, c.Value != nullptr) << c.File;
    // When only one of the two holds, the check above has already reported it; comparing with a
    // null Value must be avoided.
    if (found && c.Value) {
      EXPECT_EQ(Text(ini, value), c.Value) << c.File;
    }
  }
}

// ---- Encodings ----

// Seven settings and some text that is not ASCII, the way a user might save them.
const std::u16string kSettings =
    u"; r\u00e9glages \u4e2d \U0001F600\r\n[Setup]\r\nWexal0Count=1\r\nWexal1Count=-2\r\n"
    u"Wexal2Count=$10\r\nName=\u00e9t\u00e9 \U0001F600\r\nWexal3Count=0x7fffffff\r\nLevel=3\r\n"
    u"Crystallized=1\r\nSize=7\r\n";

// Checks the seven settings of kSettings, or with `fromFile` false that the reads give their
// fallbacks. Each fallback differs from the value in the text (Level 2 against 3, Size 1 against
// 7), so the two outcomes cannot be confused. A setting added to one place has to keep that
// difference.
void ExpectSettings(const IniFile& ini, bool fromFile) {
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal0Count", 0), fromFile ? 1 : 0);
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal1Count", 0), fromFile ? -2 : 0);
  // The text says $10, which is hexadecimal.
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal2Count", 0), fromFile ? 16 : 0);
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal3Count", 0), fromFile ? 2147483647 : 0);
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Level", 2), fromFile ? 3 : 2);
  EXPECT_EQ(IniReadBool(ini, "Setup", "Crystallized", false), fromFile);
  EXPECT_EQ(IniReadInteger(ini, "Setup", "Size", 1), fromFile ? 7 : 1);
}

TEST(IniLoad, TheFourEncodingsGiveTheSameValues) {
  // The surrogates in kSettings are paired, so the conversion replaces nothing and the UTF-8 text
  // holds the same characters.
  const std::string utf8 = Utf8FromUtf16(kSettings);
  struct Case {
    const char* Name;
    std::string Bytes;
    IniEncoding Encoding;
    // Start is the length of the byte-order mark in bytes: 3 for UTF-8, 2 for UTF-16, 0 without
    // one. Units leaves the mark out and counts bytes for UTF-8 but 16-bit units for UTF-16, where
    // a single byte left over at the end is not counted.
    size_t Start;
    size_t Units;
  };
  const Case cases[] = {
      {"UTF-8", utf8, IniEncoding::Utf8, 0, utf8.size()},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8, IniEncoding::Utf8, 3, utf8.size()},
      {"UTF-16 LE", Utf16Bytes(kSettings, false), IniEncoding::Utf16Le, 2, kSettings.size()},
      {"UTF-16 BE", Utf16Bytes(kSettings, true), IniEncoding::Utf16Be, 2, kSettings.size()},
      {"UTF-16 LE, odd byte", Utf16Bytes(kSettings, false) + "\x31", IniEncoding::Utf16Le, 2,
       kSettings.size()},
      {"UTF-16 BE, odd byte", Utf16Bytes(kSettings, true) + "\x31", IniEncoding::Utf16Be, 2,
       kSettings.size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const IniFile ini = Load(c.Bytes);
    EXPECT_EQ(ini.Encoding, c.Encoding);
    EXPECT_EQ(ini.Start, c.Start);
    EXPECT_EQ(ini.Units, c.Units);
    ExpectSettings(ini, true);
  }
}

TEST(IniLoad, UnmarkedUtf16IsUtf8AndEndsAtItsFirstNulByte) {
  // Taking off the first two bytes removes the mark that Utf16Bytes wrote, leaving nothing to tell
  // the encoding by.
  const std::string le = Utf16Bytes(u"[Setup]\nLevel=3\nSize=7\n", false).substr(2);
  const std::string be = Utf16Bytes(u"[Setup]\nLevel=3\nSize=7\n", true).substr(2);
  for (const std::string& bytes : {le, be}) {
    const IniFile ini = Load(bytes);
    EXPECT_EQ(ini.Encoding, IniEncoding::Utf8);
    // Little-endian text begins 5B 00, so one unit comes before the NUL; big-endian text begins 00
    // 5B, so none does. Either way no section line is left, and the reads below give their
    // fallbacks.
    EXPECT_EQ(ini.Units, bytes[0] == '\0' ? 0u : 1u);
    ExpectSettings(ini, false);
  }
}

TEST(IniLoad, Utf16IsReadByUnitsNotBytes) {
  // U+0A31 is the bytes 31 0A ("1\n") in little-endian order, 0A 31 in big-endian order; and
  // a NUL unit, not a NUL byte, ends UTF-16 text.
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    // The low bytes of U+0A31 and U+3D33 are the digits 1 and 3, so a reader that dropped the high
    // byte would take them for numbers. U+0100 has a zero low byte. The s suffix keeps the second
    // literal whole past its NUL unit.
    const IniFile ini = Load(Utf16Bytes(u"[Setup]\nSize=\u0A31\nLevel=\u3D33\n"s +
                                            u"Wexal0Count=\u0100\nWexal1Count=5\n\0\nLevel=6"s,
                                        bigEndian));
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Size", kDefault), kDefault);
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Level", kDefault), kDefault);
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal0Count", kDefault), kDefault);
    // Reading 5 here shows that the zero byte inside U+0100, one line earlier, did not end the
    // text.
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Wexal1Count", kDefault), 5);
  }
}

// ---- Opening files ----

void ExpectNoEntries(const IniFile& ini) {
  // No buffer is kept when there is nothing to read; this holds for an empty file as well as for a
  // missing one.
  EXPECT_EQ(ini.Bytes, nullptr);
  EXPECT_EQ(ini.Units, 0u);
  ExpectSettings(ini, false);
}

TEST(IniOpen, WhatNamesNoFileGivesNoEntries) {
  TempDir dir;
  const std::string d = dir.path();
  // Needed as a regular file that one of the paths below uses as if it were a directory
  // ("file.ini/x.ini").
  dir.Write("file.ini", "[Setup]\nLevel=3\n");
  ASSERT_EQ(mkdir((d + "/folder.ini").c_str(), 0700), 0);
  ASSERT_EQ(symlink((d + "/nowhere.ini").c_str(), (d + "/dangling.ini").c_str()), 0);
  // A symbolic link may name a target that does not exist yet, so the two links can be made in
  // turn and then point at each other.
  ASSERT_EQ(symlink((d + "/loop-b.ini").c_str(), (d + "/loop-a.ini").c_str()), 0);
  ASSERT_EQ(symlink((d + "/loop-a.ini").c_str(), (d + "/loop-b.ini").c_str()), 0);
  const std::string paths[] = {
      "",                       d + "/missing.ini",     d + "/missing/settings.ini",
      d + "/folder.ini",        d + "/folder.ini/",     d + "/dangling.ini",
      d + "/loop-a.ini",        d + "/file.ini/x.ini",  d,
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_NO_THROW(ExpectNoEntries(IniOpen(Utf16(path))));
  }
  struct stat status;
  // lstat looks at the name itself and does not follow links. The check on nowhere.ini matters
  // because opening the dangling link in a creating mode would make its target.
  EXPECT_NE(lstat((d + "/missing.ini").c_str(), &status), 0) << "nothing is created";
  EXPECT_NE(lstat((d + "/missing").c_str(), &status), 0);
  EXPECT_NE(lstat((d + "/nowhere.ini").c_str(), &status), 0);
}

TEST(IniOpen, ReadsFilesWithNamesBeyondAscii) {
  TempDir dir;
  // U+1F600 is the pair D83D DE00 in UTF-16 and must reach the file system as the one sequence F0
  // 9F 98 80; converting each half by itself would name another file.
  const std::u16string name = u"r\u00e9gl\u4e2d\U0001F600.ini";
  dir.Write(Utf8FromUtf16(name), Utf8FromUtf16(kSettings));
  ExpectSettings(IniOpen(Utf16(dir.path() + "/") + name), true);
}

// What counts is the file at the end of the link, so a link to a regular file reads like the file.
// An empty file is no error and gives no entries.
TEST(IniOpen, ReadsThroughALinkAndReadsAnEmptyFile) {
  TempDir dir;
  const std::string target = dir.Write("target.ini", Utf16Bytes(kSettings, true));
  ASSERT_EQ(symlink(target.c_str(), (dir.path() + "/link.ini").c_str()), 0);
  ExpectSettings(IniOpen(Utf16(dir.path() + "/link.ini")), true);
  ExpectNoEntries(IniOpen(Utf16(dir.Write("empty.ini", ""))));
}

TEST(IniOpen, WhatIsNoRegularFileRaisesIniError) {
  TempDir dir;
  const std::string fifo = dir.path() + "/fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Both paths exist and can be opened, unlike those that count as "no file", so they must raise
  // an error and not fall back silently to the defaults.
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    try {
      // Opening a FIFO for reading normally waits for a writer, and this test has none, so a
      // blocking open would hang here.
      IniOpen(Utf16(path));  // must not block on the FIFO
      ADD_FAILURE() << "no IniError";
    } catch (const IniError& error) {
      EXPECT_EQ(std::string(error.what()),
                "cannot read settings file \"" + path + "\": not a regular file");
    }
  }
}

TEST(IniOpen, NeverChangesTheFile) {
  TempDir dir;
  const std::string content = "[Setup]\nLevel=3\n";
  const std::string path = dir.Write("settings.ini", content);
  // Any write, even of the same content, would move the modification time to the present, which
  // comparing the content alone would miss.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};  // an mtime far in the past
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  {
    // The inner block destroys the IniFile before the status is read, so the check covers its
    // release as well.
    const IniFile ini = IniOpen(Utf16(path));
    EXPECT_EQ(IniReadInteger(ini, "Setup", "Level", 2), 3);
  }
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(status.st_mtim.tv_nsec, 0);
  EXPECT_EQ(ReadFile(path), content);
}

// ---- Allocation ----

TEST(IniAllocation, OpeningAllocatesThePathAndOneBufferAndReadsNothing) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer's own operator new is in use";
  TempDir dir;
  // The path is built and the file written before counting starts. The name is long so that the
  // UTF-8 path does not fit inside the string object and costs one allocation.
  const std::u16string path = Utf16(dir.Write("a-settings-file-with-a-long-name.ini",
                                              Utf8FromUtf16(kSettings)));
  const std::string bytes = Utf16Bytes(kSettings, false);
  gAllocations = 0;
  gCounting = true;
  const IniFile opened = IniOpen(path);
  // exchange returns the count and resets it in one step, so the next stage starts from zero.
  const int openAllocations = gAllocations.exchange(0);
  // Load takes its argument by reference, so no string is copied and the one allocation expected
  // is the loader's buffer.
  const IniFile loaded = Load(bytes);
  const int loadAllocations = gAllocations.exchange(0);
  // The results go into a plain array and are checked after counting stops, because the test
  // macros may allocate. The four reads cover a key that is found, a boolean, a missing key and a
  // missing section.
  const int32_t reads[] = {
      IniReadInteger(opened, "Setup", "Size", 1),   IniReadBool(loaded, "Setup", "Crystallized", false),
      IniReadInteger(loaded, "Setup", "Missing", 0), IniReadInteger(opened, "Missing", "Level", 0),
  };
  gCounting = false;
  EXPECT_EQ(openAllocations, 2);
  EXPECT_EQ(loadAllocations, 1);
  EXPECT_EQ(gAllocations, 0) << "reads allocate nothing";
  EXPECT_EQ(reads[0], 7);
  EXPECT_EQ(reads[1], 1);
  EXPECT_EQ(reads[2], 0);
  EXPECT_EQ(reads[3], 0);
}

}  // namespace
