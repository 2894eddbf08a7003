#pragma once
// The picture box with its GIF picture class: shows a picture file centred at its own size,
// animates pictures of several frames, and saves the shown picture's own bytes.

#include <QBuffer>
#include <QByteArray>
#include <QLabel>
#include <QMovie>
#include <memory>
#include <string>

namespace platform {

// Width and height, in pixels, beyond which a picture is refused: far above any critter
// picture, and small enough that every frame decodes in a moment.
inline constexpr int kMaxPictureSide = 1024;

class PictureBox : public QLabel {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Reads the file and shows it when it is a complete GIF file whose first frame decodes; only
    // then is the shown picture replaced. Later frames are decoded as the animation reaches them.
    // A file that cannot be opened raises the file-open error naming the path and the reason (a
    // FIFO, a device or a folder is "File access denied", and the open never waits); one that
    // is no complete, readable GIF file, or whose canvas is wider or higher than kMaxPictureSide,
    // raises the picture class's error.
    void loadFromFile(const std::string& path);

    bool hasPicture() const { return !bytes_.isEmpty(); }
    // Writes the shown picture's bytes (GIF data) to the path; nothing when no picture is shown.
    // A file is written beside the target and replaces it only when complete, so a failed write
    // leaves an existing file as it was (unless its folder takes no new file: the file itself is
    // then written); a device is written in place. A write failure raises
    // the platform's input/output error ("Disk full", ...).
    void saveToFile(const std::string& path) const;
    const QByteArray& pictureBytes() const { return bytes_; }
    int frameCount() const;

private:
    void stop();
    QByteArray bytes_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QMovie> movie_;
};

}  // namespace platform
