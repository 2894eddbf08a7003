/*
 * Shows the error box and the message box, both captioned with the executable's file name. Either
 * box can be diverted to a recorder set beforehand. Guarded runs a handler and turns any
 * std::exception it throws into the error box. The file also holds the save-picture dialog and a
 * focus helper that raises an Error for controls that cannot take focus.
 */
#include "platform/dialogs.h"

#include "platform/errors.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

namespace platform {

namespace {

// An empty std::function means no recorder is set, so the box is shown.
BoxRecorder& ErrorRecorder()
{
    static BoxRecorder recorder;
    return recorder;
}

BoxRecorder& MessageRecorder()
{
    static BoxRecorder recorder;
    return recorder;
}

}  // namespace

void SetErrorBoxRecorder(BoxRecorder recorder) { ErrorRecorder() = std::move(recorder); }

void SetMessageBoxRecorder(BoxRecorder recorder) { MessageRecorder() = std::move(recorder); }

std::string ApplicationTitle()
{
    const QString path = QCoreApplication::applicationFilePath();
    // "/opt/tools/msgconv" gives "msgconv"; only an empty path falls back to the application name.
    if (!path.isEmpty())
        return ToBytes(QFileInfo(path).fileName());
    return ToBytes(QCoreApplication::applicationName());
}

void ShowErrorBox(const std::string& message)
{
    std::string text = message;
    // An empty message becomes "."; a message that already ends in a full stop is left as it is.
    if (text.empty() || text.back() != '.')
        text += '.';
    const std::string caption = ApplicationTitle();
    if (ErrorRecorder()) {
        ErrorRecorder()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, DecodeForDisplay(caption), DecodeForDisplay(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void ShowMessage(const std::string& text)
{
    const std::string caption = ApplicationTitle();
    if (MessageRecorder()) {
        MessageRecorder()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, DecodeForDisplay(caption), DecodeForDisplay(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Guarded(const std::function<void()>& handler)
{
    // Only std::exception is caught; anything else thrown leaves this function.
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

std::optional<std::string> AskSavePicturePath(QWidget* parent)
{
    // Qt's file dialog keeps its history in the user's settings file; the programs keep no
    // settings, so the user scope names a folder that cannot exist. A native dialog would keep
    // state of its own, out of reach, so Qt's dialog is used.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");

    QStringList patterns;
    for (const QByteArray& format : QImageWriter::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    // GIF is offered even without a writer for it, and removeDuplicates keeps a single entry when
    // a writer does exist.
    patterns << "*.gif";
    patterns.removeDuplicates();
    const QString filter = "All pictures (" + patterns.join(' ') + ")";
    const QString path =
        QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                     QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return ToBytes(path);
}

void FocusControl(QWidget* control)
{
    // A null control raises the same error, and so does one hidden within its own window.
    if (!control || !control->isEnabled() || !control->isVisibleTo(control->window()))
        throw Error("Cannot focus a disabled or invisible window");
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
