#pragma once
// The report-style list view: rows of texts in columns, kept sorted by their caption (the first
// column) with the platform's locale-aware comparison, one selected row at a time, selected as a
// whole row.
//
// selectItem(row, selected) reaches its handler once per selection and once per deselection; a
// click on another row gives two: the old row's deselection, then the new row's selection.
// Removing the rows (clearRows) is no deselection and reports nothing.

#include <QTreeWidget>

namespace platform {

class ListView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    // Appends a column; a fixed column cannot be resized by the user.
    void addColumn(const QString& caption, int width, bool fixedWidth);

    // Adds a row at its place in caption order and returns it.
    QTreeWidgetItem* addRow(const QStringList& texts);
    void clearRows();

    int rowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }
    int indexOf(QTreeWidgetItem* row) const { return indexOfTopLevelItem(row); }

    // The selected row, or none.
    QTreeWidgetItem* selectedRow() const;
    // Makes the row the focused row, then the selected one (the previous row is deselected).
    void selectRow(int index);
    void deselectAll();

    // A batch of changes: no repainting until it ends.
    void beginUpdate();
    void endUpdate();

signals:
    void selectItem(QTreeWidgetItem* row, bool selected);

private:
    void reportSelection(const QItemSelection& selected, const QItemSelection& deselected);
    bool silent_ = false;
    int updateDepth_ = 0;
};

}  // namespace platform
