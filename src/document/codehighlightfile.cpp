// The code editor's file side: reading a file in pieces (its last lines first),
// and the text it hands over for saving, each line with its own break.

#include "document/codehighlight.h"
#include "document/codehighlightload.h"
#include "document/documentsaver.h"

#include "document/documentglobals.h"
#include "document/changedspans.h"
#include "document/codeeditarea.h"
#include "platform/chosenname.h"
#include "platform/prompts.h"
#include "platform/textfile.h"

#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cstring>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Pieces a file is read in; a file longer than one piece shows its last
// piece first and takes in the others from the event loop.
qsizetype PieceSize = qsizetype(1) << 18;

// Characters the text document takes for its own (paragraph and frame
// marks): a file's own ones stand in the document as private-use characters
// the file does not hold, and go back at saving.
const QString ReservedChars = QStringLiteral("\u2029\uFDD0\uFDD1");

// The stand-ins for ReservedChars in a file's text, or empty when it holds none.
QString reservedStandIns(QByteArrayView body, TextEncoding encoding)
{
    // Windows-1252 has none of those characters.
    if (encoding != TextEncoding::Utf8)
        return QString();
    bool any = false;
    for (QChar r : ReservedChars)
        any = any || body.contains(QString(r).toUtf8());
    if (!any)
        return QString();
    const QString text = TextFile::decodeAs(body, encoding);
    QString stand;
    for (char16_t u = 0xE000; u <= 0xF8FF && stand.size() < ReservedChars.size(); ++u)
        if (!text.contains(QChar(u)))
            stand += QChar(u);
    while (stand.size() < ReservedChars.size())
        stand += QChar(QChar::ReplacementCharacter);  // a file that holds every one of them
    return stand;
}

// A soft break in a piece's break list; it takes the kind of the line's own
// break once the piece list is whole.
constexpr qint8 SoftBreakKind = -2;

// Decodes a piece of a file with each line break as one '\n' (its kind
// appended to breaks and counted) and the file's reserved characters as their
// stand-ins. A long line gets a '\n' where a row ends (its offset appended to
// softAt, SoftBreakKind to breaks). base: where the piece starts in the
// cutter's bytes.
QString pieceText(QByteArrayView bytes, qsizetype base, TextEncoding encoding, const QString &stand,
                  std::vector<qint8> &breaks, qsizetype counts[3], RowCutter &cutter,
                  std::vector<int> &softAt)
{
    // Which of the piece's lines are long, read from the bytes: a break is
    // the same byte whatever the encoding.
    std::vector<char> longLine;
    {
        const char *p = bytes.data();
        const qsizetype n = bytes.size();
        bool lineStart = base == 0;
        for (qsizetype i = 0; i <= n;) {
            longLine.push_back(cutter.longAt(base + i, lineStart));
            while (i < n && !isBreakByte(p[i]))
                ++i;
            if (i >= n)
                break;
            i += (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
            lineStart = true;
        }
    }
    const QString text = TextFile::decodeAs(bytes, encoding);
    const QChar *c = text.constData();
    const int row = cutter.row();
    size_t line = 0;
    QString out;
    out.reserve(text.size() + (longLine.size() > 1 || longLine[0] ? text.size() / row + 1 : 0));
    for (qsizetype i = 0; i < text.size(); ++i) {
        LineBreak kind;
        if (const qsizetype n = TextFile::breakAt(text, i, &kind)) {
            breaks.push_back(qint8(kind));
            ++counts[int(kind)];
            out += u'\n';
            i += n - 1;
            ++line;
            cutter.column = 0;
            continue;
        }
        if (longLine[qMin(line, longLine.size() - 1)] && cutter.column >= row
            && !c[i].isLowSurrogate()) {
            softAt.push_back(int(out.size()));
            breaks.push_back(SoftBreakKind);
            out += u'\n';
            cutter.column = 0;
        }
        const qsizetype r = stand.isEmpty() ? -1 : ReservedChars.indexOf(c[i]);
        out += r >= 0 ? stand[r] : c[i];
        ++cutter.column;
    }
    return out;
}

// Each block of doc takes the kind of the break that ends it; a row of a long
// line takes that of its line's own break.
void stampBreaks(QTextDocument *doc, std::vector<qint8> &breaks)
{
    qint8 own = -1;
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        if (*it == SoftBreakKind)
            *it = own;
        else
            own = *it;
    }
    QTextBlock b = doc->begin();
    for (qint8 k : breaks) {
        b.setUserState(k);
        b = b.next();
    }
    // The last line (no break of its own) and its rows.
    for (; b.isValid(); b = b.next())
        b.setUserState(-1);
}

