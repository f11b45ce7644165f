// Times of capture files: SER ticks, and the system's zone (TZ) turning UTC into
// the computer's clock and back, across midnight and the changes of summer time.

#include "formats/capture/CaptureTime.h"

#include "tests/formats/capture/CaptureFixtures.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Parses ISO text with optional milliseconds; text Qt cannot parse gives an invalid QDateTime
// rather than failing here.
QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }
// Builds a zoneless wall-clock reading to whole seconds, the form the local-clock functions take
// and give.
ClockTime clock(int y, int mo, int d, int h, int mi, int s) { return ClockTime{QDate(y, mo, d), QTime(h, mi, s)}; }

// One tick count and the clock text it should show, or nullptr when the count lies outside the
// calendar.
struct TicksCase {
    SerTicks ticks;
    const char* clock; // nullptr: none
};
// Lets gtest name a failing case by its tick count instead of dumping the struct's bytes.
void PrintTo(const TicksCase& c, std::ostream* out) { *out << c.ticks; }

class Ticks : public testing::TestWithParam<TicksCase> {};

TEST_P(Ticks, CountFromTheFirstDayOfYearOne)
{
    // ClockOfTicks gives an optional, so an out-of-range count is compared as the text "none"
    // rather than dereferenced.
    const auto c = ClockOfTicks(GetParam().ticks);
    EXPECT_EQ(c ? shown(*c) : "none", GetParam().clock ? GetParam().clock : "none");
}

// 637944628081239999 ends in 1239999 ticks past the second; at ten thousand ticks a millisecond
// that is 123.9999 ms, and the expected .123 shows the fraction is cut, not rounded. Both -1 and
// one past kLastTicks have no clock.
INSTANTIATE_TEST_SUITE_P(Values, Ticks,
                         testing::Values(TicksCase{0, "0001-01-01 00:00:00.000"},
                                         TicksCase{kUnixEpochTicks, "1970-01-01 00:00:00.000"},
                                         TicksCase{637944628081239999, "2022-07-26 20:06:48.123"},
                                         TicksCase{kLastTicks, "9999-12-31 23:59:59.999"}, TicksCase{-1, nullptr},
                                         TicksCase{kLastTicks + 1, nullptr}));

TEST(UtcTicks, AreMomentsCountedFromTheUnixEpoch)
{
    EXPECT_EQ(UtcOfTicks(kUnixEpochTicks)->toMSecsSinceEpoch(), 0);
    EXPECT_EQ(shown(*UtcOfTicks(ticks(2022, 7, 26, 20, 6, 48, 123))), "2022-07-26 20:06:48.123Z");
    // 5000 ticks is half a millisecond before the epoch; the expected 23:59:59.999 shows the shown
    // time goes down to the earlier millisecond rather than rounding to midnight.
    EXPECT_EQ(shown(*UtcOfTicks(kUnixEpochTicks - 5000)), "1969-12-31 23:59:59.999Z");
    EXPECT_EQ(ticks(1970, 1, 1, 0, 0, 0), kUnixEpochTicks);
    // A negative count has no UTC moment either, matching ClockOfTicks.
    EXPECT_FALSE(UtcOfTicks(-1));
}

// Shared by both directions: in UtcToLocal the utc text is ISO input for utc(); in LocalToUtc it
// is the expected shown() text, or "none".
struct ZoneCase {
    const char* zone;
    const char* utc;
    ClockTime local;
};
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.zone << " " << c.utc << " " << shown(c.local); }

class UtcToLocal : public testing::TestWithParam<ZoneCase> {};

TEST_P(UtcToLocal, GivesTheClockOfTheSystemZone)
{
    // The zone must be set before LocalClockOf reads it; ScopedTimeZone restores the earlier zone
    // when the test ends, so cases do not leak into each other.
    const ScopedTimeZone zone(GetParam().zone);
    EXPECT_EQ(shown(LocalClockOf(utc(GetParam().utc))), shown(GetParam().local));
}

