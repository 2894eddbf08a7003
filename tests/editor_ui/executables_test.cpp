// The built programs start on the offscreen platform and keep running until they are closed.
#include "sample/lib/sample_folder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>

namespace {

// Starts the program in `folder` and reports whether it is still running a moment later.
bool StaysUp(const std::string& program, const std::string& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder));
    process.start(QString::fromStdString(program), {});
    if (!process.waitForStarted(5000))
        return false;
    const bool exited = process.waitForFinished(1500);
    process.kill();
    process.waitForFinished(5000);
    return !exited;
}

}  // namespace

TEST(Executables, TolvaneStartsOnTheSampleBesideIt)
{
    testsupport::TempDir dir;
    sample::BuildSampleProgramFolder(dir.path());
    std::filesystem::copy_file(BIN_DIR "/Tolvane", dir / "Tolvane");
    EXPECT_TRUE(StaysUp(dir / "Tolvane", dir.path()));
    // The start-up made the temp folder with the name cache.
    EXPECT_TRUE(std::filesystem::exists(dir / "temp/tmp.txt"));
}

TEST(Executables, MarliskStarts)
{
    testsupport::TempDir dir;
    EXPECT_TRUE(StaysUp(BIN_DIR "/Marlisk", dir.path()));
}
