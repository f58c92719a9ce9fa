#include "core/db/TDbDateTime.h"

#include <cmath>

namespace {
const qint64 BaseJulianDay = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 MSecsPerDay = 86400000;
}

QDateTime TDbDateTime::FromSerial(double ASerial)
{
    // The whole part counts days (negative before the base day); the fraction is the time
    // of day even for negative values.
    qint64 days = qint64(std::trunc(ASerial));
    qint64 ms = qint64(std::llround(std::fabs(ASerial - double(days)) * double(MSecsPerDay)));
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        days += ASerial < 0 ? -1 : 1;
    }
    return QDateTime(QDate::fromJulianDay(BaseJulianDay + days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double TDbDateTime::ToSerial(const QDateTime &ADateTime)
{
    if (!ADateTime.isValid())
        return 0.0;
    const double days = double(ADateTime.date().toJulianDay() - BaseJulianDay);
    const double frac = double(ADateTime.time().msecsSinceStartOfDay()) / double(MSecsPerDay);
    return days >= 0 ? days + frac : days - frac;
}