// A byte offset at which a line starts (after LF, or after a CR that no LF follows).
bool lineStartsAt(QByteArrayView b, qsizetype i)
{
    if (i <= 0 || i >= b.size())
        return false;
    return b[i - 1] == '\n' || (b[i - 1] == '\r' && b[i] != '\n');
}

// Where the last piece of a file begins: the first line start at or after
// `from`; else, when the last line is long enough to go into rows, a
// character of it near `from`; else the last line start before `from`; 0
// when the file is one short line.
qsizetype lastPieceStart(QByteArrayView b, qsizetype from)
{
    for (qsizetype i = qMax<qsizetype>(from, 1); i < b.size(); ++i)
        if (lineStartsAt(b, i))
            return i;
    qsizetype start = qMin(from, b.size() - 1);
    while (start > 0 && !lineStartsAt(b, start))
        --start;
    if (b.size() - start > SoftBreaks::splitLength() && from > start) {
        const qsizetype cut = TextFile::pieceLength(b, from);
        if (cut > start && cut < b.size())
            return cut;
    }
    return start;
}

// Line breaks in bytes of UTF-8 or Windows-1252 text (CR LF counts once).
qsizetype countBreaks(QByteArrayView b)
{
    qsizetype n = std::count(b.begin(), b.end(), '\n');
    const char *p = b.data();
    const char *const e = p + b.size();
    while ((p = static_cast<const char *>(std::memchr(p, '\r', size_t(e - p))))) {
        if (p + 1 == e || p[1] != '\n')
            ++n;
        ++p;
    }
    return n;
}

// The break most lines of a loaded file end with; keep when it has none.
void takeDominantBreak(TextFormat &format, const qsizetype counts[3])
{
    if (counts[0] + counts[1] + counts[2] == 0)
        return;
    format.lineBreak = counts[0] >= counts[1] && counts[0] >= counts[2] ? LineBreak::CrLf
        : counts[1] >= counts[2]                                       ? LineBreak::Lf
                                                                       : LineBreak::Cr;
}

} // namespace

bool CodeHighlight::LoadFile(const QString &strFilename, QString *error, ReadBound bound, LinkAtName link)
{
    // Through the one reader: a pipe or device put at the name is refused,
    // not waited on.
    std::optional<FileBytes> read = TextFile::readPlain(strFilename, bound, error, nullptr, link);
    if (!read)
        return false;
    QByteArray bytes = std::move(read->bytes);
    // Only a page is read by the code page it names.
    QString notice;
    const TextFormat format = TextFile::detect(bytes, &notice, TextFile::isMarkupFile(strFilename));
    LoadBytes(std::move(bytes), format, notice);
    return true;
}

