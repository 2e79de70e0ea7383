// The two entries as a host calls them, through dlopen: the display text, empty runs, the
// path, errors out of a run, and what a run allocates.
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "support/grid_fixture.h"
#include "support/library.h"
#include "support/counting_new.h"

#if defined(__i386__)
// Calls fn(a, b) and returns how far esp moved across the call: 0 when the callee removed
// its two arguments, as stdcall does; -8 when it left them to the caller.
extern "C" int StackDeltaOfCall(const void* fn, const void* a, const void* b);
asm(R"(
  .text
  .type StackDeltaOfCall, @function
StackDeltaOfCall:
  pushl %esi
  movl 8(%esp), %eax
  movl 12(%esp), %ecx
  movl 16(%esp), %edx
  movl %esp, %esi
  pushl %edx
  pushl %ecx
  call *%eax
  movl %esp, %eax
  subl %esi, %eax
  movl %esi, %esp
  popl %esi
  ret
  .size StackDeltaOfCall, .-StackDeltaOfCall
)");
#endif

namespace {

const Dbl3D kOrigin = {0.0, 0.0, 0.0};

// The record after a run with no box shapes of Size 1: the 9 x 129 grid at the origin, all
// else as the host left it.
::testing::AssertionResult IsDefaultGrid(GridFixture& f) {
  if (f.grid()->GridType != 2 || f.grid()->Rows != 9 || f.grid()->Cols != 129)
    return ::testing::AssertionFailure() << "header " << int(f.grid()->GridType) << " "
                                         << f.grid()->Rows << " " << f.grid()->Cols;
  for (int32_t r = 0; r < 9; ++r)
    for (int32_t c = 0; c < 129; ++c)
      if (!PointIs(f.At(r, c), kOrigin)) return ::testing::AssertionFailure() << r << "," << c;
  return f.UntouchedExcept({0, 4, 8}, [](int32_t r, int32_t c) { return r < 9 && c < 129; });
}

TEST(PluginNameZQ5, ReturnsTheStaticDisplayText) {
  const char16_t* first = TheLibrary().Name();
  EXPECT_EQ(first, TheLibrary().Name());
  const char16_t expected[8] = {'W', 'e', 'x', 'a', 'l', ',', '4', 0};
  EXPECT_EQ(std::memcmp(first, expected, 16), 0);
}

TEST(PluginExecZQ5, RunsWithDefaultsWithoutASettingsFile) {
  TempDir dir;
  const std::string missing = dir.path() + "/missing.ini";
  const std::u16string path = Utf16FromUtf8(missing);
  const std::u16string empty;
  const PathLocation locations[] = {{nullptr}, {empty.c_str()}, {path.c_str()}};
  for (const PathLocation& location : locations) {
    GridFixture f;
    TheLibrary().Exec(&location, f.grid());
    EXPECT_TRUE(IsDefaultGrid(f));
  }
  GridFixture f;
  TheLibrary().Exec(nullptr, f.grid());  // a null location reads as an empty path
  EXPECT_TRUE(IsDefaultGrid(f));
  struct stat st;
  EXPECT_NE(stat(missing.c_str(), &st), 0) << "no file is created";
}

TEST(PluginExecZQ5, NullGridWritesNothing) {
  TempDir dir;
  EXPECT_NO_THROW(RunWith(dir.Write("s.ini", "[Setup]\nSize=0\n"), nullptr));
}

TEST(PluginExecZQ5, ReadsOnlyThePathFieldOfTheLocation) {
  // The location ends a page whose successor is inaccessible: reading past it would fault.
  const long page = sysconf(_SC_PAGESIZE);
  char* pages = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
  auto* location = reinterpret_cast<PathLocation*>(pages + page - sizeof(PathLocation));
  location->Path = nullptr;
  GridFixture f;
  TheLibrary().Exec(location, f.grid());
  EXPECT_TRUE(IsDefaultGrid(f));
  munmap(pages, 2 * page);
}

TEST(PluginExecZQ5, OpensAPathOutsideAscii) {
  TempDir dir;
  GridFixture f;
  RunWith(dir.Write("r\xC3\xA9glage-\xE4\xB8\xAD.ini", "[Setup]\nSize=0\n"), f.grid());
  EXPECT_EQ(f.grid()->Rows, 5);
  EXPECT_EQ(f.grid()->Cols, 257);
}

TEST(PluginExecZQ5, ASecondRunKeepsNothingOfTheFirst) {
  TempDir dir;
  GridFixture f;
  RunWith(dir.Write("a.ini", "[Setup]\nSize=0\nLevel=3\n"), f.grid());
  EXPECT_EQ(f.grid()->Cols, 257);
  GridFixture g;
  RunWith(dir.Write("b.ini", "[Setup]\nLevel=3\n"), g.grid());  // no Size: back to 1
  EXPECT_TRUE(IsDefaultGrid(g));
}

#if defined(__i386__)
TEST(PluginExecZQ5, RemovesItsTwoArgumentsFromTheStack) {
  GridFixture f;
  const PathLocation location = {nullptr};
  EXPECT_EQ(StackDeltaOfCall(reinterpret_cast<const void*>(TheLibrary().Exec), &location, f.grid()), 0);
  EXPECT_TRUE(IsDefaultGrid(f));
  EXPECT_EQ(sizeof(PathLocation), 4u);
}
#endif

TEST(PluginExecZQ5, OverlappingRunsAreSerialised) {
  TempDir dir;
  const std::string files[2] = {dir.Write("a.ini", "[Setup]\nSize=0\nLevel=0\nWexal0Count=10\nWexal3Count=4\n"),
                                dir.Write("b.ini", "[Setup]\nLevel=1\nCrystallized=1\nWexal2Count=2\n")};
  std::vector<uint8_t> expected[2];
  for (int k = 0; k < 2; ++k) {
    GridFixture f;
    RunWith(files[k], f.grid());
    expected[k] = f.bytes();
  }
  // Each thread alternates the two files; any run that saw the other's settings differs.
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 20; ++i) {
        const int k = (t + i) % 2;
        GridFixture f;
        RunWith(files[k], f.grid());
        if (f.bytes() != expected[k]) ++mismatches;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

// Runs the library on an unreadable settings file and checks what the host sees: an
// exception naming the path, the grid as it was, and a normal next run. Returns "" or what
// went wrong.
std::string UnreadableRunFailures(const std::string& unreadable, const std::string& readable) {
  GridFixture f;
  f.SetHeader(3, 4);
  const std::vector<uint8_t> before = f.bytes();
  try {
    RunWith(unreadable, f.grid());
    return "the run returned normally";
  } catch (const std::exception& e) {
    if (!std::strstr(e.what(), unreadable.c_str())) return std::string("message: ") + e.what();
  }
  if (f.bytes() != before) return "the grid was written";
  GridFixture g;
  RunWith(readable, g.grid());
  if (g.grid()->Rows != 5) return "the next run did not read its file";
  return "";
}

TEST(PluginExecZQ5, AnUnreadableFileRaisesAndLeavesTheGridAlone) {
  TempDir dir;
  const std::string content = "[Setup]\nSize=2\n";
  const std::string unreadable = dir.Write("locked.ini", content);
  const std::string readable = dir.Write("open.ini", "[Setup]\nSize=0\n");
  ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  if (geteuid() != 0) {
    EXPECT_EQ(UnreadableRunFailures(unreadable, readable), "");
  } else {
    // Root reads whatever the mode bits say: the run goes to a child that has become an
    // unprivileged user, and reports back through a pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      std::string failures = "could not drop privileges";
      if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0)
        failures = UnreadableRunFailures(unreadable, readable);
      if (write(fds[1], failures.data(), failures.size()) < 0) _exit(2);
      _exit(0);
    }
    close(fds[1]);
    std::string failures;
    char buffer[256];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, got);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failures, "");
  }
  ASSERT_EQ(chmod(unreadable.c_str(), 0644), 0);
  FILE* in = std::fopen(unreadable.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char back[64] = {};
  const size_t got = std::fread(back, 1, sizeof back, in);
  std::fclose(in);
  EXPECT_EQ(std::string(back, got), content) << "the settings file is unchanged";
}

