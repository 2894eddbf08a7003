// The picture box: complete reads only, animation, and saving the shown bytes.
#include "platform/picture_box.h"
#include "sample/lib/gif_encoder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

std::string Gif(int frames, uint8_t colour)
{
    std::vector<std::vector<uint8_t>> pixels(size_t(frames), std::vector<uint8_t>(20 * 10, colour));
    if (frames > 1)
        pixels[1].assign(200, uint8_t(1 - colour));
    return sample::EncodeGif(20, 10, {0x000000, 0xFFFFFF}, pixels, 10);
}

}  // namespace

TEST(PictureBox, ShowsOnlyCompletePicturesAndSavesTheirBytes)
{
    TempDir dir;
    const std::string still = Gif(1, 1), moving = Gif(2, 0);
    testsupport::WriteFile(dir / "still.gif", still);
    testsupport::WriteFile(dir / "moving.gif", moving);
    testsupport::WriteFile(dir / "cut.gif", moving.substr(0, 10));

    platform::PictureBox box;
    box.saveToFile(dir / "none.bmp");  // nothing shown yet: no file
    EXPECT_FALSE(testsupport::FileMode(dir / "none.bmp") >= 0);

    box.loadFromFile(dir / "still.gif");
    EXPECT_EQ(box.frameCount(), 1);
    box.loadFromFile(dir / "moving.gif");
    EXPECT_EQ(box.frameCount(), 2);

    EXPECT_THROW(box.loadFromFile(dir / "cut.gif"), std::exception);
    try {
        box.loadFromFile(dir / "missing.gif");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(dir / "missing.gif"), std::string::npos);
    }
    EXPECT_EQ(box.frameCount(), 2);  // the failed reads left the picture in place

    box.saveToFile(dir / "saved.bmp");
    EXPECT_EQ(testsupport::ReadFile(dir / "saved.bmp"), moving);
    EXPECT_THROW(box.saveToFile(dir / "no-folder/saved.gif"), std::exception);
}
