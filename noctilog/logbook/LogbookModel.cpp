/*
 * Serves the logbook's records as a table through index lists over one record vector.
 * m_searchTexts runs parallel to m_records, m_ordered is a permutation of it in sort order, and
 * m_shown is the part of m_ordered that the search keeps. Every change rebuilds inside a model
 * reset, ordering first and filtering after, so filtering always walks an order that is already
 * sorted. Only setSearch skips the ordering, and when the words narrow it filters just the rows
 * already shown.
 */
#include "noctilog/logbook/LogbookModel.h"

#include <algorithm>
#include <climits>

namespace {

// The moment as one number, no date first.
long long momentKey(const ObservationValues& values)
{
    const QDateTime moment = LogbookMoment(values);
    if (!moment.isValid())
        return LLONG_MIN;
    // Julian day times 86400 plus whole seconds: 22:14:07 on day 2460000 gives 212544000000 +
    // 80047. Milliseconds are dropped, so entries within the same second tie and keep their order
    // in m_records. Under the default descending order, undated entries come last.
    return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

// True when every old word is within a new one: what the new words keep, the
// old ones kept, so only the entries shown need looking at.
bool narrows(const std::vector<std::string>& oldWords, const std::vector<std::string>& newWords)
{
    // Old words "jup" against new "jupi", "sat" give true, since "jup" is inside "jupi"; going
    // from "jup", "sat" to "jup" gives false. No old words at all gives true.
    return std::all_of(oldWords.begin(), oldWords.end(), [&newWords](const std::string& old) {
        return std::any_of(newWords.begin(), newWords.end(),
                           [&old](const std::string& word) { return word.find(old) != std::string::npos; });
    });
}

} // namespace

LogbookModel::LogbookModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogbookModel::setRecords(std::vector<LogbookRecord> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_searchTexts.clear();
    m_searchTexts.reserve(m_records.size());
    for (const LogbookRecord& record : m_records)
        m_searchTexts.push_back(LogbookSearchText(record));
    orderAll();
    filter(false);
    endResetModel();
}

void LogbookModel::putRecord(LogbookRecord record)
{
    beginResetModel();
    // Matched by path, so a log saved again replaces its row instead of adding one; its search
    // text is replaced at the same index to keep the two vectors parallel.
    const auto same = std::find_if(m_records.begin(), m_records.end(),
                                   [&record](const LogbookRecord& r) { return r.path == record.path; });
    std::string searchText = LogbookSearchText(record);
    if (same != m_records.end()) {
        m_searchTexts[size_t(same - m_records.begin())] = std::move(searchText);
        *same = std::move(record);
    } else {
        m_records.push_back(std::move(record));
        m_searchTexts.push_back(std::move(searchText));
    }
    orderAll();
    filter(false);
    endResetModel();
}

void LogbookModel::setSearch(const QString& typed)
{
    std::vector<std::string> words = LogbookSearchWords(typed);
    // Unchanged words leave the model untouched, with no reset of the view.
    if (words == m_words)
        return;
    // Compared with the old words before they are replaced.
    const bool withinShown = narrows(m_words, words);
    beginResetModel();
    m_words = std::move(words);
    filter(withinShown);
    endResetModel();
}

void LogbookModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kLogbookColumnCount)
        return;
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    orderAll();
    filter(false);
    endResetModel();
}

void LogbookModel::orderAll()
{
    m_ordered.resize(m_records.size());
    for (size_t i = 0; i < m_ordered.size(); ++i)
        m_ordered[i] = int(i);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    if (m_sortColumn == int(LogbookColumn::Date)) {
        // Keys are computed once per sort rather than in every comparison.
        std::vector<long long> keys;
        keys.reserve(m_records.size());
        for (const LogbookRecord& record : m_records)
            keys.push_back(momentKey(record.values));
        std::stable_sort(m_ordered.begin(), m_ordered.end(), [&keys, descending](int a, int b) {
            // Descending swaps the arguments instead of reversing the result, so equal keys still
            // keep their order in m_records.
            return descending ? keys[size_t(b)] < keys[size_t(a)] : keys[size_t(a)] < keys[size_t(b)];
        });
        return;
    }
    struct Key {
        std::string folded;
        QString text;
    };
    std::vector<Key> keys;
    keys.reserve(m_records.size());
    for (const LogbookRecord& record : m_records) {
        QString text = LogbookColumnText(record, LogbookColumn(m_sortColumn));
        keys.push_back({FoldForSearch(text), std::move(text)});
    }
    const auto less = [&keys](int a, int b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        // Texts that fold alike are ordered by the text as written, and full ties by record order.
        return x.folded != y.folded ? x.folded < y.folded : x.text < y.text;
    };
    std::stable_sort(m_ordered.begin(), m_ordered.end(),
                     [&less, descending](int a, int b) { return descending ? less(b, a) : less(a, b); });
}

void LogbookModel::filter(bool withinShown)
{
    // Narrowing reads m_shown, already in sort order, so the kept rows stay sorted. The new list
    // is built apart and then moved in, because from may be m_shown itself.
    const std::vector<int>& from = withinShown ? m_shown : m_ordered;
    std::vector<int> kept;
    kept.reserve(from.size());
    for (int i : from)
        if (MatchesSearch(m_searchTexts[size_t(i)], m_words))
            kept.push_back(i);
    m_shown = std::move(kept);
}

std::vector<const LogbookRecord*> LogbookModel::shownRecords() const
{
    std::vector<const LogbookRecord*> shown;
    shown.reserve(m_shown.size());
    for (int i : m_shown)
        shown.push_back(&m_records[size_t(i)]);
    return shown;
}

int LogbookModel::rowOf(const QString& path) const
{
    // Linear search over the shown rows only, so a record hidden by the search also gives -1.
    for (size_t row = 0; row < m_shown.size(); ++row)
        if (m_records[size_t(m_shown[row])].path == path)
            return int(row);
    return -1;
}

int LogbookModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCount(); }

int LogbookModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kLogbookColumnCount; }

QVariant LogbookModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    // The tooltip repeats the cell's text, so a cut-off value can be read in full.
    return LogbookColumnText(shownRecord(index.row()), LogbookColumn(index.column()));
}

QVariant LogbookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kLogbookColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return LogbookColumnHead(LogbookColumn(section));
}
