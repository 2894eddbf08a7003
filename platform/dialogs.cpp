#include "platform/dialogs.h"

#include "platform/errors.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace platform {

namespace {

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

void SetErrorBoxRecorder(BoxRecorder recorder)
{
    ErrorRecorder() = std::move(recorder);
}

void SetMessageBoxRecorder(BoxRecorder recorder)
{
    MessageRecorder() = std::move(recorder);
}

std::string ApplicationTitle()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return ToBytes(QFileInfo(path).fileName());
    return ToBytes(QCoreApplication::applicationName());
}

void ShowErrorBox(const std::string& message)
{
    std::string text = message;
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
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

void FocusControl(QWidget* control)
{
    if (!control || !control->isEnabled() || !control->isVisibleTo(control->window()))
        throw Error("Cannot focus a disabled or invisible window");
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
