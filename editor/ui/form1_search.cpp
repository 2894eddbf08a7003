// Searching the file list by file name and critter name or PID.
#include "editor/ui/form1.h"

#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/text_codec.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include <cmath>

namespace editor {

namespace {

constexpr uint32_t kSearchHitColor = 0xA6FFD2;
constexpr uint32_t kSearchMissColor = 0xA7A7FE;
constexpr uint32_t kSearchBoxClickColor = 0xFFFFFF;
constexpr int kShortestSearchText = 2;
constexpr int kScrollOffset = 100;  // pixels from the top of the list's client area
constexpr int kEnterKey = 13;
constexpr int kItemNameColumn = 1;
constexpr int kPidColumn = 2;

// Scrolls the list by about `pixels`, in whole rows and never past its ends.
void ScrollListBy(platform::ListView* list, int pixels, int rowHeight)
{
    if (rowHeight <= 0)
        return;
    const int rows = static_cast<int>(std::lround(static_cast<double>(pixels) / rowHeight));
    QScrollBar* bar = list->verticalScrollBar();
    const int step = list->verticalScrollMode() == QAbstractItemView::ScrollPerPixel ? rows * rowHeight : rows;
    bar->setValue(bar->value() + step);  // the bar keeps the value within its range
}

}  // namespace

void TForm1::BitBtn_SearchClick()
{
    platform::ListView* list = controls_.ListViewFiles;
    int start = 0;
    if (QTreeWidgetItem* selected = list->selectedRow())
        start = list->indexOf(selected) + 1;
    if (start == list->rowCount())
        start = 0;
    const bool found = FindInFileList(list, controls_.Edit_Search->text(), start);
    controls_.Edit_Search->setColor(found ? kSearchHitColor : kSearchMissColor);
    platform::FocusControl(controls_.BitBtn_Search);
}

bool TForm1::FindInFileList(platform::ListView* list, const QString& text, int start)
{
    const int column = controls_.CheckBox1->isChecked() ? kPidColumn : kItemNameColumn;
    if (text.size() < kShortestSearchText)
        return false;
    list->deselectAll();
    const QString wanted = platform::FoldCase(text);
    for (int index = std::max(start, 0); index < list->rowCount(); ++index) {
        QTreeWidgetItem* row = list->row(index);
        if (!platform::FoldCase(row->text(0)).contains(wanted) &&
            !platform::FoldCase(row->text(column)).contains(wanted))
            continue;
        platform::FocusControl(list);
        list->selectRow(index);  // loads the row's file before the search goes on
        // Positions count from the top of the client area, the column header included.
        const QRect cell = list->visualItemRect(row);
        const int header = list->header()->isVisible() ? list->header()->height() : 0;
        ScrollListBy(list, cell.top() + header - kScrollOffset, cell.height());
        return true;
    }
    return false;
}

void TForm1::Edit_SearchClick() { controls_.Edit_Search->setColor(kSearchBoxClickColor); }

void TForm1::Edit_SearchKeyPress(int key)
{
    if (key != kEnterKey)
        return;
    BitBtn_SearchClick();
    platform::FocusControl(controls_.BitBtn_Search);
}

}  // namespace editor
