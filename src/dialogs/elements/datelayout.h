// Date and time layouts of the date dialog: the token formatter, the eighteen fixed entries and the clock they read.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>

namespace DateLayout {

// Formats a moment with a layout of tokens, letters in either case:
//   d dd dddd     day, two-digit day, weekday name
//   m mm          month number (minutes right after an hh token)
//   mmm mmmm      month name, abbreviated and in full
//   yy yyyy       year, two and four digits
//   hh            hour, two digits, on the 12-hour clock when the layout holds AMPM
//   ss            seconds, two digits
//   AMPM          the morning or afternoon designator
//   /  :          the locale's date and time separators
// Names, designators and separators come from the locale; every other
// character, and a run of a token letter of a length the table does not name
// ("ddd", "y"), is copied unchanged.
QString format(const QString &layout, const QDateTime &moment, const QLocale &locale);

// The separators the locale's short date and time formats use.
QString dateSeparator(const QLocale &locale);
QString timeSeparator(const QLocale &locale);

// The eighteen fixed entries for a moment: the date ones with the day's date
// at 0:00, the time ones with its time of day.
QStringList entries(const QDateTime &now, const QLocale &locale);

// The user's own layout applied to the date alone (its time reads 0:00).
QString ownEntry(const QString &layout, const QDateTime &now, const QLocale &locale);

// The clock the dialog reads; the system clock unless a test set its own.
using Clock = std::function<QDateTime()>;
void setClock(Clock clock); // an empty clock restores the system clock
QDateTime now();

} // namespace DateLayout
