#include "platform/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace platform {

namespace {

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

constexpr QPalette::ColorGroup kEnabledGroups[] = {QPalette::Active, QPalette::Inactive};

}  // namespace

QColor ColorFromValue(uint32_t value)
{
    if (value & kSystemColor)
        return SystemColor(value & ~kSystemColor);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void SetBackground(QWidget* widget, uint32_t value)
{
    const QColor color = ColorFromValue(value);
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, color);
        palette.setColor(group, QPalette::Window, color);
    }
    widget->setPalette(palette);
    if (!qobject_cast<QLineEdit*>(widget))
        widget->setAutoFillBackground(true);
}

void SetForeground(QWidget* widget, uint32_t value)
{
    const QColor color = ColorFromValue(value);
    const QColor grey = ColorFromValue(kGrayText);
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        for (auto group : kEnabledGroups)
            palette.setColor(group, role, color);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    widget->setPalette(palette);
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
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == itemIndex_)
            return;
        itemIndex_ = id;
        emit click();
    });
}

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

int RadioGroup::itemCount() const
{
    return int(group_->buttons().size());
}

QRadioButton* RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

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