void CodeHighlight::LoadBytes(QByteArray bytes, const std::optional<TextFormat> &given,
                              const QString &givenNotice)
{
    // A file still going in is replaced whole by this one (and its history
    // with it: its text never was whole).
    m_pieceTimer->stop();
    if (m_load) {
        m_load.reset();
        m_undo.clear();
        clearPending();
    }
    // The history goes on with the loaded text: the text it leaves is kept
    // for the Undo that goes back to it.
    if (m_undo.hasCurrent())
        m_loadOld = snapshotText();
    m_loadingText = true;

    QString notice = givenNotice;
    TextFormat format = given ? *given : TextFile::detect(bytes, &notice);
    qsizetype bodyStart = TextFile::markBytes(format).size();
    // The pieces are cut and their lines counted on the bytes, which works for
    // UTF-8 and Windows-1252 only: text in another encoding goes in as UTF-8,
    // and the format remembered is still its own.
    TextEncoding pieces = format.encoding;
    if (pieces != TextEncoding::Utf8 && pieces != TextEncoding::Windows1252) {
        bytes = TextFile::decodeAs(QByteArrayView(bytes).sliced(bodyStart), format).toUtf8();
        bodyStart = 0;
        pieces = TextEncoding::Utf8;
    }
    const QByteArrayView body = QByteArrayView(bytes).sliced(bodyStart);
    const QString stand = reservedStandIns(body, pieces);
    QTextDocument *doc = rich->document();
    m_soft->clear();
    m_everColoured = false;
    m_rowsTimer->stop();
    m_rowsFrom = m_rowsTo = -1;

    const qsizetype tailStart =
        body.size() > PieceSize ? lastPieceStart(body, body.size() - PieceSize) : 0;
    if (tailStart > 0) {
        // The last lines first: the caret ends at the end of the text, so they
        // are the screen the person sees; the lines above follow.
        auto load = std::make_unique<PendingLoad>();
        {
            OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
            m_trackSelection = false;
            letGoOfWholeText();
            RowCutter cutter(body);
            std::vector<int> softAt;
            putPlainText(pieceText(body.sliced(tailStart), tailStart, pieces, stand,
                                         load->tailBreaks, load->counts, cutter, softAt));
            markSoftBreaks(softAt);
            rich->moveCursor(QTextCursor::End);
        }
        load->cutter = RowCutter(body);
        load->linesToCome = countBreaks(body.first(tailStart));
        load->bodyStart = bodyStart;
        load->tailStart = tailStart;
        load->format = format;
        load->pieces = pieces;
        load->stand = stand;
        load->bytes = std::move(bytes);
        m_load = std::move(load);
        // Should the editor never paint (hidden), the rest goes in all the same.
        m_pieceTimer->start(200);
        emit Change();
        if (!notice.isEmpty())
            emit Notice(notice);
        return;
    }

    // The text goes in a piece at a time, so a large page never sits in memory
    // as bytes, text and document at once. Each line's own break is kept on
    // its block, so the page is written back as it was.
    std::vector<qint8> breaks;
    qsizetype counts[3] = {0, 0, 0};
    {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        m_trackSelection = false;
        letGoOfWholeText();
        std::optional<QTextCursor> end;
        RowCutter cutter(body);
        std::vector<int> softAt;
        for (qsizetype at = 0; at < body.size() || !end;) {
            const qsizetype len = TextFile::pieceLength(body.sliced(at), PieceSize);
            const size_t softBefore = softAt.size();
            const QString text = pieceText(body.sliced(at, len), at, pieces, stand, breaks,
                                           counts, cutter, softAt);
            at += len;
            if (!end) {
                putPlainText(text);
                end.emplace(doc);
                end->movePosition(QTextCursor::End);
                end->beginEditBlock();
            } else {
                const int piece = end->position();
                for (size_t i = softBefore; i < softAt.size(); ++i)
                    softAt[i] += piece;
                end->insertText(text, m_formats[0][0][0]);
            }
        }
        bytes = QByteArray();
        end->endEditBlock();
        markSoftBreaks(softAt);
        stampBreaks(doc, breaks);
        rich->moveCursor(QTextCursor::End);
        finishLoadedText(format, counts, stand, false);
    }
    emit Change();
    recordLoadedText();
    if (!notice.isEmpty())
        emit Notice(notice);
}

void CodeHighlight::finishLoadedText(TextFormat format, const qsizetype counts[3],
                                     const QString &stand, bool deferNotice)
{
    // The editor's own copy of the text waits until it is needed (see m_text).
    static_cast<CodeEditArea *>(rich)->changes().clear();
    m_unheldLength = m_soft->textLength();
    const qsizetype length = TextLength();
    if (deferNotice && m_engine.Language() != 0 && length > qsizetype(LargeFileLimit)) {
        // Put in at once for a caller that needs the whole text: the notice
        // about colouring waits until that caller is done.
        QTimer::singleShot(0, this, [this, length] { (void)m_engine.AllowsColouring(length); });
    } else {
        colourLines(0, -1, true);
    }
    m_trackSelection = true;
    const QTextCursor c = rich->textCursor();
    m_lastAnchor = c.anchor();
    m_lastPosition = c.position();
#ifdef __GLIBC__
    // The pieces are gone: give their pages back.
    malloc_trim(0);
#endif
    takeDominantBreak(format, counts);
    m_format = format;
    m_standIns = stand;
    // The file came in with its rows made.
    m_rowsTimer->stop();
    m_rowsFrom = m_rowsTo = -1;
}

