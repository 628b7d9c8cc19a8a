// Own date layouts on any text: no crash, and characters outside the tokens come through unchanged.
#include "dialogs/elements/datelayout.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    // The first two bytes move the moment, so hours, months and weekdays vary.
    const int hour = size > 0 ? data[0] % 24 : 0;
    const int day = size > 1 ? data[1] % 366 : 0;
    const QDateTime at = QDateTime(QDate(2024, 1, 1).addDays(day), QTime(hour, 7, 9));
    const QString layout = FuzzText(data + qMin<size_t>(size, 2), size - qMin<size_t>(size, 2));
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    static const QLocale de(QLocale::German, QLocale::Germany);
    DateLayout::format(layout, at, de);
    const QString text = DateLayout::format(layout, at, us);
    DateLayout::ownEntry(layout, at, us);

    // Without any token character the layout is copied as it stands.
    static const QString tokens = QStringLiteral("dmyhsaDMYHSA/:");
    bool plain = true;
    for (QChar c : layout)
        plain = plain && !tokens.contains(c);
    if (plain)
        FUZZ_CHECK(text == layout);
    return 0;
}
