/*
 * Implements ListView on a QTreeWidget whose top-level items serve as the rows, with no tree
 * decoration, no editing and one whole-row selection at a time. A delegate pads each row's height
 * and draws grid lines. addRow finds each new row's place by a binary search over the captions
 * with the locale-aware comparison. reportSelection turns the selection model's changes into
 * selectItem signals, deselections first, and is muted while clearRows empties the list.
 * beginUpdate and endUpdate nest through a counter, so only the outermost pair switches repainting
 * off and on.
 */
#include "platform/list_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Room a report row leaves above and below its text, as the platform's report lists do, so that
// the grid lines keep clear of the ascenders and descenders.
constexpr int kRowPadding = 2;

// Draws the grid lines of the report view around every cell.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Height is at least the font's line height plus padding above and below; a line height of 13
    // gives at least 17.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 2 * kRowPadding));
        return size;
    }

    // Each cell draws only its bottom and right edges, so neighbouring cells supply the rest; save
    // and restore keep the pen from reaching later painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

// Row numbers as a random-access sequence, for the standard binary searches over the rows.
struct RowNumber {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int;
    using difference_type = int;
    using pointer = const int*;
    using reference = int;

    // The row index this iterator stands for.
    int number;

    int operator*() const { return number; }
    RowNumber& operator++() { return *this += 1; }
    RowNumber& operator--() { return *this += -1; }
    // Increment, decrement and the difference operator are all upper_bound needs to advance over
    // and measure the range.
    RowNumber& operator+=(int step)
    {
        number += step;
        return *this;
    }
    friend int operator-(RowNumber a, RowNumber b) { return a.number - b.number; }
};

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    // Columns come only from addColumn, which appends at columnCount().
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setItemDelegate(new GridLineDelegate(this));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);

    // The selection stays visible while the list has no focus.
    QPalette colours = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    // Every selection change, whether from a click or from selectRow, passes through
    // reportSelection.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::reportSelection);
}

void ListView::addColumn(const QString& caption, int width, bool fixedWidth)
{
    // The new column goes at the end: with two columns it gets index 2 and the count becomes 3.
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    header()->resizeSection(column, width);
    header()->setSectionResizeMode(column, fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
}

QTreeWidgetItem* ListView::addRow(const QStringList& texts)
{
    // value(0) gives an empty caption for an empty list, so such a row sorts as an empty caption.
    const QString caption = texts.value(0);
    // After the rows that sort before or alike, so equal captions keep their order of adding.
    const RowNumber after =
        std::upper_bound(RowNumber{0}, RowNumber{rowCount()}, caption, [this](const QString& added, int shown) {
            // upper_bound asks whether the new caption sorts before the shown row. With shown
            // captions "a", "b", "b", "c", adding "b" stops at index 3, after both "b" rows. The
            // search assumes the rows are already in caption order, which holds while rows arrive
            // only through addRow.
            return QString::localeAwareCompare(row(shown)->text(0), added) > 0;
        });
    auto* row = new QTreeWidgetItem(texts);
    // When every row sorts before or alike, after equals rowCount(), so the row is appended.
    insertTopLevelItem(*after, row);
    return row;
}

void ListView::clearRows()
{
    // The previous value is restored rather than cleared, so an outer muted section stays muted.
    const bool wasSilent = silent_;
    silent_ = true;
    clear();
    silent_ = wasSilent;
}

QTreeWidgetItem* ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> rows = selectedItems();
    // Single selection leaves at most one selected item.
    return rows.isEmpty() ? nullptr : rows.first();
}

void ListView::selectRow(int index)
{
    QTreeWidgetItem* item = row(index);
    if (!item)
        return;
    const QModelIndex cell = indexFromItem(item);
    // The first call moves the focus without touching the selection; the second then replaces the
    // selection with that whole row.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::deselectAll() { selectionModel()->clearSelection(); }

void ListView::beginUpdate()
{
    // Only the outermost beginUpdate disables repainting.
    if (updateDepth_++ == 0)
        setUpdatesEnabled(false);
}

void ListView::endUpdate()
{
    // An endUpdate without a matching beginUpdate leaves the counter at zero and does nothing.
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        setUpdatesEnabled(true);
}

void ListView::reportSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (silent_)
        return;
    // Rows first, since a whole-row selection holds one index per column.
    const auto rowsOf = [this](const QItemSelection& selection) {
        QList<QTreeWidgetItem*> rows;
        for (const QItemSelectionRange& range : selection)
            for (int r = range.top(); r <= range.bottom(); ++r)
                if (QTreeWidgetItem* row = itemFromIndex(model()->index(r, 0, range.parent()));
                    row && !rows.contains(row))
                    rows.append(row);
        return rows;
    };
    const QList<QTreeWidgetItem*> gone = rowsOf(deselected);
    const QList<QTreeWidgetItem*> come = rowsOf(selected);
    // Deselections go out before selections, as the header promises for a click on another row.
    for (QTreeWidgetItem* row : gone)
        emit selectItem(row, false);
    for (QTreeWidgetItem* row : come)
        if (indexOf(row) >= 0)  // a deselection handler may have removed it
            emit selectItem(row, true);
}

}  // namespace platform
