// One control word of rich text: its letters, its numeric parameter and the space that may end it.
#pragma once

#include <QString>
#include <QStringView>

struct RtfWord
{
    QString word;  // the letters after the backslash
    QString param; // the parameter as written, sign included; empty when none
};

inline bool IsRtfLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool IsRtfDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool IsRtfHex(QChar c) { return IsRtfDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// Reads the control word whose backslash is at pos (a letter follows it) and
// leaves pos after it: after its parameter and the one space that ends it.
inline RtfWord ReadRtfWord(QStringView text, qsizetype &pos)
{
    qsizetype i = pos + 1;
    while (i < text.size() && IsRtfLetter(text[i]))
        ++i;
    RtfWord w;
    w.word = text.mid(pos + 1, i - pos - 1).toString();
    const qsizetype digits = i;
    if (i + 1 < text.size() && text[i] == u'-' && IsRtfDigit(text[i + 1]))
        ++i;
    while (i < text.size() && IsRtfDigit(text[i]))
        ++i;
    w.param = text.mid(digits, i - digits).toString();
    if (i < text.size() && text[i] == u' ')
        ++i;
    pos = i;
    return w;
}

// A \uN escape gives one UTF-16 unit; a half of a pair without its other half
// becomes U+FFFD, so no text leaves the reader that cannot be encoded.
inline QString WithoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}
