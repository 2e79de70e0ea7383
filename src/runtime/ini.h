// The settings reader: an INI file loaded whole into memory when it is opened, and looked up
// by section and key on each read. It only reads: no file is ever created or written.
//
// Rules: a byte-order mark selects UTF-8 (EF BB BF), UTF-16 LE (FF FE) or UTF-16 BE (FE FF),
// no mark means UTF-8; a NUL ends the text; lines end at LF, CR or CRLF; each line is trimmed
// of U+0000..U+0020 at both ends; ";" first is a comment; "[name]" opens a section (name
// trimmed); lines above the first section are skipped; "key = value" splits at the first "=";
// section and key names match without regard to ASCII case; only the first section of a name
// is searched, and there the first line of a key wins.
// The text is read as code units (bytes of UTF-8, 16-bit units of UTF-16): every character
// that the rules name is ASCII, and no unit of a longer character is ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum class IniEncoding : uint8_t { Utf8, Utf16Le, Utf16Be };

struct IniFile {
  std::unique_ptr<unsigned char[]> Bytes;  // the file as read, its mark included
  size_t Start = 0;                        // first byte after the byte-order mark
  size_t Units = 0;                        // code units of text before the first NUL
  IniEncoding Encoding = IniEncoding::Utf8;
};

// Code units [Begin, End) of the text.
struct IniSpan {
  size_t Begin;
  size_t End;
};

// Opens the file at `path` (UTF-16, handed to the file system as UTF-8) and loads it whole.
// An empty path, or one that names nothing, a directory or a dangling link, gives a reader
// with no entries. Throws IniError (naming the path and the reason) when an existing file
// cannot be read (also when it is no regular file: a FIFO, a device, a socket), and
// std::bad_alloc when memory is exhausted. Allocates the UTF-8 path and one buffer.
IniFile IniOpen(const std::u16string& path);

// A reader over a copy of the `size` bytes at `bytes` (null only when `size` is 0), as if
// they were a file's content.
IniFile IniLoad(const unsigned char* bytes, size_t size);

// Code unit `index` (below ini.Units) of the text.
uint32_t IniUnit(const IniFile& ini, size_t index);

// Finds the trimmed value of `key` in the first section named `section` (both ASCII) into
// *value; false when the section or the key is missing.
bool IniFindValue(const IniFile& ini, const char* section, const char* key, IniSpan* value);

// The integer that `value` spells, into *out: at most one sign; then "$", "x", "X", "0x" or
// "0X" and 1 or more hex digits (at most 8 after leading zeros, a 32-bit pattern, negated in
// wrapping arithmetic), or decimal digits within the 32-bit range. Returns false, *out
// untouched, for anything else.
bool IniParseInteger(const IniFile& ini, IniSpan value, int32_t* out);

// Value of `key` in section `section` read as an integer, or `fallback` when the section,
// the key or a valid value is missing.
int32_t IniReadInteger(const IniFile& ini, const char* section, const char* key,
                       int32_t fallback);

// The integer read with fallback 1 or 0; true when it is not 0.
bool IniReadBool(const IniFile& ini, const char* section, const char* key, bool fallback);
