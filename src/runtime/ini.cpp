#include "runtime/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>

#include "runtime/error.h"
#include "runtime/utf16.h"

namespace {

// Closes the descriptor it holds when it goes out of scope.
struct FileDescriptor {
  int Fd;
  explicit FileDescriptor(int fd) : Fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (Fd >= 0) close(Fd);  // read-only: nothing to lose, and no retry after EINTR on Linux
  }
};

// Throws IniError naming `path` (UTF-8) and `reason`.
[[noreturn]] void ThrowIniError(const std::string& path, const std::string& reason) {
  throw IniError("cannot read settings file \"" + path + "\": " + reason);
}

// Throws IniError naming `path` (UTF-8) and the reason that `error` (an errno value) gives.
[[noreturn]] void ThrowIniErrno(const std::string& path, int error) {
  ThrowIniError(path, std::error_code(error, std::generic_category()).message());
}

// Sets ini.Start past the byte-order mark of the `size` bytes at ini.Bytes, ini.Encoding
// from it, and ini.Units to the code units before the first NUL unit.
void Detect(IniFile& ini, size_t size) {
  const unsigned char* b = ini.Bytes.get();
  ini.Start = 0;
  ini.Encoding = IniEncoding::Utf8;
  if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    ini.Start = 3;
  } else if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    ini.Start = 2;
    ini.Encoding = IniEncoding::Utf16Le;
  } else if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    ini.Start = 2;
    ini.Encoding = IniEncoding::Utf16Be;
  }
  size_t units = 0;
  if (ini.Encoding == IniEncoding::Utf8) {
    while (ini.Start + units < size && b[ini.Start + units] != 0) ++units;
  } else {
    const size_t whole = (size - ini.Start) / 2;  // a trailing odd byte is no unit
    while (units < whole && (b[ini.Start + 2 * units] | b[ini.Start + 2 * units + 1]) != 0) {
      ++units;
    }
  }
  ini.Units = units;
}

// The text's code units by encoding: one instantiation of the scanners for each, so that no
// unit pays for a test of the encoding.
struct Utf8Units {
  const unsigned char* Text;
  uint32_t operator[](size_t i) const { return Text[i]; }
};
struct Utf16LeUnits {
  const unsigned char* Text;
  uint32_t operator[](size_t i) const { return Text[2 * i] | static_cast<uint32_t>(Text[2 * i + 1]) << 8; }
};
struct Utf16BeUnits {
  const unsigned char* Text;
  uint32_t operator[](size_t i) const { return static_cast<uint32_t>(Text[2 * i]) << 8 | Text[2 * i + 1]; }
};

// work(units) with the code units of ini's text in its encoding.
template <class Work>
auto WithUnits(const IniFile& ini, Work work) {
  const unsigned char* text = ini.Bytes.get() + ini.Start;
  switch (ini.Encoding) {
    case IniEncoding::Utf16Le:
      return work(Utf16LeUnits{text});
    case IniEncoding::Utf16Be:
      return work(Utf16BeUnits{text});
    case IniEncoding::Utf8:
      break;
  }
  return work(Utf8Units{text});
}

// Code unit `index` (below ini.Units) of the text.
inline uint32_t Unit(const IniFile& ini, size_t index) {
  return WithUnits(ini, [index](const auto& units) { return units[index]; });
}

// True for the units that trimming removes, U+0000 to U+0020.
bool IsBlank(uint32_t unit) { return unit <= 0x20; }

// `unit` with A to Z mapped to a to z.
uint32_t FoldAscii(uint32_t unit) { return unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit; }

// `span` of `units` without the blank units at both ends.
template <class Units>
IniSpan Trim(const Units& units, IniSpan span) {
  while (span.Begin < span.End && IsBlank(units[span.Begin])) ++span.Begin;
  while (span.End > span.Begin && IsBlank(units[span.End - 1])) --span.End;
  return span;
}

// True when the units of `span` spell `name` (NUL-terminated), ignoring ASCII case.
template <class Units>
bool NameEquals(const Units& units, IniSpan span, const char* name) {
  size_t k = 0;
  for (size_t i = span.Begin; i < span.End; ++i, ++k) {
    if (name[k] == '\0') return false;
    const uint32_t expected = static_cast<unsigned char>(name[k]);
    if (FoldAscii(units[i]) != FoldAscii(expected)) return false;
  }
  return name[k] == '\0';
}

// IniFindValue over the `count` units of `units`.
template <class Units>
bool FindValue(const Units& units, size_t count, const char* section, const char* key, IniSpan* value) {
  bool inSection = false;  // within the first section named `section`
  size_t next = 0;
  while (next < count) {
    // Step 1: the line [next, end), and where the one after it starts.
    size_t end = next;
    while (end < count && units[end] != '\n' && units[end] != '\r') ++end;
    const IniSpan line = Trim(units, IniSpan{next, end});
    next = end;
    if (next < count) {
      const bool cr = units[next] == '\r';
      ++next;
      if (cr && next < count && units[next] == '\n') ++next;
    }

    // Step 2: what the line is.
    if (line.Begin == line.End) continue;
    const uint32_t first = units[line.Begin];
    if (first == ';') continue;
    if (first == '[' && line.End - line.Begin >= 2 && units[line.End - 1] == ']') {
      if (inSection) return false;  // later sections of the name are never searched
      inSection = NameEquals(units, Trim(units, IniSpan{line.Begin + 1, line.End - 1}), section);
      continue;
    }
    if (!inSection) continue;

    // Step 3: a key line of the section.
    size_t equals = line.Begin;
    while (equals < line.End && units[equals] != '=') ++equals;
    if (equals == line.End) continue;
    if (NameEquals(units, Trim(units, IniSpan{line.Begin, equals}), key)) {
      *value = Trim(units, IniSpan{equals + 1, line.End});
      return true;
    }
  }
  return false;
}