void CodeHighlight::insertPiece(PendingLoad &load)
{
    const QByteArrayView head = QByteArrayView(load.bytes).sliced(load.bodyStart, load.tailStart);
    const qsizetype len = TextFile::pieceLength(head.sliced(load.next), PieceSize);
    const size_t breaksBefore = load.headBreaks.size();
    std::vector<int> softAt;
    const QString text = pieceText(head.sliced(load.next, len), load.next, load.pieces,
                                   load.stand, load.headBreaks, load.counts, load.cutter, softAt);
    load.next += len;
    load.linesToCome -= qsizetype(
        std::count_if(load.headBreaks.begin() + qsizetype(breaksBefore), load.headBreaks.end(),
                      [](qint8 k) { return k != SoftBreakKind; }));

    // The lines on screen stay where they are while lines go in above them.
    auto *area = static_cast<CodeEditArea *>(rich);
    QScrollBar *bar = rich->verticalScrollBar();
    const QTextBlock top = area->firstVisibleBlock();
    const bool below = top.isValid() && top.position() >= load.gap;
    const int topLine = top.isValid() ? top.firstLineNumber() : 0;
    const int barValue = bar->value();

    QTextCursor c(rich->document());
    c.setPosition(load.gap);
    ++m_loadingPiece;
    c.insertText(text, m_formats[0][0][0]);
    --m_loadingPiece;
    for (int &at : softAt)
        at += load.gap;
    load.gap = c.position();
    markSoftBreaks(softAt);

    if (below && top.isValid()) {
        const int shift = top.firstLineNumber() - topLine;
        if (bar->value() != barValue + shift) {
            // With its updates off the edit moves to the new top line at once,
            // without laying out the lines that went in above to measure the step.
            QWidget *view = rich->viewport();
            const bool updates = view->updatesEnabled();
            view->setUpdatesEnabled(false);
            bar->setValue(barValue + shift);
            view->setUpdatesEnabled(updates);
        }
    }
}

void CodeHighlight::loadNextPiece()
{
    if (!m_load)
        return;
    if (m_load->next < m_load->tailStart)
        insertPiece(*m_load);
    if (m_load->next >= m_load->tailStart)
        completeLoad(true);
    else
        m_pieceTimer->start(0);
}

void CodeHighlight::FinishLoading()
{
    if (m_load)
        completeLoad(false);
}

void CodeHighlight::completeLoad(bool fromEventLoop)
{
    m_pieceTimer->stop();
    std::unique_ptr<PendingLoad> load = std::move(m_load);
    while (load->next < load->tailStart)
        insertPiece(*load);
    load->headBreaks.insert(load->headBreaks.end(), load->tailBreaks.begin(),
                            load->tailBreaks.end());
    stampBreaks(rich->document(), load->headBreaks);
    const TextFormat format = load->format;
    const QString stand = load->stand;
    qsizetype counts[3] = {load->counts[0], load->counts[1], load->counts[2]};
    load.reset();
    finishLoadedText(format, counts, stand, !fromEventLoop);
    recordLoadedText();
    emit LoadFinished();
}

void CodeHighlight::recordLoadedText()
{
    // The loaded text is where Undo after the first change returns to.
    m_loadingText = false;
    m_unrecorded = true;
    clearPending();
    if (m_undo.hasCurrent()) {
        m_pendFrom = 0;
        m_pendTo = TextLength();
        m_pendOld = std::exchange(m_loadOld, QString());
    }
    AddUndo();
}

QString CodeHighlight::snapshotText() const
{
    QString text = Text();
    if (m_pendFrom >= 0)
        text.replace(m_pendFrom, m_pendTo - m_pendFrom, m_pendOld);
    return text;
}

int CodeHighlight::linesToComeAbove(int documentPosition) const
{
    return m_load && documentPosition >= m_load->gap ? int(m_load->linesToCome) : 0;
}

