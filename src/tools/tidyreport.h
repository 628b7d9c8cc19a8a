// Tidy's error file read into the Error Checker's rows with warning and error totals, and the place a row names.
#pragma once

#include <QString>
#include <QStringList>

struct TidyReport
{
    QStringList messages;   // kept messages, in file order
    int warnings = 0;
    int errors = 0;

    // The rows that follow the messages in the list: an empty row and the
    // totals; for a check that stopped before tidy's end, a row that says
    // why ("tidy took longer than 60 seconds") between the two.
    QStringList totalsRows(const QString &stoppedBecause = QString()) const;
};

// Reads Tidy's error file text field by field (SequentialFields, so a message
// holding a comma comes apart at it). A field is kept when, with every
// occurrence of scratchPrefix (the scratch document's name and a colon)
// removed and trimmed, it holds "line" in any letter case and is neither in
// listed (the rows the list holds already) nor kept before. Each kept field
// counts as a warning when it holds "warning" and as an error when it holds
// "error", in any letter case; one field can count as both.
TidyReport ReadTidyReport(const QString &errorText, const QString &scratchPrefix,
                          const QStringList &listed = {});

// The 0-based line and column a row names, as in "line 12 column 5 - ..."
// (line 11, column 4). A number that is missing or unreadable gives 0, so a
// row that is no positioned message names the start of the document.
struct TidyPlace
{
    int line = 0;
    int column = 0;
};
TidyPlace TidyRowPlace(const QString &row);
