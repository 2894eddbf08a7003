// Speed of showing a picture file in the picture box.
#include "platform/picture_box.h"
#include "sample/lib/gif_encoder.h"
#include "tests/support/test_support.h"

#include <benchmark/benchmark.h>

namespace {

// 100 one-pixel frames on the largest canvas that is shown: small on disk, large to decode.
void BM_LoadGifOf100FramesOnALargeCanvas(benchmark::State& state)
{
    testsupport::TempDir dir;
    std::string gif = sample::EncodeGif(1, 1, {0x000000, 0xFFFFFF}, std::vector<std::vector<uint8_t>>(100, {1}), 10);
    const int side = platform::kMaxPictureSide;
    gif[6] = char(side & 0xFF), gif[7] = char(side >> 8), gif[8] = char(side & 0xFF), gif[9] = char(side >> 8);
    testsupport::WriteFile(dir / "many.gif", gif);
    platform::PictureBox box;
    for (auto _ : state)
        box.loadFromFile(dir / "many.gif");
    if (box.frameCount() != 100)
        state.SkipWithError("the picture was not shown");
}
BENCHMARK(BM_LoadGifOf100FramesOnALargeCanvas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