void CodeHighlight::setLoadPieceBytes(qsizetype bytes) { PieceSize = qMax<qsizetype>(bytes, 4); }
qsizetype CodeHighlight::loadPieceBytes() { return PieceSize; }

QString CodeHighlight::FileText() const
{
    settleLoad();
    QString out;
    fileTextPieces([&out](QStringView piece) {
        out += piece;
        return true;
    });
    return out;
}

bool CodeHighlight::fileTextPieces(const DocumentSaver::Sink &sink) const
{
    // The whole text the editor keeps, each CR LF in it as the break of its
    // line, in pieces of about a quarter megabyte: one buffer, filled in
    // place and handed on again and again, instead of a second copy of a
    // large page. Copied into by hand: appending a line at a time cost a
    // large page's save more than the copying itself.
    constexpr qsizetype PieceLength = 1 << 17;
    // Under a piece, then a cut of a long line, then a line's rest and its break.
    QString buffer(2 * PieceLength + 2, Qt::Uninitialized);
    QChar *const piece = buffer.data();
    qsizetype used = 0;
    auto put = [&](QStringView s) {
        std::memcpy(static_cast<void *>(piece + used), s.data(), size_t(s.size()) * sizeof(QChar));
        used += s.size();
    };
    auto hand = [&] {
        restoreReserved(piece, used);
        const bool taken = sink(QStringView(piece, used));
        used = 0;
        return taken;
    };
    // Each line's own break (a block's user state), else the file's common one.
    const QStringView breaks[3] = {u"\r\n", u"\n", u"\r"};
    const QStringView common = breaks[int(m_format.lineBreak)];
    const bool rows = m_soft->any();
    needWholeText();
    const QStringView text(m_text);
    QTextBlock row = rich->document()->begin();
    qsizetype at = 0;
    while (at < text.size()) {
        // The line's CR LF stands where the document's rows of the line
        // end: a save found the copy in step with them. Should it stand
        // elsewhere, it is found by its CR (a one-character search runs many
        // characters at a time, where a two-character one goes by characters).
        QTextBlock last = row;
        qsizetype length = last.isValid() ? last.length() - 1 : 0;
        while (rows && m_soft->endsSoft(last)) {
            last = last.next();  // the line's last row ends with its break
            length += last.length() - 1;
        }
        qsizetype lineBreak = at + length;
        if (lineBreak == text.size() && last.isValid() && !last.next().isValid()) {
            lineBreak = -1;  // the last line
        } else if (lineBreak + 1 >= text.size() || text[lineBreak] != u'\r' || text[lineBreak + 1] != u'\n') {
            lineBreak = text.indexOf(QChar(u'\r'), at);
            while (lineBreak >= 0 && (lineBreak + 1 == text.size() || text[lineBreak + 1] != u'\n'))
                lineBreak = text.indexOf(QChar(u'\r'), lineBreak + 1);
        }
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        // A line of megabytes goes in pieces too, never between the halves of a surrogate pair.
        while (end - at > PieceLength) {
            qsizetype cut = at + PieceLength;
            if (text[cut - 1].isHighSurrogate())
                --cut;
            put(text.sliced(at, cut - at));
            at = cut;
            if (!hand())
                return false;
        }
        put(text.sliced(at, end - at));
        if (lineBreak < 0)
            break;
        const int kind = last.userState();
        put(kind >= 0 && kind <= 2 ? breaks[kind] : common);
        row = last.next();
        at = lineBreak + 2;
        if (used >= PieceLength && !hand())
            return false;
    }
    return used == 0 || hand();
}

void CodeHighlight::restoreReserved(QChar *text, qsizetype length) const
{
    if (m_standIns.isEmpty())
        return;
    for (QChar *c = text; c != text + length; ++c) {
        const qsizetype r = m_standIns.indexOf(*c);
        if (r >= 0)
            *c = ReservedChars[r];
    }
}

QString CodeHighlight::ClipboardText() const
{
    settleLoad();
    const QTextCursor c = rich->textCursor();
    return fileTextBetween(c.selectionStart(), c.selectionEnd());
}

