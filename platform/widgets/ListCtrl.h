// A list view in report view: rows of text in columns, one selected row at most.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/widgets/Controls.h"

#include <functional>

class QObject;
class QTableWidget;

using POSITION = void*;

constexpr int LVCFMT_LEFT = 0;
constexpr UINT LVS_EX_FULLROWSELECT = 0x0020;

// Prepares a table widget of a template as a report-view list: single
// selection, whole rows, header not clickable, no editing in place, no grid.
PLATFORM_API void PrepareListView(QTableWidget* table);

class PLATFORM_API CListCtrl : public CWnd {
public:
    // With LVS_EX_FULLROWSELECT a click selects the whole row, else one cell.
    void SetExtendedStyle(UINT style);
    // Inserts a column with its header text and width in pixels; returns its index.
    int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = -1);

    // Inserts a row at index (clamped to the list) whose first column shows text;
    // returns the row's index, -1 when the list is not attached.
    int InsertItem(int index, const CString& text);
    BOOL SetItemText(int item, int subItem, const CString& text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    int GetItemCount() const;

    // The selected rows, from the top.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    // The first selected row from the top, -1 when none.
    int GetFirstSelectedItem() const;
    // Selects one row (-1: none).
    void SetSelectedItem(int item);

    // Runs handler when a row is double-clicked (after the click has selected it).
    void OnDoubleClick(QObject* context, std::function<void()> handler);

private:
    QTableWidget* table() const;
};