// Value of hex digit `unit`, or -1 when it is none.
int HexDigit(uint32_t unit) {
  if (unit >= '0' && unit <= '9') return static_cast<int>(unit - '0');
  if (unit >= 'a' && unit <= 'f') return static_cast<int>(unit - 'a' + 10);
  if (unit >= 'A' && unit <= 'F') return static_cast<int>(unit - 'A' + 10);
  return -1;
}

// The 32-bit pattern `bits` read as a two's-complement number, without relying on the
// implementation-defined conversion of C++17.
int32_t SignedFromBits(uint32_t bits) {
  if (bits <= static_cast<uint32_t>(INT32_MAX)) return static_cast<int32_t>(bits);
  return -static_cast<int32_t>(~bits) - 1;
}

}  // namespace

IniFile IniOpen(const std::u16string& path) {
  if (path.empty()) return IniFile();
  const std::string name = Utf8FromUtf16(path);
  // A NUL inside the text would make the file system see a shorter path, another file.
  if (name.find('\0') != std::string::npos) return IniFile();

  int fd;
  do {
    fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || error == ELOOP) return IniFile();
    ThrowIniErrno(name, error);
  }
  const FileDescriptor file(fd);

  struct stat status;
  if (fstat(fd, &status) != 0) ThrowIniErrno(name, errno);
  if (S_ISDIR(status.st_mode)) return IniFile();
  if (!S_ISREG(status.st_mode)) ThrowIniError(name, "not a regular file");
  if (status.st_size <= 0) return IniFile();
  if (static_cast<uintmax_t>(status.st_size) > SIZE_MAX) throw std::bad_alloc();
  const size_t size = static_cast<size_t>(status.st_size);

  IniFile ini;
  ini.Bytes.reset(new unsigned char[size]);
  size_t got = 0;
  while (got < size) {
    size_t want = size - got;
    if (want > static_cast<size_t>(SSIZE_MAX)) want = static_cast<size_t>(SSIZE_MAX);
    const ssize_t n = read(fd, ini.Bytes.get() + got, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIniErrno(name, errno);
    }
    if (n == 0) break;  // the file shrank since fstat: take what is there
    got += static_cast<size_t>(n);
  }
  Detect(ini, got);
  return ini;
}

IniFile IniLoad(const unsigned char* bytes, size_t size) {
  assert(bytes != nullptr || size == 0);
  IniFile ini;
  if (size == 0) return ini;
  ini.Bytes.reset(new unsigned char[size]);
  std::memcpy(ini.Bytes.get(), bytes, size);
  Detect(ini, size);
  return ini;
}

uint32_t IniUnit(const IniFile& ini, size_t index) {
  assert(index < ini.Units);
  return Unit(ini, index);
}

bool IniFindValue(const IniFile& ini, const char* section, const char* key, IniSpan* value) {
  assert(section != nullptr && key != nullptr && value != nullptr);
  return WithUnits(ini, [&](const auto& units) { return FindValue(units, ini.Units, section, key, value); });
}

bool IniParseInteger(const IniFile& ini, IniSpan value, int32_t* out) {
  assert(value.Begin <= value.End && value.End <= ini.Units && out != nullptr);
  size_t i = value.Begin;
  const size_t end = value.End;
  bool negative = false;
  if (i < end && (Unit(ini, i) == '+' || Unit(ini, i) == '-')) {
    negative = Unit(ini, i) == '-';
    ++i;
  }
  if (i == end) return false;

  uint32_t magnitude = 0;
  const uint32_t c = Unit(ini, i);
  const bool zeroX = c == '0' && i + 1 < end && (Unit(ini, i + 1) == 'x' || Unit(ini, i + 1) == 'X');
  if (c == '$' || c == 'x' || c == 'X' || zeroX) {
    i += zeroX ? 2 : 1;
    if (i == end) return false;
    while (i < end && Unit(ini, i) == '0') ++i;  // leading zeros
    if (end - i > 8) return false;
    for (; i < end; ++i) {
      const int digit = HexDigit(Unit(ini, i));
      if (digit < 0) return false;
      magnitude = magnitude << 4 | static_cast<uint32_t>(digit);
    }
  } else {
    const uint32_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < end; ++i) {
      const uint32_t unit = Unit(ini, i);
      if (unit < '0' || unit > '9') return false;
      const uint32_t digit = unit - '0';
      if (magnitude > (limit - digit) / 10) return false;  // magnitude * 10 + digit > limit
      magnitude = magnitude * 10 + digit;
    }
  }
  *out = SignedFromBits(negative ? 0u - magnitude : magnitude);
  return true;
}

int32_t IniReadInteger(const IniFile& ini, const char* section, const char* key,
                       int32_t fallback) {
  IniSpan value;
  int32_t result = fallback;
  if (IniFindValue(ini, section, key, &value)) IniParseInteger(ini, value, &result);
  return result;
}

bool IniReadBool(const IniFile& ini, const char* section, const char* key, bool fallback) {
  return IniReadInteger(ini, section, key, fallback ? 1 : 0) != 0;
}
