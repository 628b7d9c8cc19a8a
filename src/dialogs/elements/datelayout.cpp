/*
 * Formats a moment through a small token language and builds the date dialog's list with it.
 * format() walks the layout once from left to right, reading each run of one letter as a possible
 * token; entries() and ownEntry() call it with the time either kept or set to 0:00. These
 * functions take the moment as an argument, so one list is consistent in itself. The clock is the
 * only shared state: setClock() replaces it and now() reads it.
 */
#include "dialogs/elements/datelayout.h"

namespace {

// A static inside the function is built on first use, so it exists whenever setClock() or now() is
// called. An empty function stands for the system clock.
DateLayout::Clock &installedClock()
{
    static DateLayout::Clock c;
    return c;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The first character of a Qt date or time format that is no field letter,
// no quote and no blank: what the locale writes between the fields.
QString separatorOf(const QString &qtFormat, QChar fallback)
{
    // "dd.MM.yyyy" gives "."; a format without such a character gives the fallback.
    for (const QChar ch : qtFormat)
        if (!ch.isLetter() && ch != QLatin1Char('\'') && !ch.isSpace())
            return QString(ch);
    return QString(fallback);
}

bool holdsAmPm(const QString &layout)
{
    return layout.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

// Length of the run of the same letter (either case) starting at i.
qsizetype runLength(const QString &text, qsizetype i)
{
    // Needs i inside the text. The result is at least 1, which keeps the loop in format() moving
    // forward.
    const QChar letter = text.at(i).toLower();
    qsizetype j = i;
    while (j < text.size() && text.at(j).toLower() == letter)
        ++j;
    return j - i;
}

} // namespace

namespace DateLayout {

QString dateSeparator(const QLocale &locale)
{
    return separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
}

QString timeSeparator(const QLocale &locale)
{
    return separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
}

QString format(const QString &layout, const QDateTime &moment, const QLocale &locale)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Looked up before the walk because AMPM usually stands after the hour it changes.
    const bool twelveHour = holdsAmPm(layout);
    QString out;
    out.reserve(layout.size() * 2);
    // An m or mm right after the hour token stands for the minutes.
    bool afterHour = false;

    qsizetype i = 0;
    while (i < layout.size()) {
        const QChar ch = layout.at(i);
        const char16_t lower = ch.toLower().unicode();
        // Tested before the letter tokens, so that the letters of the word are not read as months.
        // An "a" that does not begin the word is copied further down.
        if (lower == u'a' && layout.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? locale.amText() : locale.pmText();
            afterHour = false;
            i += 4;
            continue;
        }
        // Separators and copied characters leave afterHour as it is; that is how the mm in "hh:mm"
        // is still known to mean minutes.
        if (ch == QLatin1Char('/')) {
            out += dateSeparator(locale);
            ++i;
            continue;
        }
        if (ch == QLatin1Char(':')) {
            out += timeSeparator(locale);
            ++i;
            continue;
        }
        if (lower != u'd' && lower != u'm' && lower != u'y' && lower != u'h' && lower != u's') {
            out += ch;
            ++i;
            continue;
        }

        // A run ends where the letter changes, so "ddmmyy" needs no separators: 7 March 2024 gives
        // 070324.
        const qsizetype run = runLength(layout, i);
        QString piece;
        bool token = true;
        bool hour = false;
        switch (lower) {
        case u'd':
            if (run == 1)
                piece = QString::number(date.day());
            else if (run == 2)
                piece = twoDigits(date.day());
            else if (run == 4)
                piece = locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                token = false;
            break;
        case u'm':
            // At 9:05 on 7 March, "hh:mm" writes 05 for mm and "dd/mm" writes 03. Three or four
            // letters mean the month name even after an hour.
            if (run <= 2 && afterHour)
                piece = run == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (run == 1)
                piece = QString::number(date.month());
            else if (run == 2)
                piece = twoDigits(date.month());
            else if (run == 3)
                piece = locale.monthName(date.month(), QLocale::ShortFormat);
            else if (run == 4)
                piece = locale.monthName(date.month(), QLocale::LongFormat);
            else
                token = false;
            break;
        case u'y':
            // In C++ the remainder of a negative year is negative; adding 100 and taking the
            // remainder again brings it into 0 to 99, so -5 gives 95.
            if (run == 2)
                piece = twoDigits(((date.year() % 100) + 100) % 100);
            else if (run == 4)
                piece = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            else
                token = false;
            break;
        case u'h':
            if (run == 2) {
                int h = time.hour();
                if (twelveHour) {
                    // Hours 0 and 12 both read 12 on this clock, and 15 reads 03.
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                piece = twoDigits(h);
                hour = true;
            } else {
                token = false;
            }
            break;
        default: // s
            if (run == 2)
                piece = twoDigits(time.second());
            else
                token = false;
            break;
        }
        if (token) {
            // Writing a token clears the flag unless it was the hour itself, so in "hh:mm mm" the
            // first mm is the minutes and the second the month.
            out += piece;
            afterHour = hour;
        } else {
            // A run of an unknown length is copied in one piece; taken letter by letter, "ddd"
            // would turn into day numbers.
            out += layout.mid(i, run);
        }
        i += run;
    }
    return out;
}

QStringList entries(const QDateTime &now, const QLocale &locale)
{
    const QDateTime day(now.date(), QTime(0, 0));
    // d formats the date at 0:00 and t the full moment. Entries with both parts join two calls,
    // each starting with its own afterHour and AMPM state.
    const auto d = [&](const char *layout) { return format(QLatin1String(layout), day, locale); };
    const auto t = [&](const char *layout) { return format(QLatin1String(layout), now, locale); };
    return {
        d("dd/mm/yy"),
        d("dd mmmm yyyy"),
        d("dd mmmm, yyyy"),
        t("hh:mm:ss"),
        d("mmmm dd, yyyy"),
        d("dd/mmm/yy"),
        d("mmmm, yy"),
        d("mmm/yy"),
        d("dd/mm/yy") + QLatin1Char(' ') + t("hh:mm"),
        t("hh:mm:ss AMPM"),
        d("dd/mm/yy") + QLatin1Char(' ') + t("hh:mm:ss"),
        t("hh:mm"),
        t("hh:mm AMPM"),
        d("dddd d. mmmm yyyy"),
        d("ddmmyy"),
        d("yyyy"),
        d("mmmm"),
        d("dddd"),
    };
}

QString ownEntry(const QString &layout, const QDateTime &now, const QLocale &locale)
{
    // Hour tokens in the user's layout still work: hh writes 00, or 12 when the layout holds AMPM.
    return format(layout, QDateTime(now.date(), QTime(0, 0)), locale);
}

void setClock(Clock c)
{
    installedClock() = std::move(c);
}

QDateTime now()
{
    // The clock is read anew on each call, so code that needs one consistent moment should keep
    // the result.
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

} // namespace DateLayout
