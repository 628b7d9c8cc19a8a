/*
 * Writes text as decimal character references, joining surrogate pairs into one code point.
 */
#include "commands/charactercodes.h"

#include "document/insertroutines.h"

QString TextToCharacterCodes(const QString &text)
{
    const QString crlf = InsertText::ToCrLf(text);
    QString out;
    out.reserve(crlf.size() * 6);
    for (qsizetype i = 0; i < crlf.size(); ++i) {
        char32_t code = crlf.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < crlf.size() && crlf.at(i + 1).isLowSurrogate()) {
            // The pair D83D DE00 becomes 128512, and the extra step keeps its second half from
            // being written again.
            code = QChar::surrogateToUcs4(crlf.at(i), crlf.at(i + 1));
            ++i;
        }
        out += QStringLiteral("&#") + QString::number(quint32(code)) + QLatin1Char(';');
    }
    return out;
}
