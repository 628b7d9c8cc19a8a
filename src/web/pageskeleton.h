// The new-page wizard's answers and the HTML skeleton built from them.
#pragma once

#include <QDate>
#include <QString>
#include <array>

struct PageAnswers
{
    QString title;
    // Body colours in the order background, text, link, visited link, active link.
    std::array<QString, 5> colours;
    bool noColours = false;
    QString author;
    QString description;
    QString keywords;
    bool redirect = false;
    QString seconds;
    QString address;
};

// The whole text of the new page, every line ended by CR LF. The answers go in
// as typed: the page is the person's to finish, so nothing is trimmed or
// checked; only a double quote in the author, description, keywords or the
// refresh address, which stand inside a double-quoted attribute, is written
// as "&quot;". date stamps
// the generator comment (mm-dd-yyyy).
QString BuildPageSkeleton(const PageAnswers &answers, const QDate &date);
