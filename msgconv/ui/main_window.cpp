/*
 * Builds the window with two buttons, each running one conversion between the message file and the
 * ini file. A click calls the handler for its direction, and that handler passes the fixed file
 * names to the conversion. Font substitutes are installed before any font is made. The window is
 * resized once, on its first show, when the frame size is known.
 */
#include "msgconv/ui/main_window.h"

#include "msgconv/core/conversion.h"
#include "platform/events.h"
#include "platform/form_builder.h"

#include <QFont>
#include <QPushButton>
#include <QWindow>

namespace msgconv {

namespace {

// The size the whole window should have, frame included. For example, frame margins of 8, 31, 8
// and 8 give a client area of 680 by 441.
const QSize kOuterSize(696, 480);

QFont MakeFont(const char* family, int pixelSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPushButton* MakeButton(QWidget* form, const char* name, const char* caption, int left, int top)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), form);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 113, 25);
    button->setFont(MakeFont("Tahoma", 13, true));
    return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    platform::InstallFontSubstitutes();  // the Windows faces, before any font is looked up
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    move(238, 119);
    resize(kOuterSize);  // the client area, until the frame is known
    setFont(MakeFont("MS Sans Serif", 11, false));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    BitBtnMsgToIni = MakeButton(this, "BitBtnMsgToIni", "MSG ---> INI", 104, 112);
    BitBtn2 = MakeButton(this, "BitBtn2", "INI ---> MSG", 384, 112);
    setTabOrder(BitBtnMsgToIni, BitBtn2);

    platform::OnClick(BitBtnMsgToIni, this, [this] { BitBtnMsgToIniClick(); });
    platform::OnClick(BitBtn2, this, [this] { BitBtn2Click(); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    // Set before resizing so that only the first show shrinks the window, and a later show after a
    // hide keeps the size the user gave it.
    placed_ = true;
    // The outer size includes the frame, which the platform reports once the window exists.
    resize(kOuterSize.shrunkBy(windowHandle()->frameMargins()));
}

void TForm1::BitBtnMsgToIniClick() { ConvertMsgToIni(kMsgFileName, kIniFileName); }

void TForm1::BitBtn2Click() { ConvertIniToMsg(kIniFileName, kMsgFileName); }

}  // namespace msgconv
