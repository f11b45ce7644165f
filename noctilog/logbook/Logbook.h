// What the logbook shows of its logs, without a window: the columns, the
// search, the statistics and what "Reprendre" gives the form.
#pragma once

#include "noctilog/logbook/LogbookFolder.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

// ---------------------------------------------------------------- columns

enum class LogbookColumn { Date, Title, Telescope, Webcam, Filter, Turbulence, Seeing, Avi, File };
inline constexpr int kLogbookColumnCount = 9;

// The column's head ("Date", "Titre", "Télescope"...).
QString LogbookColumnHead(LogbookColumn column);

// The moment of the entry (its date at its time of day, the log's clock time
// held as UTC: no time zone shifts it), or an invalid value when its date is
// not valid. A valid date with an invalid time is the day at midnight.
QDateTime LogbookMoment(const ObservationValues& values);

// What the column shows for the record: the moment as dd/mm/yyyy hh:mm (empty
// when the date is not valid), the value as held, the file's path.
QString LogbookColumnText(const LogbookRecord& record, LogbookColumn column);

// ---------------------------------------------------------------- search

// The text lowered and stripped of its accents ("Élevé" gives "eleve", "Œil"
// "oeil"), as UTF-8; the same for the same letters whatever their case or
// accent.
std::string FoldForSearch(const QString& text);
// The same for Windows-1252 text, as it would be once converted.
std::string FoldForSearch(std::string_view windows1252);

// What the search finds a record by: every column as shown and the comment,
// folded, one per line.
std::string LogbookSearchText(const LogbookRecord& record);

// The words of what the user typed, folded; blanks separate them.
std::vector<std::string> LogbookSearchWords(const QString& typed);

// True when every word is in the record's search text (no word: every record).
bool MatchesSearch(std::string_view searchText, const std::vector<std::string>& words);

// ---------------------------------------------------------------- statistics

struct TitleStatistics {
    QString title;   // as the first entry of the group writes it
    int count = 0;   // entries with this title, whatever their case, accents and outer blanks
    QDateTime first; // the earliest and the latest moment; invalid when no entry has a valid date
    QDateTime last;
};

struct MonthStatistics {
    int year = 0; // 0 for the entries with no valid date
    int month = 0;
    int count = 0;
};

struct LogbookStatistics {
    std::vector<TitleStatistics> titles; // by folded title
    std::vector<MonthStatistics> months; // in calendar order, the undated last
};

LogbookStatistics ComputeLogbookStatistics(const std::vector<const LogbookRecord*>& records);

// ---------------------------------------------------------------- "Reprendre"

// The values the form holds after "Reprendre": the entry's values, except the
// log file's path and the date and the time, which stay the form's.
ObservationValues ResumedValues(const ObservationValues& entry, const ObservationValues& form);