// A path long enough that neither its UTF-16 nor its UTF-8 string fits inside the string
// object itself, so each costs one allocation.
std::string LongSettingsFile(const TempDir& dir) {
  return dir.Write("a-settings-file-with-a-long-name.ini", "[Setup]\nSize=0\n");
}

TEST(Allocation, TheDisplayTextAllocatesNothing) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer's own operator new is in use";
  gAllocations = 0;
  gCounting = true;
  TheLibrary().Name();
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
}

TEST(Allocation, ARunAllocatesThePathStringAndTheReaderOnly) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer's own operator new is in use";
  TempDir dir;
  const std::u16string path = Utf16FromUtf8(LongSettingsFile(dir));
  const PathLocation location = {path.c_str()};
  GridFixture f;
  gAllocations = 0;
  gFrees = 0;
  gCounting = true;
  TheLibrary().Exec(&location, f.grid());
  gCounting = false;
  // The path string, the reader's UTF-8 path and the reader's one buffer, all released.
  EXPECT_EQ(gAllocations, 3);
  EXPECT_EQ(gFrees, 3);
  EXPECT_EQ(f.grid()->Rows, 5);
}

TEST(Allocation, ExhaustedMemoryEndsTheRunAndTheNextRunWorks) {
  if (!kCountsAllocations) GTEST_SKIP() << "the sanitizer's own operator new is in use";
  TempDir dir;
  const std::u16string path = Utf16FromUtf8(LongSettingsFile(dir));
  const PathLocation location = {path.c_str()};
  for (int failAt = 1; failAt <= 3; ++failAt) {
    SCOPED_TRACE(failAt);
    GridFixture f;
    const std::vector<uint8_t> before = f.bytes();
    gAllocations = 0;
    gFrees = 0;
    gFailAt = failAt;
    gCounting = true;
    EXPECT_THROW(TheLibrary().Exec(&location, f.grid()), std::bad_alloc);
    gCounting = false;
    gFailAt = 0;
    EXPECT_EQ(gFrees, failAt - 1) << "what was allocated is released";
    EXPECT_TRUE(f.bytes() == before);
    TheLibrary().Exec(&location, f.grid());
    EXPECT_EQ(f.grid()->Rows, 5);
  }
}

}  // namespace
