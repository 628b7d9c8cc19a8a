// The toolbox tag list's vocabulary: the tags each of the fifteen HTML dialects offers, in the order the list shows them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QListWidget;

// One entry of the dialect filter: the text the filter shows (the only thing
// that names the dialect), the 1-based index of its picture in the main
// window's ImageList1 (0 for none) and the procedure that appends its items.
struct DialectEntry
{
    QString name;
    int picture = 0;
    void (*fill)(QListWidget *list) = nullptr;
};

// The fifteen entries in the filter's order, "All HTML" first.
const QList<DialectEntry> &DialectEntries();

// The items of the dialect whose entry text equals text exactly (letter case
// and blanks count); none for any other text.
std::optional<QStringList> DialectTagItems(const QString &dialect);

// Each appends one dialect's items, in order, to the end of the list; none
// clears the list first.
void FillTagListAllHtml(QListWidget *list);
void FillTagListHtml20(QListWidget *list);
void FillTagListHtml32(QListWidget *list);
void FillTagListHtml40(QListWidget *list);
void FillTagListNetscape10(QListWidget *list);
void FillTagListNetscape11(QListWidget *list);
void FillTagListNetscape20(QListWidget *list);
void FillTagListNetscape30(QListWidget *list);
void FillTagListNetscape40(QListWidget *list);
void FillTagListIE10(QListWidget *list);
void FillTagListIE20(QListWidget *list);
void FillTagListIE30(QListWidget *list);
void FillTagListIE40(QListWidget *list);
void FillTagListColdFusion(QListWidget *list);
void FillTagListWebTV(QListWidget *list);
