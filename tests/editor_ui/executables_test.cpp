// The built programs start on the offscreen platform and keep running until they are closed.
#include "sample/lib/sample_folder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <functional>

namespace {

// Generous, so that a loaded machine never cuts a start-up short.
constexpr int kStartUpDeadlineMs = 120000;

// Starts the program in `folder`, waits until `ready` holds (or the program ends, or the
// deadline passes) and reports whether the program was then still running.
bool RunningWhen(const std::string& program, const std::string& folder, const std::function<bool()>& ready)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder));
    process.start(QString::fromStdString(program), {});
    if (!process.waitForStarted(kStartUpDeadlineMs))
        return false;
    const QDeadlineTimer deadline(kStartUpDeadlineMs);
    bool exited = false;
    while (!ready() && !deadline.hasExpired()) {
        if (process.waitForFinished(50)) {
            exited = true;
            break;
        }
    }
    const bool running = !exited && ready() && process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(kStartUpDeadlineMs);
    return running;
}

bool AnyGif(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".gif")
            return true;
    return false;
}

}  // namespace

TEST(Executables, TolvaneStartsOnTheSampleBesideIt)
{
    testsupport::TempDir dir;
    sample::BuildSampleProgramFolder(dir.path());
    std::filesystem::copy_file(BIN_DIR "/Tolvane", dir / "Tolvane");
    // The start-up's last step loads the first row, whose picture lands in the temp folder
    // after the name cache.
    const std::string temp = dir / "temp";
    EXPECT_TRUE(RunningWhen(dir / "Tolvane", dir.path(),
                            [&] { return std::filesystem::exists(temp + "/tmp.txt") && AnyGif(temp); }));
}

TEST(Executables, MarliskStarts)
{
    // Marlisk leaves nothing to watch for: it must still run a moment after it started.
    testsupport::TempDir dir;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(RunningWhen(BIN_DIR "/Marlisk", dir.path(), [&] { return clock.hasExpired(1500); }));
}
