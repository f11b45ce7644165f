/*
 * Derives what the logbook shows from each record's values: column heads and texts, a folded
 * search text, the search words, statistics per title and per month, and the values "Reprendre"
 * gives the form. Columns map to form fields through one table, in which the File column has no
 * field. Search folds both sides the same way: LogbookSearchText builds one folded text per
 * record, LogbookSearchWords folds what was typed, and MatchesSearch requires every word as a
 * substring. LogbookMoment feeds the date column, the first line of the search text and the
 * statistics.
 */
#include "noctilog/logbook/Logbook.h"

#include "noctilog/log/ObservationLog.h"
#include "noctilog/res/Texts.h"
#include "platform/core/Windows1252.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

QString unicode(const CString& text) { return cp1252::toUnicode(text.str()); }

// The field of the form each column shows, in the columns' order: the date
// column shows the date at its time of day, the last one the log file's path,
// which is no field.
const FormField* columnField(LogbookColumn column)
{
    // Built on first call in LogbookColumn's order, so a column's value indexes its field; the
    // File slot is null, and callers handle that column before dereferencing.
    static const std::array<const FormField*, kLogbookColumnCount> fields = {
        FindFormField("date"),   FindFormField("title"),   FindFormField("telescope"),
        FindFormField("webcam"), FindFormField("filter"),  FindFormField("turbulence"),
        FindFormField("seeing"), FindFormField("aviFile"), nullptr};
    return fields[size_t(column)];
}

// Letters that no decomposition splits, spelled out as they are searched for.
QString spelledOut(QChar c)
{
    switch (c.unicode()) {
    case u'œ': return QStringLiteral(u"oe");
    case u'æ': return QStringLiteral(u"ae");
    case u'ß': return QStringLiteral(u"ss");
    case u'ø': return QStringLiteral(u"o");
    case u'ð': return QStringLiteral(u"d");
    case u'þ': return QStringLiteral(u"th");
    default: return QString(c);
    }
}

// Each Windows-1252 byte folded, computed once from its Unicode character.
const std::array<std::string, 256>& foldedBytes()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = FoldForSearch(cp1252::toUnicode(std::string(1, char(b))));
        return t;
    }();
    return table;
}

} // namespace

QString LogbookColumnHead(LogbookColumn column)
{
    const FormField* field = columnField(column);
    return unicode(field ? LogValueName(*field) : CString(LogbookText::kFileName));
}

QDateTime LogbookMoment(const ObservationValues& values)
{
    // An invalid moment shows as an empty date column and counts as undated in the statistics.
    if (values.date.GetStatus() != COleDateTime::valid)
        return QDateTime();
    const QDate day(values.date.GetYear(), values.date.GetMonth(), values.date.GetDay());
    // An invalid time still leaves the entry dated: 6/12/2003 with an invalid time gives 6/12/2003
    // 00:00.
    const QTime time = values.time.GetStatus() == COleDateTime::valid
                           ? QTime(values.time.GetHour(), values.time.GetMinute(), values.time.GetSecond())
                           : QTime(0, 0);
    // The log's clock time, of no zone: held as UTC, which no zone rule shifts.
    return QDateTime(day, time, Qt::UTC);
}

QString LogbookColumnText(const LogbookRecord& record, LogbookColumn column)
{
    const ObservationValues& v = record.values;
    switch (column) {
    case LogbookColumn::Date: {
        const QDateTime moment = LogbookMoment(v);
        if (!moment.isValid())
            return QString();
        const QDate d = moment.date();
        const QTime t = moment.time();
        // Seconds are dropped and parts zero-padded: 6/12/2003 at 22:5:0 shows as 06/12/2003
        // 22:05.
        return QString::asprintf("%02d/%02d/%04d %02d:%02d", d.day(), d.month(), d.year(), t.hour(), t.minute());
    }
    case LogbookColumn::File: return record.path;
    // Every other column shows its field's text as held, converted from Windows-1252.
    default: return unicode(columnField(column)->text(v));
    }
}

