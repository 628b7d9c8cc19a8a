/*
 * Turns a text document into RTF in one pass over its blocks and fragments. Each fragment's format
 * is reduced to a RunFormat and compared with the one written last; only the differences become
 * control words, and Escape then makes the text 7-bit. A colour gets its index when a fragment
 * first uses it, so the body is built first and the header with the colour table is put before it
 * at the end.
 */
#include "platform/rtfwriter.h"

#include "platform/windows1252.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The part of a character format that the RTF carries. The defaults match what a reader holds
// after "\plain", which is why each paragraph can compare its first run with a fresh one.
struct RunFormat
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;     // index in the colour table, 0 for the text colour
    int halfPoints = 0; // 0: the box's own size

    bool operator==(const RunFormat &) const = default;
};

QString Escape(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            // The blank belongs to the control word; without it the letters of the text after it
            // would be read as part of the word.
            out += QLatin1StringView("\\tab ");
        } else if (u == QChar::LineSeparator) {
            out += QLatin1StringView("\\line ");
        } else if (u == QChar::ObjectReplacementCharacter || (u < 0x20)) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else if (const int byte = Windows1252::byteOf(u); byte >= 0) {
            out += QLatin1StringView("\\'") + QString::number(byte, 16).rightJustified(2, u'0');
        } else {
            out += QLatin1StringView("\\u") + QString::number(qint16(u)) + u'?';
        }
    }
    return out;
}

QString FontName(const QTextDocument *document)
{
    QString name = document->defaultFont().family();
    // Each of these would end the font's entry or its group, or start a control word, in the
    // middle of the name.
    name.remove(u';').remove(u'{').remove(u'}').remove(u'\\');
    return name.isEmpty() ? QStringLiteral("MS Sans Serif") : name;
}

} // namespace

QString WriteRtf(const QTextDocument *document)
{
    QList<QRgb> colours;
    auto colourIndex = [&colours](const QTextCharFormat &f) {
        if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
            return 0;
        const QRgb rgb = f.foreground().color().rgb();
        qsizetype at = colours.indexOf(rgb);
        if (at < 0) {
            colours.append(rgb);
            at = colours.size() - 1;
        }
        // Counted from 1, because the table written below opens with an empty entry 0; the first
        // colour met gets 1.
        return int(at) + 1;
    };
    auto runFormat = [&colourIndex](const QTextCharFormat &f) {
        RunFormat r;
        r.bold = f.fontWeight() >= QFont::Bold;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.colour = colourIndex(f);
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            r.halfPoints = qRound(f.fontPointSize() * 2);
        return r;
    };

    // Written when a run returns to the box's own size after a sized one, since halfPoints 0 names
    // no size.
    const int defaultHalfPoints = qMax(2, qRound(document->defaultFont().pointSizeF() * 2));
    QString body;
    bool first = true;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line = first ? QStringLiteral("\\viewkind4\\uc1\\pard") : QStringLiteral("\\pard");
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            line += QLatin1StringView("\\qc");
        else if (align & Qt::AlignRight)
            line += QLatin1StringView("\\qr");
        // Every paragraph starts from plain text, so a reader that resets its
        // formatting at "\pard" and one that keeps it read the same.
        line += first ? QStringLiteral("\\f0") : QStringLiteral("\\plain\\f0");
        // The line ends in "\f0" here, so the first text needs a blank before it: the text "12"
        // would otherwise turn it into "\f012".
        bool pendingDelimiter = true;
        RunFormat written;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const RunFormat run = runFormat(fragment.charFormat());
            QString words;
            if (run.colour != written.colour)
                words += run.colour ? QStringLiteral("\\cf%1").arg(run.colour) : QStringLiteral("\\cf0");
            if (run.bold != written.bold)
                words += run.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
            if (run.italic != written.italic)
                words += run.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
            if (run.underline != written.underline)
                words += run.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
            if (run.halfPoints != written.halfPoints)
                words += QStringLiteral("\\fs%1").arg(run.halfPoints > 0 ? run.halfPoints : defaultHalfPoints);
            written = run;
            if (!words.isEmpty()) {
                line += words;
                pendingDelimiter = true;
            }
            // Can be empty, as for an image's object character; pendingDelimiter then stays as it
            // is for the next fragment.
            const QString text = Escape(fragment.text());
            if (text.isEmpty())
                continue;
            if (pendingDelimiter)
                line += u' ';
            pendingDelimiter = false;
            line += text;
            // A text ending in an escape needs no delimiter; one ending in a
            // control word ("\tab ") already has it.
        }
        body += line + QStringLiteral("\\par\r\n");
        first = false;
    }

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 ")
                  + FontName(document) + QStringLiteral(";}}\r\n{\\colortbl ;");
    for (const QRgb rgb : colours)
        rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
    rtf += QStringLiteral("}\r\n") + body + QStringLiteral("}\r\n");
    return rtf;
}
