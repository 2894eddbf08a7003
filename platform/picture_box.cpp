#include "platform/picture_box.h"

#include "platform/errors.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QImageReader>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

PictureBox::~PictureBox()
{
    stop();
}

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
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot open file \"" + path + "\". " + ToBytes(file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    // Every frame must decode before the shown picture is replaced.
    QBuffer probe;
    probe.setData(bytes);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe, "gif");
    int frames = 0;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        ++frames;
    if (frames == 0)
        throw Error("Cannot read the picture \"" + path + "\": " + ToBytes(reader.errorString()));

    stop();
    bytes_ = bytes;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(bytes_);
    buffer_->open(QIODevice::ReadOnly);
    movie_ = std::make_unique<QMovie>(buffer_.get(), "gif");
    setMovie(movie_.get());
    movie_->start();
}

int PictureBox::frameCount() const
{
    return movie_ ? movie_->frameCount() : 0;
}

void PictureBox::saveToFile(const std::string& path) const
{
    if (bytes_.isEmpty())
        return;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error("Cannot create file \"" + path + "\". " + ToBytes(file.errorString()));
    if (file.write(bytes_) != bytes_.size())
        throw Error("Cannot write file \"" + path + "\". " + ToBytes(file.errorString()));
    file.close();
}

}  // namespace platform
