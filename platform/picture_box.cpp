#include "platform/picture_box.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gif_structure.h"
#include "platform/text_codec.h"

#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string ReadError(const std::string& path, const QString& reason)
{
    return "Cannot read the picture \"" + path + "\": " + ToBytes(reason);
}

std::string CreateError(const std::string& path, const QString& reason)
{
    return "Cannot create file \"" + path + "\". " + ToBytes(reason);
}

// A device or a pipe cannot be replaced by a file written beside it: it is written in place,
// and opening it never waits for a reader.
void WriteInPlace(const std::string& path, const QByteArray& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw Error(CreateError(path, qt_error_string(errno)));
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        ThrowIoFromErrno(err, path);
    }
    try {
        WriteFully(fd, bytes.constData(), size_t(bytes.size()), path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        ThrowIoFromErrno(errno, path);
}

bool IsDeviceOrPipe(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 &&
           (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

PictureBox::~PictureBox() { stop(); }

void PictureBox::stop()
{
    if (movie_)
        movie_->stop();
    setMovie(nullptr);
    movie_.reset();
    buffer_.reset();
}

void PictureBox::loadFromFile(const std::string& path)
{
    QByteArray bytes;
    {
        std::optional<ByteFile> file;
        try {
            file.emplace(ByteFile::OpenRead(path));
        } catch (const IoError& e) {
            throw Error("Cannot open file \"" + path + "\". " + e.what());
        }
        char chunk[65536];
        while (const size_t got = file->ReadSome(chunk, sizeof chunk))
            bytes.append(chunk, qsizetype(got));
        file->Close();
    }

    // Completeness comes from the block structure, so that no frame is decoded ahead of its turn.
    const std::optional<GifCanvas> canvas =
        CompleteGifCanvas(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!canvas)
        throw Error(ReadError(path, "Not a complete GIF file"));
    if (canvas->width > kMaxPictureSide || canvas->height > kMaxPictureSide)
        throw Error(ReadError(path, "Picture larger than " + QString::number(kMaxPictureSide) + " x " +
                                        QString::number(kMaxPictureSide) + " pixels"));
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(buffer.get(), "gif");
    movie->start();  // decodes the first frame, within Qt's image allocation limit
    if (movie->currentImage().isNull())
        throw Error(ReadError(path, movie->lastErrorString()));

    stop();
    bytes_ = bytes;
    buffer_ = std::move(buffer);
    movie_ = std::move(movie);
    setMovie(movie_.get());
    // The label waits for a running movie's signals to paint it, but this one sent its first
    // frame's before the label listened: the label is shown the picture it holds now. Later
    // frames reach it through the movie's signals.
    updateGeometry();
    update();
}

int PictureBox::frameCount() const { return movie_ ? movie_->frameCount() : 0; }

void PictureBox::saveToFile(const std::string& path) const
{
    if (bytes_.isEmpty())
        return;
    if (IsDeviceOrPipe(path)) {
        WriteInPlace(path, bytes_);
        return;
    }
    QSaveFile file(QString::fromStdString(path));
    file.setDirectWriteFallback(true);  // a folder that takes no new file: the file itself is written
    if (!file.open(QIODevice::WriteOnly))
        throw Error(CreateError(path, file.errorString()));
    // Written through the handle, so that a failure gives its system error; the file written
    // beside the target is discarded when this leaves without a commit.
    WriteFully(file.handle(), bytes_.constData(), size_t(bytes_.size()), path);
    if (!file.flush() || !file.commit())
        throw Error("Cannot write file \"" + path + "\". " + ToBytes(file.errorString()));
}

}  // namespace platform
