#pragma once
// Mouse clicks on the runtime layer's widgets, where a user clicks them.

#include "platform/controls.h"
#include "platform/list_view.h"

#include <QRadioButton>
#include <QTest>

namespace testsupport {

// Clicks item `index` of the group on its round indicator.
inline void ClickItem(platform::RadioGroup* group, int index)
{
    QRadioButton* button = group->button(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Scrolls row `index` into view and clicks its middle.
inline void ClickRow(platform::ListView* list, int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTreeWidgetItem* row = list->row(index);
    list->scrollToItem(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(row).center());
}

}  // namespace testsupport
