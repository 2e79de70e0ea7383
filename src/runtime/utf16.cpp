#include "runtime/utf16.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of `c` (a scalar value, no surrogate) to `out`.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Appends the UTF-16 form of `c` (a scalar value, no surrogate) to `out`.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string StringFromUtf16(const char16_t* text) {
  if (text == nullptr) return std::u16string();
  return std::u16string(text);  // up to the first NUL, units unchanged
}

std::string Utf8FromUtf16(const std::u16string& text) {
  const size_t n = text.size();
  // The exact length first, so that the string is allocated once.
  size_t length = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      length += 4;
      ++i;
    } else {
      length += IsHighSurrogate(u) || IsLowSurrogate(u) ? 3 : u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
  }
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
      const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                         (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      AppendUtf8(out, c);
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// Each maximal subpart of an ill-formed sequence becomes one U+FFFD (the practice that
// Unicode recommends, chapter 3, "U+FFFD Substitution of Maximal Subparts").
std::u16string Utf16FromUtf8(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());  // never more units than bytes: one allocation
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t b0 = static_cast<uint8_t>(text[i]);
    if (b0 < 0x80) {
      out += static_cast<char16_t>(b0);
      ++i;
      continue;
    }
    // Length of the sequence, its lead bits, and the range allowed for its second byte
    // (which excludes overlong forms, surrogates and values above U+10FFFF).
    size_t length = 0;
    char32_t c = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      c = b0 & 0x0F;
      if (b0 == 0xE0) low = 0xA0;
      if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      c = b0 & 0x07;
      if (b0 == 0xF0) low = 0x90;
      if (b0 == 0xF4) high = 0x8F;
    } else {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    size_t used = 1;
    bool complete = true;
    for (; used < length; ++used) {
      if (i + used >= n) {
        complete = false;
        break;
      }
      const uint8_t b = static_cast<uint8_t>(text[i + used]);
      const uint8_t lo = used == 1 ? low : 0x80;
      const uint8_t hi = used == 1 ? high : 0xBF;
      if (b < lo || b > hi) {
        complete = false;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    if (complete) {
      AppendUtf16(out, c);
    } else {
      out += static_cast<char16_t>(kReplacement);
    }
    i += used;
  }
  return out;
}
