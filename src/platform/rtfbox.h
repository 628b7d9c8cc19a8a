// The rich-text box: shows an RTF or text file, keeps its RTF text and can be locked against editing.
#pragma once

#include <QTextEdit>

// A file that begins with "{\rtf" loads as RTF, any other as plain text
// (UTF-8 when valid, else Windows-1252). TextRTF gives the file's own RTF as
// long as nobody has changed the content since it was loaded, and otherwise
// RTF written afresh from what the box shows.
class RtfBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit RtfBox(QWidget *parent = nullptr);

    // False, with the reason in *error, when the file cannot be read; the box
    // then keeps what it showed.
    bool LoadFile(const QString &path, QString *error = nullptr);
    // Shows RTF text and keeps it as the box's RTF text.
    void setTextRTF(const QString &rtf);
    QString TextRTF() const;

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

private:
    QString m_rtf;
    bool m_rtfCurrent = false;
    bool m_loading = false;
};