// Paris is two hours ahead in summer and one in winter. On 30 October 00:30Z and 01:30Z both show
// 02:30, the hour shown twice; on 27 March 00:59:59Z shows 01:59:59 and the next second shows
// 03:00, the skipped hour.
INSTANTIATE_TEST_SUITE_P(
    Moments, UtcToLocal,
    testing::Values(ZoneCase{"Europe/Paris", "2022-07-26T20:06:48Z", clock(2022, 7, 26, 22, 6, 48)},
                    // After 22:00 UTC, a Paris summer night is already the next day.
                    ZoneCase{"Europe/Paris", "2022-07-26T22:30:00Z", clock(2022, 7, 27, 0, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-01-15T23:30:00Z", clock(2022, 1, 16, 0, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-10-30T00:30:00Z", clock(2022, 10, 30, 2, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-10-30T01:30:00Z", clock(2022, 10, 30, 2, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-03-27T00:59:59Z", clock(2022, 3, 27, 1, 59, 59)},
                    ZoneCase{"Europe/Paris", "2022-03-27T01:00:00Z", clock(2022, 3, 27, 3, 0, 0)},
                    ZoneCase{"America/New_York", "2022-07-27T02:00:00Z", clock(2022, 7, 26, 22, 0, 0)},
                    ZoneCase{"UTC", "2022-07-26T23:59:59Z", clock(2022, 7, 26, 23, 59, 59)}));

class LocalToUtc : public testing::TestWithParam<ZoneCase> {};

// A clock reading shown twice, or never, has no single moment, so the function must give none
// rather than pick one.
TEST_P(LocalToUtc, GivesTheOneMomentTheClockShowedIt)
{
    const ScopedTimeZone zone(GetParam().zone);
    const auto moment = UtcOfLocalClock(GetParam().local);
    EXPECT_EQ(moment ? shown(*moment) : "none", GetParam().utc);
}

// 01:59:59 on 30 October is still summer time, two hours ahead, so it is 23:59:59Z the day before;
// 03:00 that day is winter time, one hour ahead, giving 02:00Z. New York's 01:30 on 6 November
// repeats and 02:30 on 13 March never happens.
INSTANTIATE_TEST_SUITE_P(
    Clocks, LocalToUtc,
    testing::Values(ZoneCase{"Europe/Paris", "2022-07-26 22:30:00.000Z", clock(2022, 7, 27, 0, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-01-15 23:30:00.000Z", clock(2022, 1, 16, 0, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-10-29 23:59:59.000Z", clock(2022, 10, 30, 1, 59, 59)},
                    // The clocks went back at 03:00: 02:30 was shown twice.
                    ZoneCase{"Europe/Paris", "none", clock(2022, 10, 30, 2, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-10-30 02:00:00.000Z", clock(2022, 10, 30, 3, 0, 0)},
                    // The clocks went from 02:00 to 03:00: 02:30 was never shown.
                    ZoneCase{"Europe/Paris", "none", clock(2022, 3, 27, 2, 30, 0)},
                    ZoneCase{"Europe/Paris", "2022-03-27 00:59:00.000Z", clock(2022, 3, 27, 1, 59, 0)},
                    ZoneCase{"Europe/Paris", "2022-03-27 01:00:00.000Z", clock(2022, 3, 27, 3, 0, 0)},
                    ZoneCase{"America/New_York", "none", clock(2022, 11, 6, 1, 30, 0)},
                    ZoneCase{"America/New_York", "none", clock(2022, 3, 13, 2, 30, 0)},
                    ZoneCase{"America/New_York", "2022-07-27 02:00:00.000Z", clock(2022, 7, 26, 22, 0, 0)},
                    ZoneCase{"UTC", "2022-07-26 23:59:59.000Z", clock(2022, 7, 26, 23, 59, 59)}));

// A default ClockTime carries a null date and time, and gives no moment rather than an arbitrary
// one.
TEST(LocalToUtc, HasNoMomentForNoClock) { EXPECT_FALSE(UtcOfLocalClock(ClockTime{})); }

} // namespace
