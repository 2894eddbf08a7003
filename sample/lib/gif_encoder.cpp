/*
 * Encodes frames of palette indices as a GIF that giflib writes straight into a std::string
 * through AppendToString. The index-based EncodeGif checks every input before it writes anything.
 * It then writes the screen with a global colour table padded to a power of two. With more than
 * one frame it adds a loop-for-ever block and a delay before each frame, then writes each
 * full-size frame row by row. The QImage overload maps each frame to the nearest palette colour
 * and hands the indices to the first overload. Any failure is thrown as platform::Error with
 * giflib's reason.
 */
#include "sample/lib/gif_encoder.h"

#include "platform/errors.h"

#include <gif_lib.h>

#include <memory>

namespace sample {

namespace {

// This runs only when an exception leaves EncodeGif before the handle is released, so any close
// error is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
struct ColorMapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

[[noreturn]] void Fail(int error)
{
    // A code that GifErrorString does not know gives null, which is reported as "unknown error".
    const char* reason = GifErrorString(error);
    throw platform::Error(std::string("Cannot encode the GIF picture: ") + (reason ? reason : "unknown error"));
}

void Check(GifFileType* gif, int result)
{
    // giflib records the cause of a failed call in gif->Error.
    if (result != GIF_OK)
        Fail(gif->Error);
}

void CheckPalette(const std::vector<uint32_t>& palette)
{
    // A GIF colour table holds at most 256 colours, and each pixel is one 8-bit index.
    if (palette.empty() || palette.size() > 256)
        throw platform::Error("GIF palette must hold 1 to 256 colours");
}

int AppendToString(GifFileType* gif, const GifByteType* bytes, int length)
{
    // UserData is the string given to EGifOpen. Returning the full length tells giflib that every
    // byte was taken.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
    return length;
}

// The palette padded with black to the power of two a GIF colour table holds.
std::unique_ptr<ColorMapObject, ColorMapFreer> ColorTable(const std::vector<uint32_t>& palette)
{
    // The smallest table size is 2. A palette of 5 colours takes size through 2, 4 and 8, leaving
    // entries 5 to 7 black.
    int size = 2;
    while (size < static_cast<int>(palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
    std::unique_ptr<ColorMapObject, ColorMapFreer> map(GifMakeMapObject(size, colours.data()));
    // giflib gives null only when it cannot allocate the map, so this is reported as out of
    // memory.
    if (!map)
        Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    return map;
}

// The application block that makes viewers loop the animation for ever.
void PutLoopForEver(GifFileType* gif)
{
    static const GifByteType kLoop[] = {1, 0, 0};  // sub-block 1: loop count 0 = for ever
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    Check(gif, EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"));
    Check(gif, EGifPutExtensionBlock(gif, sizeof kLoop, kLoop));
    Check(gif, EGifPutExtensionTrailer(gif));
}

void PutFrameDelay(GifFileType* gif, int delayCentiseconds)
{
    // The previous frame is left in place, but each frame covers the whole screen anyway, and no
    // colour is transparent.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    Check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block));
}

}  // namespace

std::string EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                      const std::vector<std::vector<uint8_t>>& frames, int delayCentiseconds)
{
    // The width and height must fit GIF's 16-bit fields, as the delay must below.
    if (width < 1 || width > 0xFFFF || height < 1 || height > 0xFFFF)
        throw platform::Error("GIF size out of range");
    CheckPalette(palette);
    if (frames.empty())
        throw platform::Error("GIF needs at least one frame");
    if (delayCentiseconds < 0 || delayCentiseconds > 0xFFFF)
        throw platform::Error("GIF frame delay out of range");
    const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (const auto& frame : frames) {
        if (frame.size() != pixelCount)
            throw platform::Error("GIF frame does not match the picture size");
        // A bad index throws before the output is started, so a failed call leaves nothing partly
        // written.
        for (const uint8_t index : frame)
            if (index >= palette.size())
                throw platform::Error("GIF pixel outside the palette");
    }

    std::string out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, AppendToString, &error));
    if (!gif)
        Fail(error);
    // Sets GIF89 as the version, which is the version that has the extension blocks written below.
    EGifSetGifVersion(gif.get(), true);
    const auto colours = ColorTable(palette);
    // Colour resolution 8, background index 0, and the padded table as the global colour map.
    Check(gif.get(), EGifPutScreenDesc(gif.get(), width, height, 8, 0, colours.get()));
    const bool animated = frames.size() > 1;
    if (animated)
        PutLoopForEver(gif.get());
    std::vector<GifPixelType> row;  // a copy: giflib may change the row it is given
    for (const auto& frame : frames) {
        if (animated)
            PutFrameDelay(gif.get(), delayCentiseconds);
        // The frame is not interlaced and has no local colour map, so it uses the global table.
        Check(gif.get(), EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr));
        // For a width of 2 and a height of 3, start takes the values 0, 2 and 4: one row each.
        for (size_t start = 0; start < pixelCount; start += size_t(width)) {
            row.assign(frame.begin() + std::ptrdiff_t(start), frame.begin() + std::ptrdiff_t(start) + width);
            Check(gif.get(), EGifPutLine(gif.get(), row.data(), width));
        }
    }
    // Releasing the handle stops GifCloser from closing it a second time.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)  // writes the trailer and frees
        Fail(error);
    return out;
}

std::string EncodeGif(const std::vector<QImage>& frames, const std::vector<uint32_t>& palette, int delayCentiseconds)
{
    CheckPalette(palette);
    if (frames.empty())
        throw platform::Error("GIF needs at least one frame");
    QList<QRgb> table;
    for (const uint32_t rgb : palette)
        table.append(qRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)));
    // The first frame sets the size, and every other frame must match it.
    const int width = frames.front().width(), height = frames.front().height();
    std::vector<std::vector<uint8_t>> indices;
    for (const QImage& frame : frames) {
        if (frame.size() != frames.front().size())
            throw platform::Error("GIF frame does not match the picture size");
        // Each result holds an index into `table`, so every index is below the palette's size.
        const QImage indexed = frame.convertToFormat(QImage::Format_Indexed8, table);  // nearest colour
        std::vector<uint8_t>& pixels = indices.emplace_back();
        pixels.reserve(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            pixels.insert(pixels.end(), indexed.constScanLine(y), indexed.constScanLine(y) + width);
    }
    // The palette and the sizes are checked again there before encoding.
    return EncodeGif(width, height, palette, indices, delayCentiseconds);
}

}  // namespace sample
