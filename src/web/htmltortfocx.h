// The main window's HTML-to-RTF object: holds a page's HTML and its last RTF conversion.
#pragma once

#include <QObject>
#include <QString>

class HTMLTORTFOCX : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString HTML READ HTML WRITE setHTML)
    Q_PROPERTY(QString RTF READ RTF)
    Q_PROPERTY(QString HTMLFileName READ HTMLFileName WRITE setHTMLFileName)
public:
    explicit HTMLTORTFOCX(QObject *parent = nullptr);

    // Converts HTML and keeps the result as RTF; an empty HTML gives an
    // empty RTF without converting.
    QString HTML2RTF();

    QString HTML() const { return m_html; }
    void setHTML(const QString &html) { m_html = html; }
    QString RTF() const { return m_rtf; }
    QString HTMLFileName() const { return m_fileName; }
    // Keeps the path and, when the file exists, loads it into HTML as Windows-1252 text.
    void setHTMLFileName(const QString &path);

private:
    QString m_html;
    QString m_rtf;
    QString m_fileName;
};
