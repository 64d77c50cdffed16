#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace prdx {

// The one stored form of a date: yyyy-MM-dd. Never the locale's.
QString StoredDate(const QDate &date);
// Reads a stored date; also takes the short form yyyy/M/d. Invalid when it is neither.
QDate ParseDate(const QString &text);
// Short form, for print and display: yyyy/M/d.
QString ShortDate(const QDate &date);
// Long form: yyyy年M月d日.
QString LongDate(const QDate &date);
// Time: H:mm:ss.
QString TimeText(const QTime &time);
// Save stamp: 14 digits, yyyyMMddHHmmss, from one reading of the clock.
QString SaveStamp(const QDateTime &moment);

} // namespace prdx
