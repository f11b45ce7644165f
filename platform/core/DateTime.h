// COleDateTime: a date and time as a day count (days since 30 December 1899, the
// fraction being the time of day) plus a status.
#pragma once

#include "platform/core/Types.h"

#include <QDateTime>

class PLATFORM_API COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    explicit COleDateTime(const QDateTime& dateTime);

    // The current local date and time, to the second.
    static COleDateTime GetCurrentTime();

    // Sets the value; an impossible date or time, or a year outside 100 to 9999,
    // makes the status invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    // The parts of the value; -1 each when the status is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    QDateTime toQDateTime() const;

    friend bool operator==(const COleDateTime& a, const COleDateTime& b)
    {
        return a.m_status == b.m_status && a.m_days == b.m_days;
    }

private:
    QDateTime parts() const;

    double m_days = 0.0;
    DateTimeStatus m_status = valid;
};
