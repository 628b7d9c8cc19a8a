// An RTF file opened in the rich-text window: the reader, the writer and the HTML converter on any bytes.
#include "fuzzsupport.h"
#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"
#include "platform/windows1252.h"
#include "web/rtf.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace {

// What a document can hold after a trip through RTF: control characters and
// object marks are not written.
QString Writable(QString text)
{
    text.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c == QChar::ObjectReplacementCharacter; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    const QString rtf = Windows1252::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, 16384))));

    // The HTML holds no markup but the converter's own tags: every "<" and ">"
    // of the text comes out as an entity.
    static const QRegularExpression ownTags(QStringLiteral(
        "</?[biu]>|<br>|<font( color=\"#[0-9A-F]{6}\")?( size=[1-8])?>|</font>"
        "|<table width=100%><tr><td align=\"(center|right)\">|</td></tr></table>"));
    QString html = RtfToHtml(rtf);
    html.remove(ownTags);
    FUZZ_CHECK(!html.contains(u'<') && !html.contains(u'>'));
    // The same text converts the same way every time.
    FUZZ_CHECK(RtfToHtml(rtf) == RtfToHtml(rtf));

    // What the box shows, written and read again, shows the same text.
    QTextDocument shown;
    ReadRtfInto(rtf, &shown);
    const QString written = WriteRtf(&shown);
    FUZZ_CHECK(written.startsWith(QLatin1String("{\\rtf1")) && written.endsWith(QLatin1String("}\r\n")));
    QTextDocument again;
    ReadRtfInto(written, &again);
    FUZZ_CHECK(again.toPlainText() == Writable(shown.toPlainText()));
    return 0;
}
