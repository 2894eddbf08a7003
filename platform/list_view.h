#pragma once
// The report-style list view: rows of texts in columns, kept sorted by their caption (the first
// column) with the platform's locale-aware comparison, one selected row at a time, selected as a
// whole row.
//
// selectItem(row, selected) reaches its handler once per selection and once per deselection; a
// click on another row gives two: the old row's deselection, then the new row's selection.
// Removing the rows (ClearRows) is no deselection and reports nothing.

#include <QTreeWidget>

namespace platform {

class ListView : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

    // Appends a column; a fixed column cannot be resized by the user.
    void AddColumn(const QString& caption, int width, bool fixedWidth);

    // Adds a row at its place in caption order and returns it.
    QTreeWidgetItem* AddRow(const QStringList& texts);
    void ClearRows();

    int RowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* Row(int index) const { return topLevelItem(index); }
    int IndexOf(QTreeWidgetItem* row) const { return indexOfTopLevelItem(row); }

    // The selected row, or none.
    QTreeWidgetItem* Selected() const;
    // Makes the row the focused row, then the selected one (the previous row is deselected).
    void SelectRow(int index);
    void DeselectAll();

    // A batch of changes: no repainting until it ends.
    void BeginUpdate();
    void EndUpdate();

signals:
    void selectItem(QTreeWidgetItem* row, bool selected);

private:
    void ReportSelection(const QItemSelection& selected, const QItemSelection& deselected);
    bool silent_ = false;
    int updateDepth_ = 0;
};

}  // namespace platform
