// Speed of the listing (name cache and list refill) and of one load, in the real window.
#include "editor/ui/form1.h"
#include "platform/list_view.h"
#include "sample/lib/critters.h"
#include "sample/lib/zip_writer.h"
#include "tests/support/big_endian.h"
#include "tests/support/named.h"
#include "tests/support/test_support.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPrototypes = 2000;
constexpr int kIniLines = 6000;

// A program folder with 2,000 prototypes, a 6,000-line description INI and a picture archive.
struct BigFolder {
    testsupport::TempDir dir;
    BigFolder()
    {
        testsupport::MakeDirs(dir / "FO2");
        std::string ini = "[Description]\r\n";
        for (int i = 1; i < kIniLines; ++i)
            ini += std::to_string(i * 50) + "=Critter number " + std::to_string(i) + "\r\n";
        testsupport::WriteFile(dir / "FO2/pro_crit.ini", ini);
        for (int n = 1; n <= kPrototypes; ++n) {
            // Each prototype has 416 bytes of zeros with its number n written big-endian near the
            // start, so each file differs.
            std::string bytes(416, '\0');
            testsupport::PutBigEndian(bytes, 1, n, 2);
            testsupport::WriteFile(dir / ("FO2/" + sample::ProFileName(n)), bytes);
        }
        sample::WriteZip(dir / "frm_critters.zip", {{"gif_critters.lst", "none\r\n"}});
    }
};

void BM_ListingOf2000Prototypes(benchmark::State& state)
{
    BigFolder folder;
    // The form is built once, outside the timed loop. Only the rescan and the list refill are
    // measured, three times each.
    editor::TForm1 form(folder.dir.path());
    for (auto _ : state) {
        form.BuildFileLists();
        form.FillFileList();
    }
    // After the loop, the list must hold one row per prototype, or the run is reported as an error
    // instead of a time.
    if (testsupport::Named<platform::ListView>(form, "ListViewFiles")->rowCount() != kPrototypes)
        state.SkipWithError("the list is incomplete");
}
BENCHMARK(BM_ListingOf2000Prototypes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadCritter(benchmark::State& state)
{
    BigFolder folder;
    editor::TForm1 form(folder.dir.path());
    // Each iteration loads the same file, the last prototype written (number 2000).
    const std::string path = folder.dir / ("FO2/" + sample::ProFileName(kPrototypes));
    for (auto _ : state)
        benchmark::DoNotOptimize(form.LoadCritter(path));
}
BENCHMARK(BM_LoadCritter)->Unit(benchmark::kMicrosecond);

}  // namespace
