#include "platform/rtffilewriter.h"

#include "platform/textfile.h"
#include "platform/windows1252.h"

namespace {

const char kEmptyDocument[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Times New Roman;}}\r\n}";

} // namespace

QByteArray RtfFileBytes(const QString &rtf)
{
    if (rtf.isEmpty())
        return QByteArray(kEmptyDocument);
    QByteArray out;
    out.reserve(rtf.size());
    for (const QChar c : rtf) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += char(u);
        } else if (const int byte = Windows1252::byteOf(u); byte >= 0) {
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            // \u takes a signed 16-bit number; "?" is what readers without
            // Unicode show instead. The blank ends the number as its own
            // delimiter, so no reader takes the "?" for one and skips the
            // letter after it as the stand-in.
            out += "\\u" + QByteArray::number(qint16(u)) + " ?";
        }
    }
    return out;
}

bool RtfFileWriter::SaveFile(const QString &path, const Expected &expected, QString *error) const
{
    return TextFile::write(path, expected, RtfFileBytes(m_rtf), error);
}
