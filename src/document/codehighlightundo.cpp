// The code editor's history: what changed since the last snapshot, the key
// edits a host makes as undo steps of their own, and Undo and Redo putting back
// only what differs.
#include "document/codehighlight.h"
#include "document/codehighlightload.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

// ----- undo ring -----

void CodeHighlight::notePending(qsizetype at, const QString &gone, qsizetype came)
{
    // What changed since the last snapshot: where (in the text as it is now)
    // and the snapshot's text there. The text between an earlier change and
    // this one is as in the snapshot, so it joins the region as it stands.
    const qsizetype removed = gone.size();
    if (m_pendFrom < 0) {
        m_pendFrom = at;
        m_pendTo = at + came;
        m_pendOld = gone;
        return;
    }
    // Positions before this change.
    const qsizetype from = m_pendFrom, to = m_pendTo;
    QString before, after;
    if (at < from) {
        before = gone.left(from - at);
        if (at + removed < from)
            before += textBetween(at + came, at + came + (from - at - removed));
    }
    if (at + removed > to) {
        if (at > to)
            after = textBetween(to, at) + gone;
        else
            after = gone.mid(to - at);
    }
    if (!before.isEmpty() || !after.isEmpty())
        m_pendOld = before + m_pendOld + after;
    m_pendFrom = qMin(from, at);
    m_pendTo = qMax(to, at + removed) + came - removed;
}

void CodeHighlight::clearPending()
{
    m_pendFrom = m_pendTo = -1;
    m_pendOld = QString();
}

void CodeHighlight::recordSnapshot(qsizetype caret, qsizetype length, const QString *newer)
{
    if (!m_undo.hasCurrent())
        m_undo.addFirst(length, caret);
    else if (m_pendFrom >= 0)
        m_undo.addChange(m_pendFrom, m_pendOld,
                         newer ? *newer : textBetween(m_pendFrom, m_pendTo), caret);
    else
        m_undo.addChange(length, QString(), QString(), caret);
    clearPending();
    m_unrecorded = false;
}

void CodeHighlight::AddUndo()
{
    settleLoad();
    if (m_restoring)
        return;
    // A second snapshot of the same text would be an Undo step that changes nothing.
    if (!m_unrecorded && m_undo.hasCurrent())
        return;
    recordSnapshot(SelStart(), TextLength());
}

void CodeHighlight::beginKeyEdit()
{
    if (m_keyEdit++ > 0)
        return;
    m_keyEditStarted = false;
    m_keyEditEdits = m_textEdits;
    // Where the caret stood, should the host's first change need a record of the text before it.
    if (m_unrecorded || !m_undo.hasCurrent())
        m_keyEditCaret = SelStart();
}

void CodeHighlight::endKeyEdit()
{
    if (--m_keyEdit > 0)
        return;
    if (m_textEdits != m_keyEditEdits)
        AddUndo();
}

void CodeHighlight::snapshotTick()
{
    Timer2->stop();
    AddUndo();
}

void CodeHighlight::restoreSnapshot(const UndoRing::Change &change)
{
    m_restoring = true;
    qsizetype p = 0, s = 0, removeLen = 0;
    QString insert;
    {
        // Replace only what differs, so the rest keeps its colours and a large
        // text is not rebuilt for a one-letter undo. The snapshot's text is the
        // current one with the change made; it is read without being made.
        const QString cur = Text();
        const qsizetype curSize = cur.size();
        auto at = [&cur](qsizetype i) { return cur[i]; };
        const qsizetype changeEnd = change.pos + change.remove;
        const qsizetype nextSize = curSize - change.remove + change.insert.size();
        auto next = [&](qsizetype i) {
            if (i < change.pos)
                return at(i);
            if (i < change.pos + change.insert.size())
                return change.insert[i - change.pos];
            return at(i - change.insert.size() + change.remove);
        };
        const qsizetype shortest = qMin(curSize, nextSize);
        p = qMin(change.pos, shortest);
        while (p < shortest && at(p) == next(p))
            ++p;
        s = qMin(curSize - changeEnd, shortest - p);
        while (s < shortest - p && at(curSize - 1 - s) == next(nextSize - 1 - s))
            ++s;
        // Never cut between the two characters of a line break.
        if (p > 0 && at(p - 1) == u'\r')
            --p;
        while (s > 0 && at(curSize - s) == u'\n' && curSize - s > 0
               && (at(curSize - s - 1) == u'\r' || next(nextSize - s - 1) == u'\r'))
            --s;
        removeLen = curSize - s - p;
        insert.reserve(nextSize - s - p);
        for (qsizetype i = p; i < nextSize - s; ++i)
            insert += next(i);
    }  // the copy of the text goes before the text is changed
    if (removeLen > 0 || !insert.isEmpty()) {
        OwnEditScope scope(m_ownEdit, m_changedInOwnEdit);
        const bool track = m_trackSelection;
        m_trackSelection = false;
        replaceRange(p, removeLen, insert, false);
        QTextDocument *doc = rich->document();
        const int firstLine = m_soft->lineOf(doc->findBlock(int(toDocumentPosition(p))));
        const int lastLine =
            m_soft->lineOf(doc->findBlock(int(toDocumentPosition(p + insert.size()))));
        ColourLines(firstLine, lastLine);
        m_trackSelection = track;
    }
    m_restoring = false;
    m_unrecorded = false;
    clearPending();
    setSelStart(change.caret);
    if (m_changedInOwnEdit && m_ownEdit == 0) {
        m_changedInOwnEdit = false;
        emitChange();
    }
}

void CodeHighlight::Undo()
{
    settleLoad();
    // A text not recorded yet (typing whose snapshot is still due, an insertion
    // after its snapshot) is recorded first, so Redo can bring it back.
    Timer2->stop();
    if (m_unrecorded)
        AddUndo();
    if (const UndoRing::Change *change = m_undo.changeBack()) {
        restoreSnapshot(*change);
        emit KeyDone();
    } else if (m_undo.index() <= 0) {
        emit KeyDone();
    }
}

void CodeHighlight::Redo()
{
    settleLoad();
    // A change made after the last Undo starts a new history: nothing to redo then.
    Timer2->stop();
    if (m_unrecorded)
        AddUndo();
    if (const UndoRing::Change *change = m_undo.changeForward()) {
        restoreSnapshot(*change);
        emit KeyDone();
    }
}