std::string FoldForSearch(const QString& text)
{
    // Plain ASCII (dates, most paths) needs only its capitals lowered.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        // Each ASCII character is one QChar and one byte, so the result keeps the text's length;
        // only A to Z change, "Jupiter M42" giving "jupiter m42".
        std::string folded(size_t(text.size()), ' ');
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = char(text[i].unicode());
            folded[size_t(i)] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return folded;
    }
    // Compatibility decomposition splits an accented letter into its base and a combining mark,
    // "é" into "e" and an acute, so dropping the marks below leaves the base letter.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        // Case folding comes before spelling out, so "Œ" becomes "œ" and then "oe".
        folded += spelledOut(c.toCaseFolded());
    }
    // Returned as UTF-8, the same form the byte table below holds, so folds of Windows-1252 fields
    // and of typed words compare byte for byte.
    return folded.toCaseFolded().toStdString();
}

std::string FoldForSearch(std::string_view windows1252)
{
    const auto& table = foldedBytes();
    std::string folded;
    folded.reserve(windows1252.size());
    // Each byte looks up its precomputed fold, so no conversion or normalization runs per record;
    // unsigned char keeps bytes from 0x80 up indexing within the table.
    for (unsigned char b : windows1252)
        folded += table[b];
    return folded;
}

std::string LogbookSearchText(const LogbookRecord& record)
{
    const ObservationValues& v = record.values;
    std::string text = FoldForSearch(LogbookColumnText(record, LogbookColumn::Date));
    // The columns from Title up to File come from the fields' raw Windows-1252 text, folded by the
    // byte table. The line breaks separate the fields, and since no typed word holds a blank, a
    // word cannot match across two fields.
    for (int column = int(LogbookColumn::Title); column < int(LogbookColumn::File); ++column) {
        text += '\n';
        text += FoldForSearch(columnField(LogbookColumn(column))->text(v).view());
    }
    text += '\n';
    text += FoldForSearch(record.path);
    text += '\n';
    text += FoldForSearch(v.comment.view());
    return text;
}

std::vector<std::string> LogbookSearchWords(const QString& typed)
{
    std::vector<std::string> words;
    qsizetype start = -1;
    // Running one past the end closes the last word as if a blank followed: "  m42  orion" gives
    // "m42" and "orion", and blanks alone give no word.
    for (qsizetype i = 0; i <= typed.size(); ++i) {
        const bool blank = i == typed.size() || typed[i].isSpace();
        if (!blank && start < 0)
            start = i;
        if (blank && start >= 0) {
            words.push_back(FoldForSearch(typed.mid(start, i - start)));
            start = -1;
        }
    }
    return words;
}

bool MatchesSearch(std::string_view searchText, const std::vector<std::string>& words)
{
    // With no words every record matches. A word may sit anywhere in the text, even inside a
    // longer word.
    for (const std::string& word : words)
        if (searchText.find(word) == std::string_view::npos)
            return false;
    return true;
}

LogbookStatistics ComputeLogbookStatistics(const std::vector<const LogbookRecord*>& records)
{
    std::map<std::string, TitleStatistics> titles;
    std::map<std::pair<int, int>, int> months;
    int undated = 0;
    for (const LogbookRecord* record : records) {
        const QString title = unicode(record->values.title);
        // Groups by the folded, trimmed title, so " Jupiter" and "JUPITER" share one group; the
        // map's key order is the order the titles come out in.
        TitleStatistics& group = titles[FoldForSearch(title.trimmed())];
        // The group's first record supplies the shown title, untrimmed.
        if (group.count++ == 0)
            group.title = title;
        const QDateTime moment = LogbookMoment(record->values);
        // An undated record still counts in its title group but leaves first and last and the
        // months untouched.
        if (!moment.isValid()) {
            ++undated;
            continue;
        }
        if (!group.first.isValid() || moment < group.first)
            group.first = moment;
        if (!group.last.isValid() || moment > group.last)
            group.last = moment;
        // Keys are (year, month) pairs, so the map keeps months in calendar order.
        ++months[{moment.date().year(), moment.date().month()}];
    }
    LogbookStatistics statistics;
    for (auto& [key, group] : titles)
        statistics.titles.push_back(std::move(group));
    for (const auto& [month, count] : months)
        statistics.months.push_back(MonthStatistics{month.first, month.second, count});
    // Undated records, if any, form a single last row with year and month 0.
    if (undated > 0)
        statistics.months.push_back(MonthStatistics{0, 0, undated});
    return statistics;
}

ObservationValues ResumedValues(const ObservationValues& entry, const ObservationValues& form)
{
    ObservationValues resumed = entry;
    resumed.saveFile = form.saveFile;
    resumed.date = form.date;
    resumed.time = form.time;
    return resumed;
}
