// Times of capture files: SER ticks, and the system's time zone, which turns a
// UTC moment into the time the computer's clock showed and back.
#pragma once

#include "formats/capture/CaptureFacts.h"

#include <QDateTime>

#include <optional>

inline constexpr SerTicks kTicksPerSecond = 10000000;
inline constexpr SerTicks kTicksPerDay = 86400 * kTicksPerSecond;
// 1970-01-01 00:00, the Unix epoch, in ticks.
inline constexpr SerTicks kUnixEpochTicks = 621355968000000000;
// 9999-12-31 23:59:59.9999999, the last moment the ticks stand for.
inline constexpr SerTicks kLastTicks = 3155378975999999999;

// The clock reading the ticks stand for (to the millisecond); none outside
// 0 to kLastTicks.
std::optional<ClockTime> ClockOfTicks(SerTicks ticks);
// The UTC moment the ticks stand for when they count UTC time.
std::optional<QDateTime> UtcOfTicks(SerTicks ticks);

// What the system's clock showed at a UTC moment, in the zone the TZ variable
// names, else the system's own.
ClockTime LocalClockOf(const QDateTime& utc);
// The UTC moment at which the system's clock showed this; none when it showed
// it twice (the hour the clocks go back) or never (the hour they skip).
std::optional<QDateTime> UtcOfLocalClock(const ClockTime& clock);
