// Speed of the two per-field services: one INI lookup and one big-endian read.
#include "editor/core/ini_reader.h"
#include "editor/core/prototype_file.h"
#include "tests/support/test_support.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The benchmark's files, in a fresh folder removed at exit.
const testsupport::TempDir& Scratch()
{
    static const testsupport::TempDir folder;
    return folder;
}

constexpr int kIniLines = 6000;  // the header and 5,999 key lines

void BM_ReadIniValueLastKey(benchmark::State& state)
{
    const std::string path = Scratch() / "pro_crit.ini";
    std::string text = "[Description]\r\n";
    for (int i = 1; i < kIniLines; ++i)
        text += std::to_string(i * 100) + "=Critter name number " + std::to_string(i) + "\r\n";
    testsupport::WriteFile(path, text);
    const std::string lastKey = std::to_string((kIniLines - 1) * 100);

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadIniValue(path, "Description", lastKey));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadIniValueLastKey)->Unit(benchmark::kMicrosecond);

void BM_ReadBigEndian(benchmark::State& state)
{
    const std::string path = Scratch() / "critter.pro";
    testsupport::WriteFile(path, std::string(size_t(editor::kFallout2ProtoSize), '\x05'));
    const editor::ProtoField& field = editor::ProtoFieldOf(editor::Field::ExpPoints);

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadBigEndian(path, field.offset, field.width));
}
BENCHMARK(BM_ReadBigEndian)->Unit(benchmark::kMicrosecond);

}  // namespace
