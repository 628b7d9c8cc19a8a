// The two checkers that look over a document's source without an outside program, writing one line per finding into the Error Checker's list.
#pragma once

#include <QString>

#include <optional>

// What a check reads and writes. Every read goes to the document active at
// that moment, so a check sees edits, switches and a closed document made
// while it pumps events.
class CheckerHost
{
public:
    virtual ~CheckerHost() = default;

    // The active document's text (line breaks as CR LF) and caption; nothing
    // when no document is open.
    virtual std::optional<QString> text() = 0;
    virtual std::optional<QString> caption() = 0;
    // The toolbox tag list: entries such as "<BR>" or "<B></B>".
    virtual int tagCount() = 0;
    virtual QString tag(int index) = 0;
    // The check button's caption: "Check!" asks a running check to stop.
    virtual QString buttonCaption() = 0;
    virtual void setButtonCaption(const QString &caption) = 0;
    virtual void clearLines() = 0;
    virtual void addLine(const QString &line) = 0;
    // Puts the caret of the active document's editor at offset.
    virtual void setCaret(qsizetype offset) = 0;
    virtual void focusEditor() = 0;
    virtual void pumpEvents() = 0;
    // Shows the progress display with maximum and value; endProgress hides it.
    virtual void setProgress(double maximum, double value) = 0;
    virtual void endProgress() = 0;
    virtual void setHourglass(bool on) = 0;
};

// The tag's name with its "<": the characters up to the first blank, blanks
// trimmed; a tag without a blank comes back whole ("<B>" stays "<B>").
QString GetTagName(const QString &tag);

// Tag pairs counted against the tag list, quotes, forbidden end tags,
// once-only tags, letters that belong in entities, font nesting, the title,
// alternative text, repeated and self-nested tags.
void RunErrorChecking(CheckerHost &host);

// One walk over every character through a fixed table of rules: tag nesting,
// quotes, scripts, a body before a frameset, misspelt tags, national letters
// and forbidden end tags.
void RunErrorCheck(CheckerHost &host);
