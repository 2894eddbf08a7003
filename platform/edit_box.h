#pragma once
// The edit box of the windows: a one-line box whose text the handlers read and write as integer
// text. Its change event is QLineEdit::textChanged: it fires at once for every change, also for
// the program's own writes, and not for a write of the same text. A text the program writes is
// shown from its first character; a text the user types keeps the caret where the typing put it.

#include <QLineEdit>

#include <cstdint>
#include <string>

namespace platform {

class EditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EditBox(QWidget* parent = nullptr);

    // Most characters the user can type or paste; 0 = no limit. Text the program sets with
    // setText is never cut; the user may delete from such a text, but an edit that inserts
    // anything must give a text within the limit (typing over a selection included).
    void setTypingLimit(int characters);
    int typingLimit() const { return typingLimit_; }

    // Colours as 0x00BBGGRR values (blue in the high byte, red in the low byte).
    void setColor(uint32_t bgr);
    uint32_t color() const { return color_; }
    void setFontColor(uint32_t bgr);

    // The program's write, in place of QLineEdit::setText: the box shows the text from its first
    // character, also when the text stays the same and whatever the box showed before.
    void setText(const QString& text);

    // The text as UTF-8, for the byte-string services (integer text, paths); setUtf8Text is
    // setText.
    std::string utf8Text() const;
    void setUtf8Text(const std::string& utf8);

signals:
    // A key was released in the box: its Windows virtual-key code (Tab and Shift+Tab give 9).
    void keyUp(int virtualKey);
    // A character was typed: its code (Enter gives 13).
    void keyPress(int charCode);
    // The box was clicked with the left mouse button.
    void click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool writing_ = false;  // within setText
    int scroll_ = 0;        // how far the last paint scrolled the text to the left, in pixels
    int typingLimit_ = 0;
    uint32_t color_ = 0x00FFFFFF;
    QString committed_;  // text after the last change, the state a user edit starts from
};

// Windows virtual-key code of a Qt key (US layout for the symbol keys); 0 when there is none.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace platform
