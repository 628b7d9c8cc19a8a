#include "commands/macroplayer.h"

#include "commands/macrofiles.h"
#include "document/codehighlight.h"
#include "document/documentglobals.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/skeletons.h"
#include "document/statelabel.h"
#include "platform/launcher.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

bool s_playing = false;

MacroPlayer::Beeper &beeperSlot()
{
    static MacroPlayer::Beeper beeper;
    return beeper;
}

struct PlayingScope
{
    PlayingScope() { s_playing = true; }
    ~PlayingScope() { s_playing = false; }
    PlayingScope(const PlayingScope &) = delete;
    PlayingScope &operator=(const PlayingScope &) = delete;
};

// Ends a wait early once its document closes: a close or hide of the window
// is looked at again when it has been decided, since the person may cancel
// the close at the save question.
//
// A window closed during the wait would be deleted inside the wait's event
// loop, under the key handler and the list that started the macro, which are
// still running. Its deletion is held back until the wait has returned and is
// asked for again then, so it happens once control is back in the event loop
// that started the macro.
class CloseWatch : public QObject
{
public:
    CloseWatch(frmDocument *doc, std::function<bool()> stillOpen, std::function<void()> closed)
        : m_stillOpen(std::move(stillOpen))
        , m_closed(std::move(closed))
    {
        for (QObject *w : {static_cast<QObject *>(doc), static_cast<QObject *>(doc->parentWidget())}) {
            if (w) {
                w->installEventFilter(this);
                connect(w, &QObject::destroyed, this, [this] { m_closed(); });
            }
        }
    }

