#include "document/insertroutines.h"

#include "document/documenthost.h"
#include "document/documentglobals.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "document/tagreader.h"
#include "platform/settingsstore.h"

#include <QPointer>

namespace InsertText {

bool TagCaseLower()
{
    bool ok = false;
    const int v = GetSetting("Editor", "TagCase", 1).trimmed().toInt(&ok);
    return !ok || v == 1;
}

QString ToCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

bool isNameChar(QChar c)
{
    return !(c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('/')
             || c == QLatin1Char('<') || c == QLatin1Char('"') || c == QLatin1Char('\''));
}

// Converts one tag that starts with "<" at i. Returns the position after its
// ">", or -1 when the tag does not close (nothing converted).
qsizetype convertTag(QString &out, const QString &text, qsizetype i, bool lower)
{
    const qsizetype n = text.size();
    QString tag = text.mid(i, 1);
    qsizetype k = i + 1;
    // Character by character, so the length never changes.
    auto conv = [lower](QString s) {
        for (QChar &ch : s)
            ch = lower ? ch.toLower() : ch.toUpper();
        return s;
    };
    if (k < n && text.at(k) == QLatin1Char('/'))
        tag += text.at(k++);
    // The tag name.
    qsizetype start = k;
    while (k < n && isNameChar(text.at(k)))
        ++k;
    tag += conv(text.mid(start, k - start));
    // Attributes up to the closing ">".
    while (k < n) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('>')) {
            tag += c;
            out += tag;
            return k + 1;
        }
        if (c == QLatin1Char('<'))
            return -1; // a new tag begins before this one closed
        if (c.isSpace() || c == QLatin1Char('/')) {
            tag += c;
            ++k;
            continue;
        }
        if (c == QLatin1Char('=')) {
            tag += c;
            ++k;
            while (k < n && text.at(k).isSpace())
                tag += text.at(k++);
            if (k < n && (text.at(k) == QLatin1Char('"') || text.at(k) == QLatin1Char('\''))) {
                const QChar q = text.at(k);
                const qsizetype close = text.indexOf(q, k + 1);
                if (close < 0)
                    return -1;
                tag += text.mid(k, close - k + 1);
                k = close + 1;
            } else {
                start = k;
                while (k < n && !text.at(k).isSpace() && text.at(k) != QLatin1Char('>'))
                    ++k;
                tag += text.mid(start, k - start);
            }
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A stray quoted text: kept as typed.
            const qsizetype close = text.indexOf(c, k + 1);
            if (close < 0)
                return -1;
            tag += text.mid(k, close - k + 1);
            k = close + 1;
            continue;
        }
        start = k;
        while (k < n && isNameChar(text.at(k)))
            ++k;
        tag += conv(text.mid(start, k - start));
    }
    return -1;
}

// Length of the tag name that starts at pos, 0 when none does: a letter,
// then letters, digits and "-_:.", ended by a blank, ">", "/" or the end of
// the text. "a<B)" holds no tag.
qsizetype tagNameLength(const QString &text, qsizetype pos)
{
    const qsizetype n = text.size();
    if (pos >= n || !text.at(pos).isLetter())
        return 0;
    qsizetype k = pos + 1;
    while (k < n) {
        const QChar c = text.at(k);
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.'))
            break;
        ++k;
    }
    if (k < n && !(text.at(k).isSpace() || text.at(k) == u'>' || text.at(k) == u'/'))
        return 0;
    return k - pos;
}

} // namespace

