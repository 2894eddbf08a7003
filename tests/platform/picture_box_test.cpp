// The picture box: complete reads only, animation, and saving the shown bytes.
#include "platform/picture_box.h"
#include "sample/lib/gif_encoder.h"
#include "tests/support/small_file_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMovie>

#include <array>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testsupport::ErrorOf;
using testsupport::GifFrameAt;
using testsupport::SmallFileSystem;
using testsupport::TempDir;

namespace {

// Builds a 20 by 10 GIF with a two-entry palette, every frame filled with palette index `colour`.
// With two or more frames the second frame takes the other index, so the animation really changes:
// Gif(2, 0) gives frame 0 all index 0 and frame 1 all index 1.
std::string Gif(int frames, uint8_t colour)
{
    std::vector<std::vector<uint8_t>> pixels(size_t(frames), std::vector<uint8_t>(20 * 10, colour));
    // `colour` is expected to be 0 or 1, so 1 - colour is the other palette index.
    if (frames > 1)
        pixels[1].assign(200, uint8_t(1 - colour));
    return sample::EncodeGif(20, 10, {0x000000, 0xFFFFFF}, pixels, 10);
}

// A still picture of noise, larger than a page of the file system when compressed.
std::string NoiseGif()
{
    // The palette is a grey ramp and the pixels are pseudo-random indices into it, so the encoded
    // picture barely compresses; the assertion on its size depends on this.
    std::vector<uint32_t> palette;
    std::vector<uint8_t> pixels;
    uint32_t seed = 1;
    for (int i = 0; i < 256; ++i)
        palette.push_back(uint32_t(i) * 0x010101);
    for (int i = 0; i < 100 * 100; ++i) {
        // A fixed seed and a linear congruential step make the noise identical on every run, so
        // the file size stays the same.
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, which vary more from step to step than the lowest bits
        // do.
        pixels.push_back(uint8_t(seed >> 16));
    }
    return sample::EncodeGif(100, 100, palette, {pixels});
}

// One-pixel frames on a larger canvas (the screen size in bytes 6 to 9): the reader draws
// each frame onto a canvas-sized image.
std::string OnCanvas(std::string gif, int width, int height)
{
    // The screen width and height are little-endian 16-bit fields: a width of 300 is written as
    // the bytes 0x2C, 0x01, and 0xFFFF as 0xFF, 0xFF.
    gif[6] = char(width & 0xFF);
    gif[7] = char(width >> 8);
    gif[8] = char(height & 0xFF);
    gif[9] = char(height >> 8);
    return gif;
}

// Every image made takes the next serial number, which QImage::cacheKey() holds in its upper half.
uint64_t NextImageSerial() { return QImage(1, 1, QImage::Format_Mono).cacheKey() >> 32; }

// Writes beyond `bytes` fail with "File too large" while it lives.
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard limit, so the destructor can raise it back.
    // SIGXFSZ is ignored because its default action ends the process; while it is ignored, an
    // over-limit write fails with an error instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit and the previous handler, so later cases and tests write without the
    // limit.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    // The limits in force before the constructor, to be restored.
    rlimit saved_{};
    // The SIGXFSZ handler that was set before the constructor, to be restored.
    void (*signal_)(int) = nullptr;
};

}  // namespace

TEST(PictureBox, ShowsOnlyCompletePicturesAndSavesTheirBytes)
{
    TempDir dir;
    const std::string still = Gif(1, 1), moving = Gif(2, 0);
    testsupport::WriteFile(dir / "still.gif", still);
    testsupport::WriteFile(dir / "moving.gif", moving);
    testsupport::WriteFile(dir / "cut.gif", moving.substr(0, 10));

    platform::PictureBox box;
    // The call is not wrapped in an exception check: saving with nothing shown must neither throw
    // nor create a file.
    box.saveToFile(dir / "none.bmp");  // nothing shown yet: no file
    // FileMode is negative for a path that does not exist.
    EXPECT_FALSE(testsupport::FileMode(dir / "none.bmp") >= 0);

    // Each load must end with the picture's own frame count: 1 for the still picture, then 2 for
    // the moving one.
    box.loadFromFile(dir / "still.gif");
    EXPECT_EQ(box.frameCount(), 1);
    box.loadFromFile(dir / "moving.gif");
    EXPECT_EQ(box.frameCount(), 2);

    // The first 10 bytes hold the signature and part of the screen descriptor, but no frame and no
    // trailer.
    EXPECT_THROW(box.loadFromFile(dir / "cut.gif"), std::exception);
    try {
        box.loadFromFile(dir / "missing.gif");
        FAIL();
    } catch (const std::exception& e) {
        // The error message must contain the full path that was asked for.
        EXPECT_NE(std::string(e.what()).find(dir / "missing.gif"), std::string::npos);
    }
    EXPECT_EQ(box.frameCount(), 2);  // the failed reads left the picture in place

    box.saveToFile(dir / "saved.bmp");
    // The save writes back the bytes as they were loaded, even under a .bmp name, so the result
    // equals the GIF file byte for byte.
    EXPECT_EQ(testsupport::ReadFile(dir / "saved.bmp"), moving);
    EXPECT_THROW(box.saveToFile(dir / "no-folder/saved.gif"), std::exception);
}

