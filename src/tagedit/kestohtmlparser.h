// HTML scanner: reads a piece of HTML from left to right and reports tags, double-quoted attributes and text as signals.
#pragma once

#include <QObject>
#include <QString>

// The dialogs that re-edit a selected tag each hold one instance and connect
// to the signals they need. A call reports every event before it returns, in
// text order; the scan keeps no state between calls, so a handler may call
// ParseHTML again (on this or another instance) and the outer scan goes on
// unaffected afterwards.
//
// What it reports is deliberately simple, and its hosts rely on it:
// - line breaks count as blanks and tabs are dropped before the scan;
// - HTMLTagBegin comes at the first blank after "<" (or at ">"), with the
//   text between them; HTMLTagEnd only at a ">" right after the name or right
//   after a closing double quote, with the name;
// - HTMLProperty only for a double-quoted value: the text before the opening
//   quote, blanks trimmed, less its last character (the "="), and the value
//   with blanks trimmed. Unquoted, single-quoted and bare attributes are not
//   reported, and a ">" outside double quotes after the tag name does not end
//   the tag;
// - HTMLTagClose for "</name>", HTMLText for the trimmed text before a "<";
//   text after the last tag is never reported.
class KestoHTMLParser : public QObject
{
    Q_OBJECT
public:
    explicit KestoHTMLParser(QObject *parent = nullptr);

    // Parses HTML and fires HTML events.
    void ParseHTML(const QString &HTML);

signals:
    // Fires when a tag begins.
    void HTMLTagBegin(const QString &Tag);
    // Returns a property's name and value.
    void HTMLProperty(const QString &Property, const QString &PropertyValue);
    // Fires when a start tag ends.
    void HTMLTagEnd(const QString &Tag);
    // Fires when a tag closes, i.e. "</".
    void HTMLTagClose(const QString &Tag);
    // Fires when text in between HTML tags is found.
    void HTMLText(const QString &Text);
};
