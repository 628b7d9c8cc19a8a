#include "tagedit/kestohtmlparser.h"

namespace {

enum class State { Outside, TagName, Attributes, QuotedValue };

QString trimBlanks(const QString &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

} // namespace

KestoHTMLParser::KestoHTMLParser(QObject *parent)
    : QObject(parent)
{
}

void KestoHTMLParser::ParseHTML(const QString &HTML)
{
    // Every piece of scan state is local to this call: a handler that scans
    // again gets a state of its own.
    QString text = HTML;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));

    State state = State::Outside;
    QString textBuffer, nameBuffer, attributeBuffer, valueBuffer;
    bool begun = false;

    for (const QChar c : std::as_const(text)) {
        switch (state) {
        case State::Outside:
            if (c == QLatin1Char('<')) {
                const QString t = trimBlanks(textBuffer);
                if (!t.isEmpty())
                    emit HTMLText(t);
                textBuffer.clear();
                begun = false;
                state = State::TagName;
            } else {
                textBuffer += c;
            }
            break;
        case State::TagName:
            if (c == QLatin1Char(' ')) {
                if (!begun) {
                    emit HTMLTagBegin(nameBuffer);
                    begun = true;
                }
                state = State::Attributes;
            } else if (c == QLatin1Char('>')) {
                if (nameBuffer.startsWith(QLatin1Char('/'))) {
                    emit HTMLTagClose(nameBuffer.mid(1));
                } else if (!begun) {
                    emit HTMLTagBegin(nameBuffer);
                    emit HTMLTagEnd(nameBuffer);
                    begun = true;
                } else {
                    emit HTMLTagEnd(nameBuffer);
                }
                nameBuffer.clear();
                state = State::Outside;
            } else {
                nameBuffer += c;
            }
            break;
        case State::Attributes:
            if (c == QLatin1Char('"'))
                state = State::QuotedValue;
            else
                attributeBuffer += c;
            break;
        case State::QuotedValue:
            if (c == QLatin1Char('"')) {
                const QString value = trimBlanks(valueBuffer);
                const QString attribute = trimBlanks(attributeBuffer);
                // Nothing but blanks before the opening quote names no
                // attribute: such a value is dropped.
                if (!attribute.isEmpty())
                    emit HTMLProperty(attribute.chopped(1), value);
                valueBuffer.clear();
                attributeBuffer.clear();
                state = State::TagName;
            } else {
                valueBuffer += c;
            }
            break;
        }
    }
}
