#include "runtime/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringFromUtf16, NullGivesEmpty) { EXPECT_EQ(StringFromUtf16(nullptr), u""); }

TEST(StringFromUtf16, CopiesUnitsUpToTheFirstNul) {
  // An unpaired surrogate is kept as it is: the host's units are not changed.
  const char16_t text[] = {u'a', 0xD800, u'\u00e9', 0xDC00, 0, u'b', 0};
  EXPECT_EQ(StringFromUtf16(text), std::u16string(text, 4));
  EXPECT_EQ(StringFromUtf16(u""), u"");
}

// One row per input: the UTF-16 text and its UTF-8 form.
struct Utf8Case {
  std::u16string Utf16;
  std::string Utf8;
};

TEST(Utf8FromUtf16, Table) {
  const Utf8Case cases[] = {
      {u"", ""},
      {u"settings.ini", "settings.ini"},
      {u"\u007f\u0080\u07ff\u0800\uffff", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
      {u"r\u00e9gl\u4e2d.ini", "r\xc3\xa9gl\xe4\xb8\xad.ini"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
      {std::u16string(1, 0xD800), "\xef\xbf\xbd"},                       // lone high
      {std::u16string(1, 0xDC00), "\xef\xbf\xbd"},                       // lone low
      {std::u16string{0xD800, u'a'}, "\xef\xbf\xbd" "a"},                // high, no low
      {std::u16string{0xDC00, 0xD800}, "\xef\xbf\xbd\xef\xbf\xbd"},      // reversed pair
      {std::u16string{0xD800, 0xD800, 0xDC00}, "\xef\xbf\xbd\xf0\x90\x80\x80"},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(Utf8FromUtf16(c.Utf16), c.Utf8) << "case " << (&c - cases);
  }
}

TEST(Utf16FromUtf8, Table) {
  const Utf8Case cases[] = {
      {u"", ""},
      {u"settings.ini", "settings.ini"},
      {u"r\u00e9gl\u4e2d.ini", "r\xc3\xa9gl\xe4\xb8\xad.ini"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
      {u"\ufffd", "\x80"},                       // continuation byte alone
      {u"\ufffd\ufffd", "\xc0\xaf"},             // overlong lead byte, then a stray
      {u"\ufffda", "\xc3" "a"},                  // truncated by an ASCII byte
      {u"\ufffd", "\xe4\xb8"},                   // truncated at the end
      {u"\ufffd\ufffd\ufffd", "\xed\xa0\x80"},   // encoded surrogate
      {u"\ufffd\ufffd\ufffd\ufffd", "\xf4\x90\x80\x80"},  // above U+10FFFF
      {u"\ufffd\ufffd", "\xf5\xff"},
      {u"\ufffd\ufffd\ufffd\ufffd", "\xe0\x80\xaf\x80"},  // overlong three-byte form
      {u"\ufffd", "\xf0\x9f\x98"},               // one maximal subpart, one U+FFFD
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(Utf16FromUtf8(c.Utf8), c.Utf16) << "case " << (&c - cases);
  }
}

TEST(Utf16, RoundTripOfValidText) {
  const std::u16string text = u"a\u00e9\u4e2d\U0001F600\U0010FFFF\uE000z";
  EXPECT_EQ(Utf16FromUtf8(Utf8FromUtf16(text)), text);
}

}  // namespace
