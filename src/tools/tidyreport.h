// Tidy's error file read into the Error Checker's rows with warning and error totals, and the place a row names.
#pragma once

#include "platform/textfile.h"
#include "widgets/sequentialfields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <optional>

struct TidyReport
{
    // The most messages one check lists. Nobody reads a list past a few
    // thousand rows (the first messages are the ones to mend; most of the
    // rest follow from them), while every row is an item the window lays out
    // and paints: a report at its bound holds some 300,000 messages, whose
    // listing held the window some 14 s and grew the program by over 100 MB.
    // Those past the first 5000 are counted in the totals and told in one row.
    static constexpr int MostListed = 5000;

    QStringList messages;   // kept messages, in file order, as many as are listed
    int notListed = 0;      // kept messages after the listed ones
    // Of every kept message, listed or not.
    int warnings = 0;
    int errors = 0;

    // The rows that follow the messages in the list: when some were not
    // listed, a row that says how many; an empty row and the totals; for a
    // check that stopped before tidy's end, a row that says why ("tidy took
    // longer than 60 seconds") between the two.
    QStringList totalsRows(const QString &stoppedBecause = QString()) const;
};

// The text of the bytes of tidy's report: UTF-8, as tidy writes it, when they
// are valid UTF-8 (a byte-order mark dropped), else Windows-1252. Of a report
// that tidy did not finish (cutShort), only its whole lines are taken, up to
// and with its last line break: tidy may have been ended anywhere, even in
// the middle of a character, and a half-written character must cost neither
// the encoding of the whole report nor a garbled last row.
QString TidyReportText(QByteArrayView bytes, bool cutShort);

// The same text decoded a piece at a time; the bytes must outlive it.
class TidyReportDecoder
{
public:
    TidyReportDecoder(QByteArrayView bytes, bool cutShort);
    bool atEnd() const { return m_rest.isEmpty(); }
    // Decodes about length more bytes (whole characters; all that are left
    // when fewer are) and tells how many it took.
    qsizetype decode(qsizetype length);
    // The text decoded so far; the decoder is then done with.
    QString take();

private:
    TextFormat m_format;
    QByteArrayView m_rest;  // the bytes still to decode
    QString m_text;
    qsizetype m_size = 0;   // of m_text, decoded so far
};

// Reads Tidy's error file text field by field (SequentialFields, so a message
// holding a comma comes apart at it). A field is kept when, with every
// occurrence of scratchPrefix (the scratch document's name and a colon)
// removed and trimmed, it holds "line" in any letter case and is neither in
// listed (the rows the list holds already) nor kept before. Each kept field
// counts as a warning when it holds "warning" and as an error when it holds
// "error", in any letter case; one field can count as both. The first
// mostListed kept fields are the report's messages; the rest are counted.
//
// A report is read in sittings of a given length, so that a long one leaves
// the window free to paint and take clicks between them: its bytes are
// decoded a piece at a time (TidyReportText), then its fields are read.
// Nothing is copied of a field that is not listed.
class TidyReportReader
{
public:
    // The report as tidy wrote it, and whether tidy ended before it was done.
    TidyReportReader(const QByteArray &bytes, bool cutShort, const QString &scratchPrefix,
                     const QStringList &listed = {}, int mostListed = TidyReport::MostListed);
    // A report already decoded.
    TidyReportReader(const QString &errorText, const QString &scratchPrefix, const QStringList &listed = {},
                     int mostListed = TidyReport::MostListed);
    TidyReportReader(const TidyReportReader &) = delete;
    TidyReportReader &operator=(const TidyReportReader &) = delete;

    // One sitting of about length bytes or characters of work: finds the
    // encoding (as many as the report has), decodes, then reads on until
    // the rest of length characters lie behind (the field under way read
    // whole); true once the whole report is read.
    bool read(qsizetype length);
    bool atEnd() const { return m_decoded && m_walk.atEnd(); }
    // What was read so far.
    const TidyReport &report() const { return m_report; }

private:
    void take(QStringView field);

    QByteArray m_bytes;  // the report's bytes, until they are decoded
    const bool m_cutShort = false;
    std::optional<TidyReportDecoder> m_decoder;  // from the first sitting on
    QString m_text;      // the report's text, once decoded
    const QString m_prefix;
    const QStringList m_listed;
    const int m_mostListed;
    bool m_decoded = false;
    SequentialFieldWalk m_walk{QStringView()};
    // Every field kept or listed already: views into m_text, m_listed or
    // m_changed, which stay as they are while the reader lives.
    QSet<QStringView> m_seen;
    // Kept fields that the removal of the prefix changed.
    std::deque<QString> m_changed;
    TidyReport m_report;
};

// The whole text read at once (TidyReportReader).
TidyReport ReadTidyReport(const QString &errorText, const QString &scratchPrefix, const QStringList &listed = {},
                          int mostListed = TidyReport::MostListed);

// The 0-based line and column a row names, as in "line 12 column 5 - ..."
// (line 11, column 4). A number that is missing or unreadable gives 0, so a
// row that is no positioned message names the start of the document.
struct TidyPlace
{
    int line = 0;
    int column = 0;
};
TidyPlace TidyRowPlace(const QString &row);
