// Speed of the two per-field services: one INI lookup and one big-endian read.
#include "editor/core/ini_reader.h"
#include "editor/core/prototype_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder for the benchmark's files, removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

constexpr int kIniLines = 6000;  // the header and 5,999 key lines

void BM_ReadIniValueLastKey(benchmark::State& state)
{
    const std::string path = Scratch().File("pro_crit.ini");
    std::string text = "[Description]\r\n";
    for (int i = 1; i < kIniLines; ++i)
        text += std::to_string(i * 100) + "=Critter name number " + std::to_string(i) + "\r\n";
    WriteBytes(path, text);
    const std::string lastKey = std::to_string((kIniLines - 1) * 100);

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadIniValue(path, "Description", lastKey));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadIniValueLastKey)->Unit(benchmark::kMicrosecond);

void BM_ReadBigEndian(benchmark::State& state)
{
    const std::string path = Scratch().File("critter.pro");
    WriteBytes(path, std::string(size_t(editor::kFallout2ProtoSize), '\x05'));
    const editor::ProtoField& field = *editor::FindProtoField("ExpPoints");

    for (auto _ : state)
        benchmark::DoNotOptimize(editor::ReadBigEndian(path, field.offset, field.width));
}
BENCHMARK(BM_ReadBigEndian)->Unit(benchmark::kMicrosecond);

}  // namespace

