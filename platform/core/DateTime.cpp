#include "platform/core/DateTime.h"

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kSecondsPerDay = 86400;
// The years a value holds: those of the date pickers and more. Far beyond them
// a day count held in a double no longer keeps every second, and a date would
// not come back as it was set.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) {
        m_status = invalid;
        return;
    }
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(QDateTime::currentDateTime()); }

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    if (!date.isValid() || year < kFirstYear || year > kLastYear || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        m_days = 0.0;
        m_status = invalid;
        return 1;
    }
    const qint64 seconds = kEpoch.daysTo(date) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    m_days = double(seconds) / double(kSecondsPerDay);
    m_status = valid;
    return 0;
}

namespace {

// The calendar day and the time of day of a day count, in no time zone.
void split(double days, QDate& date, QTime& time)
{
    const qint64 seconds = std::llround(days * double(kSecondsPerDay));
    const qint64 day = seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    const qint64 rest = seconds - day * kSecondsPerDay;
    date = kEpoch.addDays(day);
    time = QTime(0, 0).addSecs(int(rest));
}

struct Parts {
    QDate date;
    QTime time;
};

// Read without a QDateTime, which would look up the local time zone each time.
Parts partsOf(double days)
{
    Parts parts;
    split(days, parts.date, parts.time);
    return parts;
}

} // namespace

QDateTime COleDateTime::parts() const
{
    const Parts p = partsOf(m_days);
    return QDateTime(p.date, p.time);
}

QDateTime COleDateTime::toQDateTime() const { return m_status == valid ? parts() : QDateTime(); }

int COleDateTime::GetYear() const { return m_status == valid ? partsOf(m_days).date.year() : -1; }
int COleDateTime::GetMonth() const { return m_status == valid ? partsOf(m_days).date.month() : -1; }
int COleDateTime::GetDay() const { return m_status == valid ? partsOf(m_days).date.day() : -1; }
int COleDateTime::GetHour() const { return m_status == valid ? partsOf(m_days).time.hour() : -1; }
int COleDateTime::GetMinute() const { return m_status == valid ? partsOf(m_days).time.minute() : -1; }
int COleDateTime::GetSecond() const { return m_status == valid ? partsOf(m_days).time.second() : -1; }
