/*
 * Loads a file into the text edit as RTF or plain text and gives RTF back. Both ways of loading
 * hold m_loading while they change the document, so only later changes make the contentsChanged
 * handler clear m_rtfCurrent. While that flag is set TextRTF returns the stored string, otherwise
 * what WriteRtf makes of the document.
 */
#include "platform/rtfbox.h"

#include "platform/rtfreader.h"
#include "platform/rtfwriter.h"
#include "platform/textfile.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QScopedValueRollback>

RtfBox::RtfBox(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            m_rtfCurrent = false;
    });
}

bool RtfBox::LoadFile(const QString &path, QString *error)
{
    // A pipe or device put at the name is refused and said, not waited on.
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Document, error);
    if (!read)
        return false;
    const QByteArray &bytes = read->bytes;
    if (bytes.startsWith("{\\rtf")) {
        setTextRTF(Windows1252::decode(bytes));
        return true;
    }
    QScopedValueRollback loading(m_loading, true);
    QString text = TextFile::decode(bytes).text;
    // Pairs go first: in the other order each CR LF would become two line breaks.
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    text.replace(u'\r', u'\n');
    setPlainText(text);
    m_rtf.clear();
    m_rtfCurrent = false;
    return true;
}

void RtfBox::setTextRTF(const QString &rtf)
{
    QScopedValueRollback loading(m_loading, true);
    ReadRtfInto(rtf, document());
    m_rtf = rtf;
    m_rtfCurrent = true;
}

QString RtfBox::TextRTF() const
{
    return m_rtfCurrent ? m_rtf : WriteRtf(document());
}
