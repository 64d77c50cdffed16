/*
 * Turns dates, times and moments into the program's fixed text forms and reads dates back, always
 * through explicit Qt format strings.
 */
#include "common/Dates.h"

namespace prdx {

QString StoredDate(const QDate &date)
{
    return date.toString(u"yyyy-MM-dd");
}

QDate ParseDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, u"yyyy-MM-dd");
    if (!d.isValid())
        d = QDate::fromString(t, u"yyyy/M/d");
    return d;
}

QString ShortDate(const QDate &date)
{
    return date.toString(u"yyyy/M/d");
}

QString LongDate(const QDate &date)
{
    return date.toString(u"yyyy年M月d日");
}

QString TimeText(const QTime &time)
{
    return time.toString(u"H:mm:ss");
}

QString SaveStamp(const QDateTime &moment)
{
    return moment.toString(u"yyyyMMddHHmmss");
}

} // namespace prdx
