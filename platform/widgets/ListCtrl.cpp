/*
 * Maps a report-style list onto a QTableWidget, with rows as items and columns as subitems. Every
 * CListCtrl method first recovers the table from the wrapped widget and falls back to -1, FALSE,
 * 0, an empty string or nothing when that widget is not a table. PrepareListView sets up the
 * table's look once. Selected rows are walked by calling GetFirstSelectedItemPosition, then
 * GetNextSelectedItem repeatedly; the position carries a row plus one between calls.
 */
#include "platform/widgets/ListCtrl.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

void PrepareListView(QTableWidget* table)
{
    if (!table)
        return;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    // Rows are one line of text high, since text never wraps, plus 4 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setSectionsClickable(false);
    // Lets a column be made as narrow as one pixel.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Null when the wrapped widget is not a QTableWidget, which every caller below checks.
QTableWidget* CListCtrl::table() const { return qobject_cast<QTableWidget*>(widget()); }

void CListCtrl::SetExtendedStyle(UINT style)
{
    if (QTableWidget* t = table())
        t->setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
}

int CListCtrl::InsertColumn(int column, const CString& heading, int, int width)
{
    QTableWidget* t = table();
    if (!t)
        return -1;
    // The format argument is ignored, since headers are always left-aligned. An index past the end
    // appends: with 3 columns, column 9 is inserted at 3 and 3 is returned.
    column = qBound(0, column, t->columnCount());
    t->insertColumn(column);
    auto* header = new QTableWidgetItem(heading.toQString());
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setHorizontalHeaderItem(column, header);
    // The default -1 keeps the table's own default width.
    if (width >= 0)
        t->setColumnWidth(column, width);
    return column;
}

int CListCtrl::InsertItem(int index, const CString& text)
{
    QTableWidget* t = table();
    if (!t)
        return -1;
    index = qBound(0, index, t->rowCount());
    t->insertRow(index);
    // Only column 0 gets a cell; other columns stay empty, and read as "", until SetItemText fills
    // them.
    t->setItem(index, 0, new QTableWidgetItem(text.toQString()));
    return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const CString& text)
{
    QTableWidget* t = table();
    if (!t || item < 0 || item >= t->rowCount() || subItem < 0 || subItem >= t->columnCount())
        return FALSE;
    // A cell that was never set is created here rather than edited.
    if (QTableWidgetItem* cell = t->item(item, subItem))
        cell->setText(text.toQString());
    else
        t->setItem(item, subItem, new QTableWidgetItem(text.toQString()));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    QTableWidget* t = table();
    // A cell outside the table has no item, so it reads as an empty string.
    QTableWidgetItem* cell = t ? t->item(item, subItem) : nullptr;
    return cell ? CString::FromQString(cell->text()) : CString();
}

BOOL CListCtrl::DeleteItem(int item)
{
    QTableWidget* t = table();
    if (!t || item < 0 || item >= t->rowCount())
        return FALSE;
    t->removeRow(item);
    return TRUE;
}

int CListCtrl::GetItemCount() const { return table() ? table()->rowCount() : 0; }

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // The position is the selected row plus one, so that none is the null position.
    const int first = GetFirstSelectedItem();
    // Row 0 becomes position 1 and row 4 becomes 5; no selection gives the null position, which
    // ends the walk at once.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(quintptr(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    if (!position)
        return -1;
    // Decodes the row, then sets position to the next selected row below it, or null after the
    // last. With rows 2 and 5 selected: 3 returns 2 and leaves 6, then 6 returns 5 and leaves
    // null.
    const int item = int(reinterpret_cast<quintptr>(position)) - 1;
    position = nullptr;
    if (QTableWidget* t = table()) {
        for (int row = item + 1; row < t->rowCount(); ++row) {
            // A row counts as selected when any of its cells is, as happens in cell selection.
            if (t->selectionModel()->isRowSelected(row, QModelIndex()) ||
                t->selectionModel()->rowIntersectsSelection(row, QModelIndex())) {
                position = reinterpret_cast<POSITION>(quintptr(row) + 1);
                break;
            }
        }
    }
    return item;
}

int CListCtrl::GetFirstSelectedItem() const
{
    QTableWidget* t = table();
    if (!t || !t->selectionModel())
        return -1;
    for (int row = 0; row < t->rowCount(); ++row) {
        if (t->selectionModel()->rowIntersectsSelection(row, QModelIndex()))
            return row;
    }
    return -1;
}

void CListCtrl::SetSelectedItem(int item)
{
    QTableWidget* t = table();
    if (!t)
        return;
    // An index outside the list, such as -1, clears the selection.
    if (item < 0 || item >= t->rowCount())
        t->clearSelection();
    else
        t->selectRow(item);
}

void CListCtrl::OnDoubleClick(QObject* context, std::function<void()> handler)
{
    // Each call adds another connection, which lives as long as both the table and context. The
    // clicked index is dropped, so the handler reads the row from the selection.
    if (QTableWidget* t = table())
        QObject::connect(t, &QAbstractItemView::doubleClicked, context, [handler](const QModelIndex&) { handler(); });
}
