// The GIF completeness test, read from the block structure alone.
#include "platform/gif_structure.h"
#include "sample/lib/gif_encoder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::IsCompleteGif;

namespace {

std::string Animation()
{
    std::vector<std::vector<uint8_t>> frames(3, std::vector<uint8_t>(12 * 5, 0));
    frames[1].assign(60, 1);
    return sample::EncodeGif(12, 5, {0x000000, 0xFFFFFF}, frames, 10);
}

// No global colour table, a comment, and one frame with a local colour table of four entries.
std::string WithLocalTable()
{
    std::string gif = "GIF89a";
    gif += std::string("\x01\x00\x01\x00\x00\x00\x00", 7);
    gif += std::string("\x21\xFE\x03", 3) + "abc" + std::string(1, '\0');
    gif += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x81", 10) + std::string(12, '\0');
    gif += std::string("\x02\x02\x44\x01\x00", 5);
    return gif + "\x3B";
}

}  // namespace

TEST(GifStructure, CompleteFilesPassAndEveryCutShortOneFails)
{
    const std::string complete[] = {sample::EncodeGif(4, 3, {0x000000, 0xFF0000}, {std::vector<uint8_t>(12, 1)}),
                                    Animation(), WithLocalTable()};
    for (const std::string& gif : complete) {
        EXPECT_TRUE(IsCompleteGif(gif));
        EXPECT_TRUE(IsCompleteGif(gif + "junk after the trailer"));
        for (size_t length = 0; length < gif.size(); ++length)
            EXPECT_FALSE(IsCompleteGif(gif.substr(0, length))) << length << " of " << gif.size();
    }
}

TEST(GifStructure, RefusesWhatIsNoGifFile)
{
    const std::string gif = WithLocalTable();
    std::string unknownBlock = gif;
    unknownBlock[unknownBlock.size() - 1] = '\x00';  // in place of the trailer
    std::string badSignature = gif;
    badSignature[4] = '8';
    const std::string cases[] = {
        unknownBlock, badSignature, gif.substr(0, 13) + "\x3B",  // a trailer but no frame
        "\x89PNG\r\n\x1A\n" + gif.substr(8),                     // another format
    };
    for (const std::string& bytes : cases)
        EXPECT_FALSE(IsCompleteGif(bytes)) << bytes;
}

TEST(GifStructure, TheCanvasIsTheScreenGrownToEveryFramesEdges)
{
    using testsupport::GifFrameAt;
    const struct {
        std::string gif;
        int width, height;
    } cases[] = {
        {Animation(), 12, 5},
        {GifFrameAt(10, 5, 0, 0), 10, 5},
        {GifFrameAt(0, 0, 7, 3), 8, 4},                  // no screen size: the frame's
        {GifFrameAt(4, 4, 20, 1), 21, 4},                // a frame to the right of the screen
        {GifFrameAt(0xFFFF, 2, 0xFFFF, 0), 0x10000, 2},  // the largest edge
    };
    for (const auto& c : cases) {
        const std::optional<platform::GifCanvas> canvas = platform::CompleteGifCanvas(c.gif);
        ASSERT_TRUE(canvas.has_value());
        EXPECT_EQ(canvas->width, c.width);
        EXPECT_EQ(canvas->height, c.height);
    }
    EXPECT_FALSE(platform::CompleteGifCanvas(Animation().substr(0, 20)).has_value());
}
