#pragma once
// Small controls of the windows and the colour values they are painted with.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <cstdint>

class QButtonGroup;
class QRadioButton;

namespace platform {

// Colour values: 0x00BBGGRR, or a system colour 0x80000000 + its Windows index.
inline constexpr uint32_t kSystemColor = 0x80000000;
inline constexpr uint32_t clWindowText = kSystemColor + 8;
inline constexpr uint32_t clWindow = kSystemColor + 5;
inline constexpr uint32_t clBtnFace = kSystemColor + 15;
inline constexpr uint32_t clInfoBk = kSystemColor + 24;
// Text of disabled controls (the Windows grey text colour).
inline constexpr uint32_t kGrayText = 0x006D6D6D;

QColor ColorFromValue(uint32_t value);

// Background of an edit box, label or panel, in every state of the control.
void SetBackground(QWidget* widget, uint32_t value);
// Text colour while enabled; disabled controls draw their text grey.
void SetForeground(QWidget* widget, uint32_t value);

// A label: a static caption that may size itself to its text and reports clicks.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    void setAutoSize(bool on);
    bool autoSize() const { return autoSize_; }
    // Sets the caption; a self-sizing label then fits its text.
    void setCaption(const QString& text);

signals:
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool autoSize_ = false;
};

// A drop-down list: `change` fires when the user picks an item (mouse or keys), never when the
// program sets the current item.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

signals:
    void change();
};

// A group of radio buttons, one per item. `click` fires when the user checks another item;
// SetItemIndex by the program fires nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& captions);
    int itemCount() const;
    QRadioButton* button(int index) const;
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

signals:
    void click();

private:
    QButtonGroup* group_;
    int itemIndex_ = -1;
};

}  // namespace platform