QString ConvertTagCase(const QString &text, bool lower)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            break;
        out += text.mid(i, lt - i);
        i = lt;
        if (text.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype end = text.indexOf(QLatin1String("-->"), lt + 4);
            const qsizetype stop = end < 0 ? n : end + 3;
            out += text.mid(lt, stop - lt);
            i = stop;
            continue;
        }
        const QChar next = lt + 1 < n ? text.at(lt + 1) : QChar();
        const bool endTag = next == QLatin1Char('/');
        const qsizetype nameLength = tagNameLength(text, lt + (endTag ? 2 : 1));
        if (nameLength == 0) {
            // Declarations, processing instructions, server blocks, a lone "<".
            QChar closeChar = QLatin1Char('>');
            qsizetype end = -1;
            if (next == QLatin1Char('%')) {
                end = text.indexOf(QLatin1String("%>"), lt + 2);
                if (end >= 0)
                    end += 1;
            } else if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
                end = text.indexOf(closeChar, lt + 2);
            } else {
                out += text.at(lt);
                i = lt + 1;
                continue;
            }
            if (end < 0) {
                // Never closed: a plain "<" of the text.
                out += text.at(lt);
                i = lt + 1;
                continue;
            }
            out += text.mid(lt, end + 1 - lt);
            i = end + 1;
            continue;
        }
        const qsizetype after_ = convertTag(out, text, lt, lower);
        if (after_ < 0) {
            // A "<" whose tag never closes is text; the real tags after it are converted.
            out += text.at(lt);
            i = lt + 1;
            continue;
        }
        i = after_;
        // Script and style content is text up to its end tag, whatever "<" it holds.
        const QString name = text.mid(lt + 1, nameLength).toLower();
        if (!endTag && (name == u"script" || name == u"style") && text.at(after_ - 2) != QLatin1Char('/')) {
            const qsizetype close = text.indexOf(QStringLiteral("</") + name, after_, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? n : close;
            out += text.mid(after_, stop - after_);
            i = stop;
        }
    }
    out += text.mid(i);
    return out;
}

} // namespace InsertText

namespace {
frmDocument *activeDocument()
{
    DocumentHost *host = DocumentHost::instance();
    return host ? host->activeDocument() : nullptr;
}
} // namespace

void InsertAtCaret(const QString &text)
{
    InsertAtCaret(activeDocument(), text);
}

void InsertAtCaret(frmDocument *doc, const QString &text)
{
    if (!doc)
        return;
    doc->Modyfied->setText(QStringLiteral("1"));
    if (doc->isDesignView()) {
        InsertDesignHTML(doc, text);
        return;
    }
    doc->KeyDone = true;
    InsertSourceText(doc->rtfText, text);
}

void InsertSourceText(const QString &text)
{
    if (frmDocument *doc = activeDocument())
        InsertSourceText(doc->rtfText, text);
}

void InsertSourceText(CodeHighlight *editor, const QString &typed)
{
    if (!editor)
        return;
    // One snapshot before anything changes, so one Undo takes the whole insertion back.
    editor->AddUndo();
    // Positions below are counted the way the editor counts them.
    const QString text = InsertText::ToCrLf(typed);
    if (text.startsWith(QLatin1Char('&'))) {
        editor->setSelText(text);
        return;
    }
    const qsizetype p = text.indexOf(QLatin1Char('>')) + 1; // 0 when there is none
    const QString converted = InsertText::ConvertTagCase(text, InsertText::TagCaseLower());
    if (p == text.size()) {
        editor->setSelText(converted);
        return;
    }
    const QString saved = editor->SelText();
    if (p == 0) {
        // No tag to wrap the selection in: it stays in front of the text, and
        // the caret goes after the text, where the person types on (after a
        // colour, a date, a word).
        editor->setSelText(saved + converted);
        return;
    }
    editor->setSelText(converted);
    editor->setSelStart(editor->SelStart() - text.size() + p);
    editor->setSelText(saved);
}

void InsertDesignHTML(const QString &text)
{
    InsertDesignHTML(activeDocument(), text);
}

void InsertDesignHTML(frmDocument *doc, const QString &text)
{
    if (doc && doc->Design)
        doc->Design->PasteHTML(text);
}

void SelectTagAtCaret()
{
    if (frmDocument *doc = activeDocument())
        SelectTagAtCaret(doc->rtfText);
}

void SelectTagAtCaret(CodeHighlight *editor)
{
    if (!editor)
        return;
    if (const auto tag = FindTagAtCaret(editor->Text(), editor->SelStart()))
        editor->setSelection(tag->first, tag->second);
}
