#include "platform/edit_box.h"

#include "platform/controls.h"
#include "platform/text_codec.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Enforces the typing limit on the user's edits only: an edit may give a text over the limit
// only by deleting. QLineEdit validates setText as well, but setText clears the undo history,
// so an edit without history is the program's and passes.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(EditBox* box, const QString& committed) : QValidator(box), box_(box), committed_(committed) {}

    State validate(QString& input, int& pos) const override
    {
        const int limit = box_->typingLimit();
        if (limit <= 0 || !box_->isUndoAvailable() || input.size() <= limit)
            return Acceptable;
        // The edit replaced the middle of the last text: what it kept is the common prefix and
        // suffix, what it inserted lies between them.
        const qsizetype shorter = std::min(input.size(), committed_.size());
        qsizetype prefix = 0;
        while (prefix < shorter && input[prefix] == committed_[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix &&
               input[input.size() - 1 - suffix] == committed_[committed_.size() - 1 - suffix])
            ++suffix;
        const qsizetype inserted = input.size() - prefix - suffix;
        // Deleting is always allowed, also from a longer text the program wrote.
        if (inserted == 0)
            return Acceptable;
        // Of the inserted characters as many are kept as fit, like a paste into a limited
        // Windows edit box; none that fit means the edit inserts nothing.
        const qsizetype room = limit - (prefix + suffix);
        if (room <= 0)
            return Invalid;
        input.remove(prefix + room, inserted - room);
        pos = int(prefix + room);
        return input == committed_ ? Invalid : Acceptable;
    }

private:
    EditBox* box_;
    const QString& committed_;
};

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent), color_(clWindow)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        committed_ = text;
        // The program's write starts at once, before the window's change handlers: an error box
        // they show lets the window paint.
        if (writing_)
            setCursorPosition(0);
    });
    setValidator(new TypingLimitValidator(this, committed_));
    // QLineEdit would cut every text at its own limit (32767 by default); the typing limit is the only one.
    setMaxLength(std::numeric_limits<int>::max());
}

void EditBox::setTypingLimit(int characters) { typingLimit_ = std::max(0, characters); }

void EditBox::setColor(uint32_t bgr)
{
    color_ = bgr;
    SetBackground(this, bgr);
}

void EditBox::setFontColor(uint32_t bgr) { SetForeground(this, bgr); }

std::string EditBox::utf8Text() const { return ToBytes(text()); }

void EditBox::setText(const QString& text)
{
    {
        const QScopedValueRollback writing(writing_, true);
        QLineEdit::setText(text);
    }
    // QLineEdit puts the caret at the end, also for the same text, which runs no change.
    setCursorPosition(0);
    // A paint scrolls on from the offset the last one left: past the end of a shorter text it
    // shows that text's end. One paint off screen brings the offset within the text, and from
    // there the next paint scrolls back to the caret at the start.
    if (scroll_ != 0) {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        render(&scratch, {}, QRegion(0, 0, 1, 1), {});
    }
}

void EditBox::setUtf8Text(const std::string& utf8) { setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }

void EditBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (!typed.isEmpty())
        emit keyPress(typed.at(0).unicode());
    QLineEdit::keyPressEvent(event);
}

void EditBox::keyReleaseEvent(QKeyEvent* event)
{
    // Windows reports one key-up when the key is let go, none for the auto-repeat.
    if (!event->isAutoRepeat())
        emit keyUp(VirtualKeyCode(event->key(), event->modifiers()));
    QLineEdit::keyReleaseEvent(event);
}

void EditBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit click();
}

void EditBox::paintEvent(QPaintEvent* event)
{
    // The paint moves only the scroll offset, and the caret's place moves left by as much.
    const int caretBefore = cursorRect().x();
    QLineEdit::paintEvent(event);
    scroll_ += caretBefore - cursorRect().x();
}

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 0x60 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return 0x6A;
        case Qt::Key_Plus: return 0x6B;
        case Qt::Key_Minus: return 0x6D;
        case Qt::Key_Period: return 0x6E;
        case Qt::Key_Slash: return 0x6F;
        default: break;
        }
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // Qt and Windows share the ASCII codes of digits and capital letters
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Meta: return 0x5B;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    // Shifted digits of the US layout report their digit key.
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

}  // namespace platform
