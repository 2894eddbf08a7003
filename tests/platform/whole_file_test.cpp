// Whole-file reads: every byte as it is on disk, in one buffer of the file's size.
#include "platform/files.h"
#include "tests/support/allocation_count.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using platform::ReadAllBytes;
using testsupport::TempDir;

TEST(WholeFile, EveryByteOfFilesOfAnySize)
{
    TempDir dir;
    const std::string path = dir / "f.bin";
    // The sizes cover an empty file, one byte, both sides of 65536 and 3 MiB plus 3. Any reading
    // in fixed blocks therefore meets a partial last block.
    for (const size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537), size_t(3 << 20) + 3}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 251);
        testsupport::WriteFile(path, bytes);
        EXPECT_EQ(ReadAllBytes(path), bytes) << size;
    }
    // A missing file is reported as an error with this text, not as an empty result.
    EXPECT_EQ(testsupport::ErrorOf([&] { ReadAllBytes(dir / "missing"); }), "File not found");
}

TEST(WholeFile, AFileWhoseSizeSaysNothingIsReadToItsEnd)
{
    // Files under /proc report the size 0 and still hold text.
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    // Reading the stream to its end gives the reference bytes.
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    // An empty reference would let an empty read pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadAllBytes(path), expected);
}

TEST(WholeFile, OneBufferOfTheFilesSize)
{
#if TOLVANE_COUNTS_ALLOCATIONS
    TempDir dir;
    const std::string path = dir / "big.bin";
    testsupport::WriteFile(path, std::string(size_t(4) << 20, 'x'));
    std::string bytes;
    {
        // LargeAllocations counts the large allocations made while it is alive.
        const testsupport::LargeAllocations large;
        bytes = ReadAllBytes(path);
        EXPECT_EQ(large.count(), 1);  // no growing copy
    }
    // The 4 MiB file comes back whole.
    EXPECT_EQ(bytes.size(), size_t(4) << 20);
#else
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
}
