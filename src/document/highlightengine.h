// Colouring engine: cuts source text into coloured runs by a word table, delimiters and region tags.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One stretch of text that is not shown in the automatic colour.
struct ColourRun
{
    qsizetype start = 0;  // 0-based index into HighlightResult::text
    qsizetype length = 0;
    int colour = 0;       // 0 automatic, 1 keyword, 2 operator, 3 function, 4 delimiter
    bool bold = false;
    bool italic = false;

    bool operator==(const ColourRun &o) const
    {
        return start == o.start && length == o.length && colour == o.colour && bold == o.bold
            && italic == o.italic;
    }
};

// What colouring a block gives: the text to show (words may be re-spelled in
// the table's spelling) and the runs over it, in order and never overlapping.
// Text outside every run is shown in the automatic colour.
struct HighlightResult
{
    QString text;
    QList<ColourRun> runs;
    bool coloured = false;  // false: the block came back as it was (no language, or too large)
};

struct WordEntry
{
    QString word;
    int kind = 1;  // 1 keyword, 2 operator, 3 function
};

struct CommentTag
{
    QString start;
    QString end;
};

// Positions given to and taken from the engine are 0-based indexes into the
// block. The editor's blocks break their lines with carriage return + line
// feed, but a lone CR or LF (pasted text) ends a line just the same: as the
// line-break delimiter and as an end tag that is a line break.
class HighlightEngine
{
public:
    HighlightEngine();

    // Languages: 0 none, 1 Visual Basic, 2 Java, 3 HTML, 4 Tidy configuration.
    int Language() const { return m_language; }
    void setLanguage(int language) { m_language = language; }

    int CompareCase() const { return m_compareCase; }  // 0 exact, 1 ignoring case
    void setCompareCase(int mode);
    bool GiveCorrectCase() const { return m_giveCorrectCase; }
    void setGiveCorrectCase(bool on) { m_giveCorrectCase = on; }

    // Kind 4 adds a region that starts and ends with the same word.
    void AddWord(const QString &word, int kind);
    void AddCommentTag(const QString &start, const QString &end);
    void ClearWords();
    void ClearCommentTags();
    const QList<WordEntry> &WordTable() const { return m_words; }
    const QList<CommentTag> &CommentTags() const { return m_tags; }

    // The characters that end a word, in the order that breaks ties.
    static const QStringList &Delimiters();

    // Colours a block. A block longer than LargeFileLimit comes back as it was,
    // and while the setting Settings/Bigfile reads "True" the person is told so
    // once (the setting then becomes "False"). With no language the block comes
    // back as it was.
    HighlightResult HighlightBlock(const QString &block) const;
    // False when a text of that length is not to be coloured: no language, or
    // longer than LargeFileLimit (then the notice above, once).
    bool AllowsColouring(qsizetype length) const;
    // The scan alone, without the size check.
    HighlightResult Colour(const QString &block) const;
    // The same scan over part of a text: runs are indexes into text.
    void Colour(const QString &text, qsizetype from, qsizetype to, QString *respelled,
                QList<ColourRun> *runs) const;

    // Index of the first comment tag whose start (or end) stands at pos, else -1.
    int FindRegionStart(const QString &text, qsizetype pos) const;
    int FindRegionEnd(const QString &text, qsizetype pos) const;
    // The first delimiter standing at pos, else an empty text.
    QString FindDelimiter(const QString &text, qsizetype pos) const;

    // Kind of a word in the table (1 to 3), 0 when it is not there; spelling
    // receives the table's spelling of a hit.
    int LookupWord(QStringView word, QString *spelling = nullptr) const;

    // "\red" R "\green" G "\blue" B ";" for a colour value (system colours translated).
    static QString ColorTableEntry(quint32 colour);
    // Red + 256 green + 65536 blue of a colour value, system colours translated.
    static qint64 OleColorToRGB(quint32 colour, int palette = 0);

    // The notice shown once when a text is too large to colour.
    static QString TooLargeMessage();

private:
    void rebuildLookup() const;
    void rebuildStarts();

    int m_language = 0;
    int m_compareCase = 0;
    bool m_giveCorrectCase = false;
    QList<WordEntry> m_words;
    QList<CommentTag> m_tags;
    // Quick tests: can a region start or a delimiter (a region end) begin with this character?
    QByteArray m_startChar;  // 65536 entries
    QByteArray m_endChar;
    mutable QHash<QString, int> m_lookup;  // word (folded when ignoring case) -> table index
    mutable bool m_lookupDirty = true;
};
