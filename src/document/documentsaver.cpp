#include "document/documentsaver.h"

#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

DocumentSaver::Written DocumentSaver::Write(const QString &path, QString text,
                                            const TextFormat &format) const
{
    Written out;
    out.format = format;
    TextEncoded enc;
    {
        const bool markup = TextFile::isMarkupFile(path);
        enc = TextFile::encode(text, out.format, markup);
        if (!enc.ok()) {
            // A reference would not read back there: the page can only keep
            // the character in another encoding, and only the person may change it.
            const int line = int(QStringView(text).left(enc.failedAt).count(u'\n')) + 1;
            if (MsgBox(QStringLiteral("'%1' is written in %3, which has no place for some "
                                      "of its characters (the first on line %2).\n\nSave it as "
                                      "UTF-8 instead?")
                           .arg(path)
                           .arg(line)
                           .arg(TextFile::encodingName(out.format)),
                       MsgButtons::YesNo, MsgIcon::Question)
                != MsgResult::Yes)
                return out;
            out.format = TextFormat{TextEncoding::Utf8, false, out.format.lineBreak, QByteArray()};
            enc = TextFile::encode(text, out.format, markup);
        }
    }
    // The bytes are all the write needs: a large page's text is let go first.
    text = QString();
    if (!writeFile(path, [&enc](AtomicFile &file) { return file.write(enc.bytes); }))
        return out;
    out.saved = true;
    if (enc.references > 0)
        out.notice = QStringLiteral("Saved '%1': %2 character(s) that %3 has no place for "
                                    "were written as character references (&#...;).")
                         .arg(path)
                         .arg(enc.references)
                         .arg(TextFile::encodingName(out.format));
    return out;
}

DocumentSaver::Written DocumentSaver::Write(const QString &path, const Pieces &pieces,
                                            const TextFormat &format) const
{
    const bool unicode = format.encoding == TextEncoding::Utf8
        || format.encoding == TextEncoding::Utf16LE || format.encoding == TextEncoding::Utf16BE;
    if (!unicode) {
        QString whole;
        pieces([&whole](QStringView piece) {
            whole += piece;
            return true;
        });
        return Write(path, std::move(whole), format);
    }
    // Every character has its place: nothing to ask, each piece's bytes go
    // straight to the new file.
    Written out;
    out.format = format;
    TextFormat unmarked = format;
    unmarked.byteOrderMark = false;
    const bool written = writeFile(path, [&](AtomicFile &file) {
        return file.write(TextFile::markBytes(format)) && pieces([&file, &unmarked](QStringView piece) {
                   return file.write(TextFile::encode(piece, unmarked, false).bytes);
               });
    });
    out.saved = written;
    return out;
}

bool DocumentSaver::writeFile(const QString &path, const std::function<bool(AtomicFile &)> &fill) const
{
    const bool own = m_own && m_own->path == path;
    AtomicFile file(own ? m_own->target : path);
    if (own)
        file.expect(m_own->file);
    if (!file.open() || !fill(file) || !file.commit()) {
        MsgBox("Can't save '" + path + "'\n\n" + file.error(), MsgButtons::OkOnly, MsgIcon::Critical);
        return false;
    }
    m_lastWritten = file.written();
    return true;
}

bool DocumentSaver::MayOverwriteChanged(const QString &path)
{
    // Another program's lines are never lost without a word: No keeps the
    // file and the document as they are.
    return MsgBox(QStringLiteral("'%1' has been changed by another program since Tarnel read or saved it.\n\n"
                                 "Do you want to overwrite it?")
                      .arg(path),
                  MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
        == MsgResult::Yes;
}
