// COleDateTime: a date and time gives back the parts it was set with, or says
// it is invalid.
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <climits>
#include <ctime>

TEST(DateTime, AValidValueGivesBackItsPartsAndAnInvalidOneMinusOnes)
{
    const struct {
        int year, month, day, hour, minute, second;
        bool valid;
    } cases[] = {
        {2003, 12, 6, 22, 5, 0, true},
        {1899, 12, 30, 0, 0, 0, true},
        {1752, 9, 14, 0, 0, 0, true},
        {100, 1, 1, 0, 0, 0, true},
        {9999, 12, 31, 23, 59, 59, true},
        {2004, 2, 29, 12, 0, 0, true},
        {2003, 2, 29, 12, 0, 0, false},
        {2003, 12, 6, 24, 0, 0, false},
        {2003, 12, 6, 0, 60, 0, false},
        {2003, 12, 6, 0, 0, -1, false},
        {99, 12, 31, 23, 59, 59, false},
        {10000, 1, 1, 0, 0, 0, false},
        // Far past what a day count keeps to the second.
        {-605226927, 1, 1, 0, 0, 0, false},
        {INT_MAX, 12, 31, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        COleDateTime value;
        EXPECT_EQ(value.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second) == 0, c.valid);
        EXPECT_EQ(value.GetStatus() == COleDateTime::valid, c.valid);
        const int parts[] = {value.GetYear(), value.GetMonth(),  value.GetDay(),
                             value.GetHour(), value.GetMinute(), value.GetSecond()};
        const int expected[] = {c.year, c.month, c.day, c.hour, c.minute, c.second};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(parts[i], c.valid ? expected[i] : -1) << "part " << i;
    }
}

// The parts are a calendar day and a time of day, in no time zone: a time that
// the local clock skips when summer time begins (02:30 on 31 March 2024 in
// Paris) or passes twice when it ends is given back as it was set.
TEST(DateTime, PartsKnowNoTimeZone)
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    ::tzset();
    const int cases[][6] = {{2024, 3, 31, 2, 30, 0}, {2024, 10, 27, 2, 30, 0}, {2024, 3, 31, 3, 0, 0}};
    for (const auto& c : cases) {
        COleDateTime value(c[0], c[1], c[2], c[3], c[4], c[5]);
        ASSERT_EQ(value.GetStatus(), COleDateTime::valid);
        const int parts[] = {value.GetYear(), value.GetMonth(),  value.GetDay(),
                             value.GetHour(), value.GetMinute(), value.GetSecond()};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(parts[i], c[i]) << "part " << i << " of " << c[1] << "/" << c[2] << " " << c[3] << ":" << c[4];
    }
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    ::tzset();
}