// Every case loads over the same shown picture. The message joins the quoted path and the reader's
// reason, and afterwards the shown bytes and the frame count must still be those of moving.gif.
TEST(PictureBox, AnIncompleteOrUnreadableFileRaisesTheReadersErrorAndKeepsThePicture)
{
    TempDir dir;
    const std::string moving = Gif(2, 0);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"half.gif", moving.substr(0, moving.size() / 2), "Not a complete GIF file"},
        {"no-trailer.gif", moving.substr(0, moving.size() - 1), "Not a complete GIF file"},
        {"header.gif", moving.substr(0, 10), "Not a complete GIF file"},
        {"undecodable.gif", GifFrameAt(1, 1, 0, 0, 13), "Unable to read image data"},
        // Canvases beyond the limit, by the screen or by a frame: every frame would be drawn on one.
        {"huge.gif", OnCanvas(Gif(1, 1), 0xFFFF, 0xFFFF), "Picture larger than 1024 x 1024 pixels"},
        {"wide.gif", GifFrameAt(1025, 1, 0, 0), "Picture larger than 1024 x 1024 pixels"},
        {"high.gif", GifFrameAt(1, 1025, 0, 0), "Picture larger than 1024 x 1024 pixels"},
        {"frame-right.gif", GifFrameAt(0, 0, 1024, 0), "Picture larger than 1024 x 1024 pixels"},
        {"frame-below.gif", GifFrameAt(16, 16, 0, 1024), "Picture larger than 1024 x 1024 pixels"},
    };
    // The picture that every failed load must leave in place.
    testsupport::WriteFile(dir / "shown.gif", moving);
    platform::PictureBox box;
    box.loadFromFile(dir / "shown.gif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(dir / c.name, c.bytes);
        EXPECT_EQ(ErrorOf([&] { box.loadFromFile(dir / c.name); }),
                  "Cannot read the picture \"" + (dir / c.name) + "\": " + c.reason);
        EXPECT_EQ(box.pictureBytes().toStdString(), moving);
        EXPECT_EQ(box.frameCount(), 2);
    }
}

// Both cases sit exactly at the limit. In the first, the screen is 1024 by 1024. In the second,
// there is no screen size and a one-pixel frame sits at 1023, 1023, which grows the canvas to 1023
// + 1 = 1024 in each direction.
TEST(PictureBox, ShowsPicturesUpToTheSizeLimit)
{
    static_assert(platform::kMaxPictureSide == 1024);
    TempDir dir;
    platform::PictureBox box;
    for (const auto& [width, height, left, top] : {std::array{1024, 1024, 0, 0}, std::array{0, 0, 1023, 1023}}) {
        testsupport::WriteFile(dir / "big.gif", GifFrameAt(width, height, left, top));
        box.loadFromFile(dir / "big.gif");
        EXPECT_EQ(box.movie()->currentImage().size(), QSize(1024, 1024));
    }
}

