// Speed of the two per-field services (one INI lookup and one big-endian read) and of the name
// cache, which looks up every prototype's name in one pass.
#include "editor/core/ini_reader.h"
#include "editor/core/listing.h"
#include "editor/core/prototype_file.h"
#include "tests/support/test_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The benchmark's files, in a fresh folder removed at exit.
const testsupport::TempDir& Scratch()
{
    static const testsupport::TempDir folder;
    return folder;
}

constexpr int kIniLines = 6000;  // the header and 5,999 key lines

std::string IniText()
{
    std::string text = "[Description]\r\n";
    for (int i = 1; i < kIniLines; ++i)
        text += std::to_string(i * 100) + "=Critter name number " + std::to_string(i) + "\r\n";
    return text;
}

void BM_ReadIniValueLastKey(benchmark::State& state)
{
    const std::string path = Scratch() / "pro_crit.ini";
    const std::string text = IniText();
    testsupport::WriteFile(path, text);
    const std::string lastKey = std::to_string((kIniLines - 1) * 100);

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadIniValue(path, "Description", lastKey));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadIniValueLastKey)->Unit(benchmark::kMicrosecond);

// A look-up behind one line of 16 MB of NUL bytes (a hole of a sparse file).
void BM_ReadIniValueAfterALongLine(benchmark::State& state)
{
    const std::string path = Scratch() / "long_line.ini";
    constexpr off_t kHole = 16 << 20;
    testsupport::WriteFile(path, "[Description]\r\n");
    if (::truncate(path.c_str(), kHole) != 0)
        state.SkipWithError("truncate failed");
    FILE* file = std::fopen(path.c_str(), "ab");
    std::fputs("\r\n100=Men\r\n", file);
    std::fclose(file);

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadIniValue(path, "Description", "100"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kHole));
}
BENCHMARK(BM_ReadIniValueAfterALongLine)->Unit(benchmark::kMillisecond);

// The name cache of a data folder of 1,000 prototypes against an INI of 6,000 lines, every
// second prototype without a key.
void BM_BuildNameCache(benchmark::State& state)
{
    const std::string program = Scratch() / "listing";
    testsupport::MakeDirs(program + "/FO2");
    testsupport::WriteFile(program + "/FO2/pro_crit.ini", IniText());
    for (int i = 1; i <= 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%08d.pro", i % 2 ? i : kIniLines + i);
        testsupport::WriteFile(program + "/FO2/" + name, "");
    }

    for (auto _ : state)
        editor::BuildNameCache(program, "/FO2/");
}
BENCHMARK(BM_BuildNameCache)->Unit(benchmark::kMicrosecond);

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
