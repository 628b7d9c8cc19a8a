// The RTF file writer: keeps a document's RTF text and writes it as a 7-bit RTF file.
#pragma once

#include <QByteArray>
#include <QString>

class Expected;

// The bytes of an RTF file: the text's ASCII as it is, every other character
// as a \'hh escape where Windows-1252 has it and as "\uN ?" otherwise, so a
// reader sees the document's own characters whatever its code page. An empty
// text gives a valid RTF document that holds no text.
QByteArray RtfFileBytes(const QString &rtf);

class RtfFileWriter
{
public:
    QString TextRTF() const { return m_rtf; }
    void setTextRTF(const QString &rtf) { m_rtf = rtf; }

    // Writes the file all or nothing, where path holds what is expected: a
    // failed write leaves the old file as it was. False with the reason in *error.
    bool SaveFile(const QString &path, const Expected &expected, QString *error = nullptr) const;

private:
    QString m_rtf;
};
