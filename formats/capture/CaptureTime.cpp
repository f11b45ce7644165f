#include "formats/capture/CaptureTime.h"

#include <QTimeZone>

#include <array>

namespace {

constexpr SerTicks kTicksPerMillisecond = 10000;
constexpr qint64 kMillisecondsPerDay = 86400000;

QTimeZone systemZone()
{
    // Qt reads TZ afresh each time, so a zone set while the program runs counts.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone.isValid() ? zone : QTimeZone::utc();
}

qint64 floorDivide(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

std::optional<ClockTime> ClockOfTicks(SerTicks ticks)
{
    if (ticks < 0 || ticks > kLastTicks)
        return std::nullopt;
    const QDate date = QDate(1, 1, 1).addDays(ticks / kTicksPerDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int((ticks % kTicksPerDay) / kTicksPerMillisecond));
    return ClockTime{date, time};
}

std::optional<QDateTime> UtcOfTicks(SerTicks ticks)
{
    if (ticks < 0 || ticks > kLastTicks)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(floorDivide(ticks - kUnixEpochTicks, kTicksPerMillisecond), Qt::UTC);
}

ClockTime LocalClockOf(const QDateTime& utc)
{
    const QDateTime local = utc.toTimeZone(systemZone());
    return ClockTime{local.date(), local.time()};
}

std::optional<QDateTime> UtcOfLocalClock(const ClockTime& clock)
{
    if (!clock.date.isValid() || !clock.time.isValid())
        return std::nullopt;
    const QTimeZone zone = systemZone();
    // The clock's reading taken as if it were UTC; the real moment lies one
    // of the zone's offsets away. The offsets in force a day either side are
    // the only ones a moment near it can have.
    const qint64 asUtc = QDateTime(clock.date, clock.time, Qt::UTC).toMSecsSinceEpoch();
    const std::array<int, 2> offsets = {
        zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(asUtc - kMillisecondsPerDay, Qt::UTC)),
        zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(asUtc + kMillisecondsPerDay, Qt::UTC))};
    std::optional<qint64> found;
    int matches = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (i > 0 && offsets[i] == offsets[0])
            break;
        const qint64 moment = asUtc - qint64(offsets[i]) * 1000;
        if (zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(moment, Qt::UTC)) == offsets[i]) {
            found = moment;
            ++matches;
        }
    }
    if (matches != 1)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*found, Qt::UTC);
}
