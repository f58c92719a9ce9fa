/*
 * Converts between QDateTime and a day count whose sign belongs to the whole days, while the
 * fraction always counts forward from midnight.
 */
#include "core/ini/TxDateTimeDays.h"

#include <cmath>

namespace {
const QDate Epoch(1899, 12, 30);
constexpr double MSecsPerDay = 86400000.0;
} // namespace

double TxDateTimeDays::FromDateTime(const QDateTime &ADateTime)
{
    const QDateTime local = ADateTime.toLocalTime();
    const double days = double(Epoch.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / MSecsPerDay;
    // Example: 1899-12-29 06:00 has days = -1 and fraction 0.25, giving -1.25, not -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime TxDateTimeDays::ToDateTime(double ADays)
{
    if (!std::isfinite(ADays))
        return QDateTime();
    const double whole = std::trunc(ADays);
    qint64 msecs = qint64(std::llround(std::fabs(ADays - whole) * MSecsPerDay));
    QDate date = Epoch.addDays(qint64(whole));
    // Rounding can reach a full 86400000 ms, which QTime cannot hold; it becomes 00:00 of the next
    // day.
    if (msecs >= qint64(MSecsPerDay)) {
        date = date.addDays(1);
        msecs -= qint64(MSecsPerDay);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

double TxDateTimeDays::Now()
{
    return FromDateTime(QDateTime::currentDateTime());
}
