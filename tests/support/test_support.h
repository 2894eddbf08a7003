#pragma once
// Helpers shared by the tests: fresh temporary folders, file bytes, and box recorders.

#include <atomic>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The message of the error the action raises, or "(no error)".
template <typename F>
std::string ErrorOf(F&& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// While it lives, a thread opens the write end of the FIFO at `path` (once, as soon as a reader
// waits), so that an open of the read end that waits for a writer goes on, reading nothing,
// instead of hanging the test.
class FifoWriter {
public:
    explicit FifoWriter(std::string path);
    ~FifoWriter();
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

private:
    std::string path_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A fresh folder under the system's temporary folder, removed (with its contents) at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
void MakeDirs(const std::string& path);
int FileMode(const std::string& path);                     // permission bits
std::set<std::string> NamesIn(const std::string& folder);  // every entry of the folder

// A GIF whose one frame of 1 x 1 pixels stands at (left, top) on a screen of the given size; a
// frame whose LZW code size is beyond the format's (above 12) reads as no picture.
std::string GifFrameAt(int screenWidth, int screenHeight, int left, int top, uint8_t codeSize = 2);

// The corpus of real game files beside the project, or empty when it is not there.
std::string CorpusDir();

// Records what the error box and the message box would show while it lives.
class BoxLog {
public:
    BoxLog();
    ~BoxLog();
    std::vector<std::string> errors;    // texts of error boxes
    std::vector<std::string> messages;  // texts of message boxes
    std::string lastCaption;
    void Clear()
    {
        errors.clear();
        messages.clear();
    }
};

// Changes the current directory while it lives.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& path);
    ~ScopedCwd();

private:
    std::string previous_;
};

}  // namespace testsupport