    ~CloseWatch() override
    {
        for (const QPointer<QObject> &held : std::as_const(m_held))
            if (held)
                held->deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            if (!m_held.contains(watched))
                m_held.append(watched);
            m_closed();
            return true;
        }
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
            QTimer::singleShot(0, this, [this] {
                if (!m_stillOpen())
                    m_closed();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_stillOpen;
    std::function<void()> m_closed;
    QList<QPointer<QObject>> m_held;
};

QClipboard *clipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

MacroPlayer::MacroPlayer(frmDocument *doc)
    : m_doc(doc)
{
}

bool MacroPlayer::isPlaying()
{
    return s_playing;
}

void MacroPlayer::setBeeper(Beeper beeper)
{
    beeperSlot() = std::move(beeper);
}

MacroOutcome MacroPlayer::playFile(frmDocument *doc, const QString &path)
{
    if (s_playing)
        return MacroOutcome{std::nullopt, false, false, true};
    QString why;
    const std::optional<QString> fileText = MacroFiles::read(path, &why);
    if (!fileText) {
        MacroOutcome out;
        out.fault = MacroFault{MacroFault::NotStarted, QStringLiteral("The macro file '%1' cannot be read: %2").arg(path, why)};
        return out;
    }
    MacroFault fault;
    const std::optional<QString> text = MacroScript::macroText(*fileText, &fault);
    if (!text) {
        MacroOutcome out;
        out.fault = fault;
        return out;
    }
    return play(doc, *text);
}

MacroOutcome MacroPlayer::play(frmDocument *doc, const QString &macroText)
{
    if (s_playing)
        return MacroOutcome{std::nullopt, false, false, true};
    if (!doc)
        return MacroOutcome{};
    PlayingScope playing;
    const MacroScriptRead script = MacroScript::read(macroText);
    MacroPlayer player(doc);
    MacroOutcome out;
    if (doc->isDesignView()) {
        // The design view's edits come into the source first, and the design
        // view shows the played source afterwards: nothing played is lost at
        // the next change of view.
        player.m_designDoc = doc;
        doc->EditSource([&](CodeHighlight *) { out = player.run(script); });
    } else {
        out = player.run(script);
    }
    return out;
}

MacroOutcome MacroPlayer::run(const MacroScriptRead &script)
{
    // The text as it stands is one undo step and the played text the next,
    // so one Undo takes the whole macro back.
    m_doc->rtfText->AddUndo();
    bool completed = true;
    for (const MacroStep &step : script.steps) {
        if (!carryOut(step)) {
            completed = false;
            break;
        }
    }
    if (completed && script.fault)
        m_outcome.fault = script.fault;
    if (m_doc && documentOpen())
        m_doc->rtfText->AddUndo();
    return m_outcome;
}

bool MacroPlayer::documentOpen() const
{
    if (!m_doc)
        return false;
    return !MainWindow::mainForm() || MainWindow::mainForm()->documents().contains(m_doc.data());
}

bool MacroPlayer::carryOut(const MacroStep &step)
{
    using Kind = MacroStep::Kind;
    MainWindow *main = MainWindow::mainForm();
    CodeHighlight *editor = m_doc->rtfText;
    switch (step.kind) {
    case Kind::Text:
        insertText(step.text);
        break;
    case Kind::FindNext:
        if (main)
            main->mnuSearchNext_Click();
        break;
    case Kind::SelectAll:
        if (main)
            main->mnuSelectAll_Click();
        break;
    case Kind::SelectTag:
        if (main)
            main->mnuSelectTag_Click();
        break;
    case Kind::ShowHideToolbox:
        if (main)
            main->mnuToolboxs_Click();
        break;
    case Kind::RefreshBrowser:
        if (main)
            main->mnuViewRefresh_Click();
        break;
    case Kind::Beep:
        if (const Beeper &beep = beeperSlot())
            beep();
        else
            QApplication::beep();
        break;
    case Kind::End:
        m_outcome.endProgram = true;
        return false;
    case Kind::Cut:
        // The same text as Edit > Cut puts on the clipboard.
        if (QClipboard *cb = clipboard())
            cb->setText(editor->ClipboardText());
        if (editor->SelLength() > 0) {
            editor->setSelText(QString());
            m_doc->KeyDone = true;
        }
        break;
    case Kind::Copy:
        if (QClipboard *cb = clipboard())
            cb->setText(editor->ClipboardText());
        break;
    case Kind::Paste:
        if (QClipboard *cb = clipboard())
            insertText(cb->text());
        break;
    case Kind::TableWizard:
        if (main)
            main->mnuTable_Click();
        break;
    case Kind::NewDoc:
        if (main)
            main->mnuFileNew_Click();
        break;
    case Kind::NewHtml:
        if (main) {
            main->LoadNewDoc();
            main->HTMLdoc();
            // The rest of the macro goes on in the new page, at the empty
            // line inside its body.
            if (frmDocument *made = main->ActiveForm()) {
                m_doc = made;
                made->rtfText->setSelStart(Skeletons::HtmlCaret);
                made->rtfText->AddUndo();
                made->rtfText->SetFocus();
            }
        }
        break;
    case Kind::MoveCursor: {
        const qint64 target = step.direction == 0 ? step.number : editor->SelStart() + step.direction * step.number;
        // A place before the first character leaves the caret where it is.
        if (target >= 0)
            editor->setSelStart(qMin<qint64>(target, editor->TextLength()));
        break;
    }
    case Kind::SearchFor:
        editor->Search(InsertText::ToCrLf(step.text), editor->SelStart());
        // A later [Find Next] looks for the same text.
        if (main && main->Text1)
            main->Text1->setText(step.text);
        break;
    case Kind::SelectionLength:
        editor->setSelLength(qMin<qint64>(step.number, editor->TextLength() - editor->SelStart()));
        break;
    case Kind::SendKey:
        sendKeys(step.keys);
        break;
    case Kind::InsertTag:
        insertTag(step.text);
        break;
    case Kind::ReplaceAll:
        replaceAll(step.text, step.with);
        break;
    case Kind::Run: {
        QString why;
        if (!Launcher::instance().start(step.text, step.arguments, &why)) {
            m_outcome.fault = MacroFault{MacroFault::NotStarted,
                                         QStringLiteral("\"%1\" cannot be started: %2").arg(step.text, why)};
            return false;
        }
        break;
    }
    case Kind::Wait:
        if (!wait(int(step.number))) {
            m_outcome.documentClosed = true;
            return false;
        }
        break;
    }
    return true;
}

void MacroPlayer::insertText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_doc->rtfText->setSelText(InsertText::ToCrLf(text));
    m_doc->KeyDone = true;
}

void MacroPlayer::insertTag(const QString &text)
{
    frmDocument *active = MainWindow::mainForm() ? MainWindow::mainForm()->ActiveForm() : nullptr;
    if (active && active == m_designDoc) {
        // Its design view is loaded from the source when the macro ends, so
        // the tag goes into the source, where it will stay.
        InsertSourceText(active->rtfText, text);
        active->KeyDone = true;
        return;
    }
    InsertAtCaret(text);
}

void MacroPlayer::replaceAll(const QString &find, const QString &with)
{
    const QString what = InsertText::ToCrLf(find);
    // Nothing to find replaces nothing (an empty text would be found between
    // every two characters).
    if (what.isEmpty())
        return;
    CodeHighlight *editor = m_doc->rtfText;
    const QString all = editor->Text();
    QString replaced = all;
    replaced.replace(what, InsertText::ToCrLf(with), Qt::CaseInsensitive);
    if (replaced == all)
        return;
    const qsizetype caret = editor->SelStart();
    editor->setSelection(0, all.size());
    editor->setSelText(replaced);
    editor->setSelStart(qMin(caret, editor->TextLength()));
    m_doc->KeyDone = true;
}

void MacroPlayer::sendKeys(const QList<KeyStroke> &keys)
{
    // The keys arrive when events run next, at the widget that has the focus
    // now; the playing editor took it when the macro started.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = m_doc->rtfText->richControl();
    for (const KeyStroke &k : keys) {
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, k.key, k.modifiers, k.text));
    }
}

bool MacroPlayer::wait(int milliseconds)
{
    if (milliseconds <= 0)
        return documentOpen();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    CloseWatch watch(m_doc, [this] { return documentOpen(); }, [&loop] { loop.quit(); });
    timer.start(milliseconds);
    loop.exec();
    return documentOpen();
}