// A fifo, a link to a character device and a folder must all be refused with the same
// access-denied message. The call must return rather than block, and the shown picture must stay.
TEST(PictureBox, OpensRegularFilesOnlyWithoutWaiting)
{
    TempDir dir;
    const std::string moving = Gif(2, 0);
    testsupport::WriteFile(dir / "shown.gif", moving);
    ASSERT_EQ(::mkfifo((dir / "fifo.gif").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("/dev/null", (dir / "device.gif").c_str()), 0);
    testsupport::MakeDirs(dir / "folder.gif");
    platform::PictureBox box;
    box.loadFromFile(dir / "shown.gif");
    for (const char* name : {"fifo.gif", "device.gif", "folder.gif"}) {
        SCOPED_TRACE(name);
        const testsupport::FifoWriter writer(dir / name);
        EXPECT_EQ(ErrorOf([&] { box.loadFromFile(dir / name); }),
                  "Cannot open file \"" + (dir / name) + "\". File access denied");
        EXPECT_EQ(box.pictureBytes().toStdString(), moving);
    }
}

// There are 100 one-pixel frames on a 300 by 300 canvas. Decoding them all on load would create
// about 100 canvas-sized images, but at most 3 are allowed here.
TEST(PictureBox, DecodesEachFrameOnlyWhenTheAnimationShowsIt)
{
    TempDir dir;
    const std::vector<std::vector<uint8_t>> frames(100, std::vector<uint8_t>(1, 1));
    testsupport::WriteFile(dir / "many.gif",
                           OnCanvas(sample::EncodeGif(1, 1, {0x000000, 0xFFFFFF}, frames, 10), 300, 300));

    platform::PictureBox box;
    const uint64_t before = NextImageSerial();
    box.loadFromFile(dir / "many.gif");
    // NextImageSerial makes one image of its own, so that one is subtracted from the difference.
    const uint64_t imagesMade = NextImageSerial() - before - 1;
    EXPECT_LE(imagesMade, 3u);  // the first frame, not one image per frame
    EXPECT_EQ(box.frameCount(), 100);
    ASSERT_NE(box.movie(), nullptr);
    EXPECT_EQ(box.movie()->currentFrameNumber(), 0);
    // The next frame is decoded on demand when the movie moves to it.
    EXPECT_TRUE(box.movie()->jumpToNextFrame());
    EXPECT_EQ(box.movie()->currentFrameNumber(), 1);
}

// Each case saves the same noise picture to a target that cannot be written in full. The error
// text must match, the old target must be unchanged, and the folder must hold nothing beyond what
// was there before.
TEST(PictureBox, AFailedSaveReportsTheWriteErrorAndLeavesTheFileAsItWas)
{
    enum class Failure { Device, FileSizeLimit, FullFileSystem };
    const struct {
        Failure failure;
        const char* error;
    } cases[] = {
        {Failure::Device, "Disk full"},            // refuses every write, as /dev/full
        {Failure::FileSizeLimit, "I/O error 27"},  // "File too large"
        {Failure::FullFileSystem, "Disk full"},
    };
    TempDir dir;
    const std::string picture = NoiseGif();
    ASSERT_GT(picture.size(), 8192u);  // more than the old file's page gives back when emptied
    testsupport::WriteFile(dir / "shown.gif", picture);
    platform::PictureBox box;
    box.loadFromFile(dir / "shown.gif");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.failure));
        const TempDir folder;
        const std::string target = folder / "saved.gif";
        std::optional<SmallFileSystem> small;
        if (c.failure == Failure::Device) {
            // A device like /dev/full, of the test's own.
            if (::mknod(target.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
                std::cerr << "no device could be made: the device is not tried\n";
                continue;
            }
        } else {
            // The small file system is mounted on the case's own folder, so the save runs out of
            // space there.
            if (c.failure == Failure::FullFileSystem) {
                small.emplace(folder.path());
                if (!small->mounted()) {
                    std::cerr << "no small file system could be mounted: the full disk is not tried\n";
                    continue;
                }
            }
            // The old content is written before the disk is filled, so there is an existing file
            // whose survival can be checked.
            testsupport::WriteFile(target, "old picture");
            if (small)
                small->Fill("filler");
        }
        std::optional<FileSizeLimit> limit;
        if (c.failure == Failure::FileSizeLimit)
            limit.emplace(16);
        const std::string error = ErrorOf([&] { box.saveToFile(target); });
        // The limit is dropped right after the save, so the checks and the next cases write
        // without it.
        limit.reset();

        EXPECT_EQ(error, c.error);
        struct stat st {};
        if (c.failure == Failure::Device)
            EXPECT_TRUE(::stat(target.c_str(), &st) == 0 && S_ISCHR(st.st_mode));  // written, not replaced
        else
            EXPECT_EQ(testsupport::ReadFile(target), "old picture");
        std::set<std::string> left = {"saved.gif"};
        if (small)
            left.insert("filler");
        EXPECT_EQ(testsupport::NamesIn(folder.path()), left);  // nothing written beside it stays
    }
}
