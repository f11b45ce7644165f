// The logbook's table: every log found, the ones the search keeps, in the
// order the user sorted them. Qt Core only: the window shows it in a view.
#pragma once

#include "noctilog/logbook/Logbook.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class LogbookModel : public QAbstractTableModel {
public:
    explicit LogbookModel(QObject* parent = nullptr);

    // Every log, replacing those held; the search and the order stay.
    void setRecords(std::vector<LogbookRecord> records);
    // One log added, or put in the place of the one of the same path.
    void putRecord(LogbookRecord record);

    // What the user typed in the search field: the entries shown are those that
    // have every word of it (LogbookSearchWords, MatchesSearch).
    void setSearch(const QString& typed);
    // The order of the entries: the date column by moment (no date first), the
    // others by their text folded as the search folds it, then as written.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int shownCount() const { return int(m_shown.size()); }
    int totalCount() const { return int(m_records.size()); }
    const LogbookRecord& shownRecord(int row) const { return m_records[size_t(m_shown[size_t(row)])]; }
    // The entries shown, in the order shown.
    std::vector<const LogbookRecord*> shownRecords() const;
    // The row that shows the log of this path, or -1.
    int rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void orderAll();
    void filter(bool withinShown);

    std::vector<LogbookRecord> m_records;
    std::vector<std::string> m_searchTexts; // one per record
    std::vector<int> m_ordered;             // every record, in the order sorted
    std::vector<int> m_shown;               // those the search keeps, in that order
    std::vector<std::string> m_words;
    int m_sortColumn = int(LogbookColumn::Date);
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};