QString CodeHighlight::breakOf(const QTextBlock &b) const
{
    const int k = b.userState();
    return TextFile::breakText(k >= 0 && k <= 2 ? LineBreak(k) : m_format.lineBreak);
}

QString CodeHighlight::fileTextBetween(int from, int to) const
{
    // Each line break as the file has it (lines made since take the file's
    // own); the soft breaks of long lines are no part of it.
    return m_soft->text(from, to, [this](const QTextBlock &b) { return breakOf(b); });
}

bool CodeHighlight::copyInStep() const
{
    // No copy made yet: the document is the one text there is.
    if (!m_textHeld)
        return true;
    if (m_text.size() != TextLength())
        return false;
    // Only where the document changed since the last look: the rest of it
    // took no change (its layout is told of every one, made by whoever), and
    // the copy, moved only by those changes, still holds what it held there.
    // Each changed row is read as it stands, one row at a time, and compared
    // in place; a line ends with CR LF in the copy, a row of a long line with
    // nothing.
    const QTextDocument *doc = rich->document();
    const int last = doc->characterCount() - 1;
    const QStringView copy(m_text);
    for (const ChangedSpans::Span &span : static_cast<CodeEditArea *>(rich)->changes().spans()) {
        QTextBlock b = doc->findBlock(qBound(0, span.from, last));
        int position = b.position();
        qsizetype at = m_soft->toText(position);
        for (; b.isValid(); b = b.next()) {
            const QString row = b.text();
            if (copy.mid(at, row.size()) != row)
                return false;
            at += row.size();
            const int end = position + int(row.size());  // where its separator stands
            position = end + 1;
            if (!b.next().isValid())
                break;
            if (!m_soft->isSoft(end)) {
                if (copy.mid(at, 2) != u"\r\n")
                    return false;
                at += 2;
            }
            if (end >= span.to)
                break;
        }
    }
    return true;
}

bool CodeHighlight::SaveFile(const QString &strFilename, const WrittenThing &thing)
{
    // A name alone is one the person chose: a link there is asked about.
    const ChosenName::Save chosen = ChosenName::at(strFilename, thing).plan(true);
    if (chosen.step == ChosenName::Save::Step::Refused)
        MsgBox("Can't save '" + strFilename + "'\n\n" + chosen.refusal, MsgButtons::OkOnly, MsgIcon::Critical);
    if (chosen.step != ChosenName::Save::Step::Write)
        return false;
    return SaveFile(strFilename, DocumentSaver::OwnFile{chosen.target, chosen.file, chosen.folder, chosen.thing});
}

bool CodeHighlight::SaveFile(const QString &strFilename, const std::optional<DocumentSaver::OwnFile> &own)
{
    settleLoad();
    // The save writes from the editor's own copy of the text, kept in step
    // with the document edit by edit. Before it does, the copy is compared
    // with the text shown wherever the document changed since the last look
    // (see copyInStep): should a change ever have slipped past the copy, the
    // page the person sees is what goes to the file, not the copy.
    const qsizetype shown = TextLength();
    needWholeText();
    const bool inStep = copyInStep();
    if (!inStep) {
        qWarning().noquote() << QStringLiteral("The editor's copy of the text (%1 characters) no longer matched "
                                               "the text shown (%2) and was made again from it before saving '%3'.")
                                    .arg(m_text.size())
                                    .arg(shown)
                                    .arg(strFilename);
        // The rows of long lines may have missed the change too.
        m_soft->findAgain();
        holdWholeText();
    }
    static_cast<CodeEditArea *>(rich)->changes().clear();
    // What the bytes are and what to ask is the document's to decide; an
    // editor without one decides as a document would.
    const DocumentSaver standalone;
    const DocumentSaver &saver = m_saver ? *m_saver : standalone;
    const DocumentSaver::Written written = saver.Write(
        strFilename, own, TextFile::declarationHead([this](qsizetype n) { return fileTextHead(n); }),
        [this](const DocumentSaver::Sink &sink) { return fileTextPieces(sink); }, m_format);
    if (!written.saved)
        return false;
    m_format = written.format;
    takeSavedChanges(written.changes);
    if (!written.notice.isEmpty())
        emit Notice(written.notice);
    return true;
}
