#include "web/htmltortfocx.h"

#include "web/htmlrtfconverter.h"

#include <QFileInfo>

HTMLTORTFOCX::HTMLTORTFOCX(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("h2Rtf"));
}

QString HTMLTORTFOCX::HTML2RTF()
{
    m_rtf = m_html.isEmpty() ? QString() : HtmlToRtf(m_html);
    return m_rtf;
}

void HTMLTORTFOCX::setHTMLFileName(const QString &path)
{
    m_fileName = path;
    if (QFileInfo(path).isFile())
        m_html = ReadFileText(path);
}
