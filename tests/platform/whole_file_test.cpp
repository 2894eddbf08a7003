// Whole-file reads: every byte as it is on disk, in one buffer of the file's size.
#include "platform/files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

using platform::ReadAllBytes;
using testsupport::TempDir;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_UNDER_ASAN 1  // clang
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVANE_UNDER_ASAN)
#define TOLVANE_COUNTS_ALLOCATIONS 0  // the sanitizer owns operator new
#else
#define TOLVANE_COUNTS_ALLOCATIONS 1
#endif

#if TOLVANE_COUNTS_ALLOCATIONS
namespace {
// Allocations of at least kLarge bytes made on this thread while counting is on.
constexpr size_t kLarge = 64 * 1024;
thread_local bool counting = false;
thread_local int largeAllocations = 0;
}  // namespace

void* operator new(size_t size)
{
    if (counting && size >= kLarge)
        ++largeAllocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, size_t) noexcept { std::free(block); }
#endif

TEST(WholeFile, EveryByteOfFilesOfAnySize)
{
    TempDir dir;
    const std::string path = dir / "f.bin";
    for (const size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(3 << 20) + 3}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 251);
        testsupport::WriteFile(path, bytes);
        EXPECT_EQ(ReadAllBytes(path), bytes) << size;
    }
    EXPECT_EQ(testsupport::ErrorOf([&] { ReadAllBytes(dir / "missing"); }), "File not found");
}

TEST(WholeFile, AFileWhoseSizeSaysNothingIsReadToItsEnd)
{
    // Files under /proc report the size 0 and still hold text.
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadAllBytes(path), expected);
}

TEST(WholeFile, OneBufferOfTheFilesSize)
{
#if TOLVANE_COUNTS_ALLOCATIONS
    TempDir dir;
    const std::string path = dir / "big.bin";
    testsupport::WriteFile(path, std::string(size_t(4) << 20, 'x'));
    counting = true;
    largeAllocations = 0;
    const std::string bytes = ReadAllBytes(path);
    counting = false;
    EXPECT_EQ(bytes.size(), size_t(4) << 20);
    EXPECT_EQ(largeAllocations, 1);  // no growing copy
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}
