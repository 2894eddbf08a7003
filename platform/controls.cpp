/*
 * Turns 32-bit colour values into QColors and gives widgets palettes derived from them. A value
 * with the system flag set names a role of the application palette. SetBackground and
 * SetForeground build each palette through one cache that lives with the application. Label,
 * ComboBox and RadioGroup turn Qt's signals into click and change signals that fire only on the
 * user's actions.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <vector>

namespace platform {

namespace {

// The index is the value with the flag removed. The cases 5, 8, 15 and 24 are clWindow,
// clWindowText, clBtnFace and clInfoBk from the header; any other index gives the application's
// Window colour.
QColor SystemColor(uint32_t index)
{
    switch (index) {
    case 5: return QApplication::palette().color(QPalette::Base);
    case 8: return QApplication::palette().color(QPalette::WindowText);
    case 15: return QApplication::palette().color(QPalette::Button);
    case 24: return QToolTip::palette().color(QPalette::ToolTipBase);
    default: return QApplication::palette().color(QPalette::Window);
    }
}

// The groups that get the chosen text colour; Disabled gets the grey instead.
constexpr QPalette::ColorGroup kEnabledGroups[] = {QPalette::Active, QPalette::Inactive};

}  // namespace

QColor ColorFromValue(uint32_t value)
{
    if (value & kSystemColor)
        return SystemColor(value & ~kSystemColor);
    // The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and the top byte
    // is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

namespace {

enum class Paint { Background, Foreground };

// The palettes made for controls, kept while the application lives: controls that start from the
// same palette and get the same colour share one palette instead of each making its own.
class PaletteCache : public QObject {
public:
    using QObject::QObject;

    // A hit needs the same paint kind, the same value, equal colours and an equal resolve mask in
    // the start palette, and the application palette the entry was made under. A change of the
    // application palette therefore makes the old entries miss.
    QPalette Get(const QPalette& from, Paint paint, uint32_t value)
    {
        const QPalette application = QApplication::palette();
        for (const Entry& entry : entries_)
            if (entry.paint == paint && entry.value == value && entry.from == from &&
                entry.from.resolveMask() == from.resolveMask() && entry.application == application)
                return entry.made;
        QPalette made = from;
        // The background sets Base and Window in all three groups, so a disabled control keeps its
        // colour.
        if (paint == Paint::Background) {
            const QColor color = ColorFromValue(value);
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                made.setColor(group, QPalette::Base, color);
                made.setColor(group, QPalette::Window, color);
            }
        } else {
            const QColor color = ColorFromValue(value);
            const QColor grey = ColorFromValue(kGrayText);
            for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
                for (auto group : kEnabledGroups)
                    made.setColor(group, role, color);
                made.setColor(QPalette::Disabled, role, grey);
            }
        }
        // The oldest entry is dropped first, which keeps at most 32 entries.
        if (entries_.size() >= kMostEntries)
            entries_.erase(entries_.begin());
        entries_.push_back({from, application, paint, value, made});
        return made;
    }

    static PaletteCache& Instance()
    {
        // The QPointer becomes null if the cache is deleted along with the application, and the
        // next call then makes a new cache.
        static QPointer<PaletteCache> cache;
        if (!cache)
            cache = new PaletteCache(QCoreApplication::instance());
        return *cache;
    }

private:
    static constexpr size_t kMostEntries = 32;
    struct Entry {
        QPalette from;
        QPalette application;
        Paint paint;
        uint32_t value;
        QPalette made;
    };
    std::vector<Entry> entries_;
};

}  // namespace

void SetBackground(QWidget* widget, uint32_t value)
{
    widget->setPalette(PaletteCache::Instance().Get(widget->palette(), Paint::Background, value));
    // A line edit gets only the palette; every other widget fills its background with the new
    // Window colour.
    if (!qobject_cast<QLineEdit*>(widget))
        widget->setAutoFillBackground(true);
}

void SetForeground(QWidget* widget, uint32_t value)
{
    widget->setPalette(PaletteCache::Instance().Get(widget->palette(), Paint::Foreground, value));
}

Label::Label(QWidget* parent) : QLabel(parent) {}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        adjustSize();
}

void Label::setCaption(const QString& text)
{
    setText(text);
    if (autoSize_)
        adjustSize();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The release must come from the left button and fall inside the label, so a press dragged off
    // the label gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit click();
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] { emit change(); });
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(0);
    // Clicking the item that is already checked fires nothing.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == itemIndex_)
            return;
        itemIndex_ = id;
        emit click();
    });
}

// The old buttons are deleted and the index reset to -1; each new button's id is its position in
// the list.
void RadioGroup::setItems(const QStringList& captions)
{
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    itemIndex_ = -1;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        group_->addButton(button, i);
        layout()->addWidget(button);
    }
}

int RadioGroup::itemCount() const { return int(group_->buttons().size()); }

QRadioButton* RadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

// An index with no button clears the check. An exclusive group won't let the checked button be
// unchecked, so exclusivity is switched off around that step.
void RadioGroup::setItemIndex(int index)
{
    QAbstractButton* button = group_->button(index);
    itemIndex_ = button ? index : -1;
    if (button) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

}  // namespace platform
