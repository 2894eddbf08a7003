// The GIF writer, checked against Qt's GIF reader.
#include "sample/lib/gif_encoder.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Frame = std::vector<uint8_t>;

// The green channel is the index itself, so every colour of a palette of up to 256 entries is
// distinct. A decoded pixel therefore identifies one index.
std::vector<uint32_t> Palette(int count)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(static_cast<uint32_t>((i * 0x3B) & 0xFF) << 16 | static_cast<uint32_t>(i) << 8 |
                          static_cast<uint32_t>(255 - i));
    return palette;
}

Frame Noise(int width, int height, int colours, uint32_t seed)
{
    Frame frame;
    for (int i = 0; i < width * height; ++i) {
        // A linear congruential step makes each seed give the same noise on every run.
        seed = seed * 1103515245u + 12345u;
        // The higher bits of the seed, taken modulo the colour count, give an index below colours.
        frame.push_back(static_cast<uint8_t>((seed >> 16) % static_cast<uint32_t>(colours)));
    }
    return frame;
}

// Decodes every frame of the GIF bytes and compares it pixel for pixel with the palette colours.
void ExpectDecodesTo(const std::string& gif, int width, int height, const std::vector<uint32_t>& palette,
                     const std::vector<Frame>& frames)
{
    QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    for (size_t f = 0; f < frames.size(); ++f) {
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << "frame " << f << ": " << reader.errorString().toStdString();
        ASSERT_EQ(image.width(), width);
        ASSERT_EQ(image.height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const uint32_t want = palette[frames[f][static_cast<size_t>(y * width + x)]];
                // Every decoded pixel is opaque.
                ASSERT_EQ(qAlpha(pixel), 255);
                // Only the 24 colour bits are compared with the palette value.
                ASSERT_EQ(pixel & 0xFFFFFFu, want) << "frame " << f << " at " << x << "," << y;
            }
    }
    // After the expected frames the reader must find none left.
    EXPECT_TRUE(reader.read().isNull()) << "more frames than written";
}

TEST(GifEncoder, StillPicturesDecodePixelForPixel)
{
    struct Case {
        int width, height, colours;
    };
    // Palette sizes around the colour table steps; 300 × 300 noise fills the code table many times.
    for (const Case c :
         {Case{1, 1, 1}, Case{13, 7, 3}, Case{40, 30, 5}, Case{300, 300, 2}, Case{300, 300, 17}, Case{300, 300, 256}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.colours));
        const auto palette = Palette(c.colours);
        // The seed differs between cases, so each case gets its own noise.
        const Frame frame = Noise(c.width, c.height, c.colours, static_cast<uint32_t>(c.width + c.colours));
        ExpectDecodesTo(sample::EncodeGif(c.width, c.height, palette, {frame}), c.width, c.height, palette, {frame});
    }
}

TEST(GifEncoder, LongRunsReachTheWidestCodes)
{
    const auto palette = Palette(4);
    Frame frame(400 * 300, 1);
    // A 3 every 997 pixels breaks the runs of 1 without making them short.
    for (size_t i = 0; i < frame.size(); i += 997)
        frame[i] = 3;
    const std::string gif = sample::EncodeGif(400, 300, palette, {frame});
    // For 120000 pixels the file must stay under 6000 bytes.
    EXPECT_LT(gif.size(), frame.size() / 20);
    ExpectDecodesTo(gif, 400, 300, palette, {frame});
}

TEST(GifEncoder, TwoFrameAnimationLoopsWithItsDelay)
{
    const auto palette = Palette(6);
    const std::vector<Frame> frames = {Noise(31, 17, 6, 1), Noise(31, 17, 6, 2)};
    // The last argument, 35, is the delay per frame.
    const std::string gif = sample::EncodeGif(31, 17, palette, frames, 35);
    ExpectDecodesTo(gif, 31, 17, palette, frames);

    QByteArray bytes(gif.data(), static_cast<qsizetype>(gif.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    EXPECT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 2);
    EXPECT_EQ(reader.loopCount(), -1);  // for ever
    // The delay is read after the first frame. The expected 350 is ten times the 35 given, in
    // milliseconds.
    ASSERT_FALSE(reader.read().isNull());
    EXPECT_EQ(reader.nextImageDelay(), 350);
}

TEST(GifEncoder, PicturesTakeTheNearestPaletteColour)
{
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF};
    QImage first(12, 8, QImage::Format_RGB32), second(12, 8, QImage::Format_RGB32);
    first.fill(QColor(250, 10, 5));
    // The single green pixel at x 3, y 2 is frame index 2 × 12 + 3 = 27.
    first.setPixel(3, 2, qRgb(20, 240, 30));
    second.fill(QColor(200, 210, 220));
    Frame red(96, 1);
    red[2 * 12 + 3] = 2;
    // The reddish fill maps to red (index 1), the green pixel to index 2, and the light grey
    // second picture to white (index 3).
    ExpectDecodesTo(sample::EncodeGif({first, second}, palette, 20), 12, 8, palette, {red, Frame(96, 3)});
    // Pictures of different sizes are refused with this error.
    EXPECT_EQ(testsupport::ErrorOf([&] {
                  sample::EncodeGif({first, QImage(8, 12, QImage::Format_RGB32)}, palette);
              }),
              "GIF frame does not match the picture size");
}

}  // namespace
