/*
 * Test helpers for files and dialogs. Scoped objects change something in their constructor and
 * undo it in their destructor: a temporary folder, the current directory, recorders for the error
 * and message boxes, and a thread that lets a FIFO open go on. Plain helpers read and write files,
 * list folders and build small one-frame GIF bytes.
 */
#include "tests/support/test_support.h"

#include "platform/dialogs.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace testsupport {

namespace fs = std::filesystem;

std::string GifFrameAt(int screenWidth, int screenHeight, int left, int top, uint8_t codeSize)
{
    std::string gif = "GIF89a";
    // Appends the value as two bytes, low byte first: 300 gives 0x2C then 0x01, and values above
    // 65535 lose their high bits.
    const auto word = [&](int value) {
        gif += char(value & 0xFF);
        gif += char(value >> 8);
    };
    word(screenWidth);
    word(screenHeight);
    gif += std::string("\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00", 9);  // two colours
    gif += '\x2C';
    for (const int value : {left, top, 1, 1})
        word(value);
    gif += '\x00';
    // The code size is written unchecked, so a caller can pass one above 12 to get a frame that
    // reads as no picture.
    gif += char(codeSize);
    return gif + std::string("\x02\x44\x01\x00\x3B", 5);
}

// The thread starts in the initializer list; path_ and done_ are declared before thread_, so both
// are set before the lambda reads them.
FifoWriter::FifoWriter(std::string path)
    : path_(std::move(path)), thread_([this] {
          while (!done_) {
              // A non-blocking write-only open of a FIFO fails until a reader has it open, so the
              // loop yields until then, opens once and closes at once.
              const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) {
                  ::close(fd);
                  return;
              }
              std::this_thread::yield();
          }
      })
{
}

FifoWriter::~FifoWriter()
{
    // This ends the loop if no reader ever came, and joining here keeps the thread from touching
    // path_ after it is destroyed.
    done_ = true;
    thread_.join();
}

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "tolvane-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the buffer itself, so afterwards pattern names the
    // created folder.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Read-only files and folders must not stop the clean-up.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // A fixture is rewritten whatever attributes the program left on it, also by a user who,
    // unlike root, is stopped by a missing write bit.
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

int FileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    // Only the permission bits are kept, so a file with mode 0100644 gives 0644, and -1 means stat
    // failed.
    return int(st.st_mode & 0777);
}

std::string CorpusDir()
{
    std::error_code ec;
    return fs::is_directory(CORPUS_DIR, ec) ? std::string(CORPUS_DIR) : std::string();
}

BoxLog::BoxLog()
{
    // Both recorders capture this, which is why the destructor clears them before the object goes
    // away.
    platform::SetErrorBoxRecorder([this](const std::string& caption, const std::string& text) {
        lastCaption = caption;
        errors.push_back(text);
    });
    platform::SetMessageBoxRecorder([this](const std::string& caption, const std::string& text) {
        lastCaption = caption;
        messages.push_back(text);
    });
}

BoxLog::~BoxLog()
{
    platform::SetErrorBoxRecorder(nullptr);
    platform::SetMessageBoxRecorder(nullptr);
}

ScopedCwd::ScopedCwd(const std::string& path) : previous_(fs::current_path().string()) { fs::current_path(path); }

ScopedCwd::~ScopedCwd()
{
    std::error_code ec;
    fs::current_path(previous_, ec);
}

}  // namespace testsupport
