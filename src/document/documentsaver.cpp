#include "document/documentsaver.h"

#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

DocumentSaver::Written DocumentSaver::Write(const QString &path, const std::optional<OwnFile> &own, QString text,
                                            const TextFormat &format) const
{
    Written out;
    const bool markup = TextFile::isMarkupFile(path);
    out.format = TextFile::saveFormat(text, format, markup);
    TextEncoded enc = TextFile::encode(text, out.format, markup);
    if (!enc.ok()) {
        // A reference would not read back there: the page can only keep
        // the character in another encoding, and only the person may change
        // it. A page that names its code page names UTF-8 with it, or a
        // browser would read every letter beyond ASCII wrong.
        const int line = int(QStringView(text).left(enc.failedAt).count(u'\n')) + 1;
        const QList<TextChange> declaration = markup ? TextFile::utf8Declaration(text) : QList<TextChange>();
        const QString question = declaration.isEmpty()
            ? QStringLiteral("'%1' is written in %3, which has no place for some of its characters (the "
                             "first on line %2).\n\nSave it as UTF-8 instead?")
                  .arg(path)
                  .arg(line)
                  .arg(TextFile::encodingName(out.format))
            : QStringLiteral("'%1' names %3 as its encoding, which has no place for some of its characters "
                             "(the first on line %2).\n\nSave it as UTF-8 instead? Its declaration will be "
                             "changed to UTF-8 to match.")
                  .arg(path)
                  .arg(line)
                  .arg(text.mid(declaration.first().at, declaration.first().length));
        if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
            return out;
        TextFile::applyChanges(text, declaration);
        out.changes = declaration;
        out.format = TextFormat{TextEncoding::Utf8, false, out.format.lineBreak, QByteArray(), QByteArray()};
        out.format.declared = TextFile::declaredIn(text, out.format);
        enc = TextFile::encode(text, out.format, markup);
    }
    const bool ascii = enc.bytes.size() == text.size();
    // The bytes are all the write needs: a large page's text is let go first.
    text = QString();
    if (!writeFile(path, own, [&enc](AtomicFile &file) { return file.write(enc.bytes); }))
        return Written{false, format, QString(), {}};
    out.saved = true;
    out.format = TextFile::formatWritten(out.format, ascii);
    if (enc.references > 0)
        out.notice = QStringLiteral("Saved '%1': %2 character(s) that %3 has no place for "
                                    "were written as character references (&#...;).")
                         .arg(path)
                         .arg(enc.references)
                         .arg(TextFile::encodingName(out.format));
    return out;
}

DocumentSaver::Written DocumentSaver::Write(const QString &path, const std::optional<OwnFile> &own, QStringView head,
                                            const Pieces &pieces, const TextFormat &format) const
{
    const TextFormat target = TextFile::saveFormat(head, format, TextFile::isMarkupFile(path));
    const bool unicode = target.encoding == TextEncoding::Utf8
        || target.encoding == TextEncoding::Utf16LE || target.encoding == TextEncoding::Utf16BE;
    if (!unicode) {
        QString whole;
        pieces([&whole](QStringView piece) {
            whole += piece;
            return true;
        });
        return Write(path, own, std::move(whole), format);
    }
    // Every character has its place: nothing to ask, each piece's bytes go
    // straight to the new file.
    Written out;
    out.format = target;
    TextFormat unmarked = target;
    unmarked.byteOrderMark = false;
    // UTF-8 takes one byte for a character exactly when it is ASCII.
    qsizetype characters = 0, bytes = 0;
    const bool written = writeFile(path, own, [&](AtomicFile &file) {
        return file.write(TextFile::markBytes(target)) && pieces([&](QStringView piece) {
                   const QByteArray encoded = TextFile::encode(piece, unmarked, false).bytes;
                   characters += piece.size();
                   bytes += encoded.size();
                   return file.write(encoded);
               });
    });
    out.saved = written;
    if (!written)
        out.format = format;
    else
        out.format = TextFile::formatWritten(target, bytes == characters);
    return out;
}

bool DocumentSaver::writeFile(const QString &path, const std::optional<OwnFile> &own,
                              const std::function<bool(AtomicFile &)> &fill) const
{
    if (!own) {
        MsgBox("Can't save '" + path + "'\n\nTarnel was not told which file to write it to, so nothing was written.",
               MsgButtons::OkOnly, MsgIcon::Critical);
        return false;
    }
    AtomicFile file(own->target, Expected::found(own->file).inFolder(own->folder).naming(own->thing));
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
