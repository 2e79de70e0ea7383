// Strings from the host's NUL-terminated UTF-16 text, and their UTF-8 form for the file
// system. Code units are kept as the host gave them; nothing here touches the host's text.
#pragma once

#include <string>

// Reads `text` up to, not including, its first NUL; a null pointer gives the empty string.
// Allocates the string (std::bad_alloc when memory is exhausted).
std::u16string StringFromUtf16(const char16_t* text);

// UTF-8 form of `text`; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(const std::u16string& text);

// UTF-16 form of UTF-8 `text` (for hosts that start from UTF-8); a malformed sequence
// becomes U+FFFD.
std::u16string Utf16FromUtf8(const std::string& text);
