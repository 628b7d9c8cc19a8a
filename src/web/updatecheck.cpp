#include "web/updatecheck.h"

namespace UpdateCheck {

namespace {
// The most of the published version the verdict shows: a version is a few
// characters, and a file of one endless line must not become a row of megabytes.
constexpr qsizetype kShownVersionLength = 64;

// No release server exists yet: a reserved name that can never resolve keeps
// the program from asking anyone else's machine.
const char kDefaultLocation[] = "http://tarnel.invalid/update/";
} // namespace

QString ShownVersion(const QString &fetched)
{
    QStringView text(fetched);
    if (!text.isEmpty())
        text.chop(1);
    text = text.left(kShownVersionLength + 1);
    if (const qsizetype lineEnd = text.indexOf(QLatin1Char('\n')); lineEnd >= 0)
        text = text.left(lineEnd);
    if (text.size() > kShownVersionLength)
        return text.left(kShownVersionLength).toString() + QChar(0x2026);
    return text.toString();
}

QString Location()
{
    QString location = qEnvironmentVariable("TARNEL_UPDATE_LOCATION");
    if (location.isEmpty())
        location = QString::fromLatin1(kDefaultLocation);
    if (!location.endsWith(QLatin1Char('/')))
        location += QLatin1Char('/');
    return location;
}

QString RunningVersion()
{
    return QStringLiteral("%1.%2.%3").arg(TARNEL_VERSION_MAJOR).arg(TARNEL_VERSION_MINOR).arg(TARNEL_VERSION_BUILD);
}

Verdict Judge(const QString &fetched)
{
    Verdict v;
    v.lines << QStringLiteral("Validating Version...") << QString();
    const QString running = RunningVersion();
    if (fetched == running + QLatin1Char('\n')) {
        v.lines << QStringLiteral("Newest version is ") + running
                << QStringLiteral("Sorry... You have the newest version...");
        return v;
    }
    v.newer = true;
    v.lines << QStringLiteral("Newest version is ") + ShownVersion(fetched)
            << QStringLiteral("Newer version available! Press 'Download' to download the new version!");
    return v;
}

void Coin::step()
{
    if (!widening) {
        left += 10;
        width -= 20;
        if (width < 20)
            widening = true;
    } else {
        left -= 10;
        width += 20;
        if (width > 480)
            widening = false;
    }
}

void Coin::rest()
{
    left = RestLeft;
    width = RestWidth;
}

} // namespace UpdateCheck
