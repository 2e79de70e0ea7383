// Fuzz target for the settings reader: any bytes as a settings file, the seven reads of a run,
// and each read checked against a second, plain reading of the integer syntax written here.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/ini.h"

namespace {

// One of the seven reads, in the order of the loader.
struct SettingRead {
  const char* Key;
  int32_t Fallback;
  bool Boolean;
};

const SettingRead kReads[] = {
    {"Wexal0Count", 0, false}, {"Wexal1Count", 0, false}, {"Wexal2Count", 0, false},
    {"Wexal3Count", 0, false}, {"Level", 2, false},       {"Crystallized", 0, true},
    {"Size", 1, false},
};

const char32_t kHexDigits[] = U"0123456789abcdefABCDEF";
const char32_t kDecimalDigits[] = U"0123456789";
// "0x" and "0X" before the one-unit prefixes, so that "0x1" is never read as decimal "0".
const char32_t* const kHexPrefixes[] = {U"0x", U"0X", U"$", U"x", U"X"};
constexpr int64_t kTwoTo31 = int64_t{1} << 31;
constexpr int64_t kTwoTo32 = int64_t{1} << 32;

// Prints the finding and stops the process, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* key, const char* what, int64_t got, int64_t expected) {
  std::fprintf(stderr, "settings-fuzz: key %s: %s %" PRId64 ", the plain reading %" PRId64 "\n",
               key, what, got, expected);
  std::abort();
}

// The code units of `value` as a string of their own.
std::u32string UnitsOf(const IniFile& ini, IniSpan value) {
  std::u32string text;
  for (size_t i = value.Begin; i < value.End; ++i) {
    text.push_back(static_cast<char32_t>(IniUnit(ini, i)));
  }
  return text;
}

// Value of hex digit `unit`, one of kHexDigits.
int64_t HexValue(char32_t unit) {
  const size_t at = std::u32string(kHexDigits).find(unit);
  return static_cast<int64_t>(at < 16 ? at : at - 6);  // A to F follow a to f
}

// The integer that `text` spells, into *out, by the syntax of the settings file; false for
// anything else.
bool PlainParse(std::u32string text, int32_t* out) {
  bool negative = false;
  if (!text.empty() && (text[0] == U'+' || text[0] == U'-')) {
    negative = text[0] == U'-';
    text.erase(0, 1);
  }
  for (const char32_t* prefix : kHexPrefixes) {
    const std::u32string p(prefix);
    if (text.compare(0, p.size(), p) != 0) continue;
    const std::u32string digits = text.substr(p.size());
    if (digits.empty() || digits.find_first_not_of(kHexDigits) != std::u32string::npos) {
      return false;
    }
    const size_t first = digits.find_first_not_of(U'0');
    const size_t significant = first == std::u32string::npos ? 0 : digits.size() - first;
    if (significant > 8) return false;
    int64_t bits = 0;
    for (size_t i = digits.size() - significant; i < digits.size(); ++i) {
      bits = bits * 16 + HexValue(digits[i]);
    }
    if (negative) bits = (kTwoTo32 - bits) % kTwoTo32;
    *out = static_cast<int32_t>(bits >= kTwoTo31 ? bits - kTwoTo32 : bits);
    return true;
  }
  if (text.empty() || text.find_first_not_of(kDecimalDigits) != std::u32string::npos) {
    return false;
  }
  int64_t magnitude = 0;
  for (const char32_t unit : text) {
    magnitude = magnitude * 10 + (unit - U'0');
    if (magnitude > kTwoTo31) return false;  // out of range for either sign, and no overflow
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

// One input: the bytes as a settings file; aborts when a read disagrees with the plain one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IniFile ini = IniLoad(size ? data : nullptr, size);
  for (const SettingRead& read : kReads) {
    int32_t expected = read.Fallback;
    IniSpan value;
    if (IniFindValue(ini, "Setup", read.Key, &value)) {
      if (value.Begin > value.End || value.End > ini.Units) {
        Fail(read.Key, "a value ending past the text at", value.End, ini.Units);
      }
      const std::u32string text = UnitsOf(ini, value);
      if (!text.empty() && (text.front() <= U' ' || text.back() <= U' ')) {
        Fail(read.Key, "an untrimmed value of length", text.size(), 0);
      }
      const bool valid = PlainParse(text, &expected);
      int32_t parsed = read.Fallback;
      if (IniParseInteger(ini, value, &parsed) != valid) {
        Fail(read.Key, "IniParseInteger's validity", !valid, valid);
      }
      if (parsed != expected) Fail(read.Key, "IniParseInteger", parsed, expected);
    }
    if (read.Boolean) {
      const bool got = IniReadBool(ini, "Setup", read.Key, read.Fallback != 0);
      if (got != (expected != 0)) Fail(read.Key, "IniReadBool", got, expected != 0);
    } else {
      const int32_t got = IniReadInteger(ini, "Setup", read.Key, read.Fallback);
      if (got != expected) Fail(read.Key, "IniReadInteger", got, expected);
    }
  }
  return 0;
}
