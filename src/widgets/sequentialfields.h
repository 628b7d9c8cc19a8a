// The comma-separated field reader of sequential text files, as the Tidy error file, preset bundles and Files.dat are read.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Splits a text into fields the way the sequential reader hands them out one
// by one: a field ends at a comma or at a line end (CR LF, LF or CR); leading
// blanks and tabs are skipped; a field that begins with a double quote runs to
// the closing quote, the quotes are dropped and whatever follows up to the
// next comma or line end is discarded (a quoted field may span line breaks).
// An empty line, or the end of a line right after a comma, gives an empty field.
QStringList SequentialFields(const QString &text);

// The same fields one at a time, as views into the text (which must outlive
// the walk): a long text is gone through without a copy of every field, and
// in as many sittings as its reader likes.
class SequentialFieldWalk
{
public:
    explicit SequentialFieldWalk(QStringView text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // How many characters of the text lie behind the walk.
    qsizetype position() const { return m_at; }
    // The next field; only while !atEnd().
    QStringView next();

private:
    QStringView m_text;
    qsizetype m_at = 0;
};
