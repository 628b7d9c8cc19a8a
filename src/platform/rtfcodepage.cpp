/*
 * Turns single bytes into text through an iconv converter that is opened on demand and kept until
 * the page changes. Windows-1252 steps in for page 1252 itself, for numbers of zero or below, for
 * a page iconv cannot open and for a byte that does not convert on its own.
 */
#include "platform/rtfcodepage.h"

#include "platform/windows1252.h"

#include <QByteArray>

#include <iconv.h>

namespace {

iconv_t AsIconv(void *p) { return p ? reinterpret_cast<iconv_t>(p) : reinterpret_cast<iconv_t>(-1); }

} // namespace

RtfCodePage::~RtfCodePage()
{
    if (m_converter)
        iconv_close(AsIconv(m_converter));
}

void RtfCodePage::setPage(int page) { m_page = page; }

QString RtfCodePage::decode(unsigned char byte)
{
    if (m_page != 1252 && m_page > 0) {
        if (m_openPage != m_page) {
            if (m_converter)
                iconv_close(AsIconv(m_converter));
            m_converter = nullptr;
            const QByteArray name = "CP" + QByteArray::number(m_page);
            const iconv_t cd = iconv_open("UTF-16LE", name.constData());
            if (cd != reinterpret_cast<iconv_t>(-1))
                m_converter = reinterpret_cast<void *>(cd);
            // Noted even when iconv_open failed, so an unknown page is tried once and not again
            // for every byte.
            m_openPage = m_page;
        }
        if (m_converter) {
            const iconv_t cd = AsIconv(m_converter);
            // Null buffers put the converter back in its initial state, so the byte before has no
            // effect on this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char in[1] = {char(byte)};
            char16_t out[4] = {};
            char *inPtr = in;
            char *outPtr = reinterpret_cast<char *>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // A lead byte of a two-byte page stops short: such bytes read as Windows-1252.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0 && outLeft < sizeof out)
                return QString(reinterpret_cast<const QChar *>(out), qsizetype((sizeof out - outLeft) / sizeof(char16_t)));
        }
    }
    const char raw = char(byte);
    return Windows1252::decode(QByteArrayView(&raw, 1));
}
