#include "app/searchlayer.h"

#include "app/frmmain.h"
#include "app/windowtable.h"
#include "commands/frmsearchresults.h"
#include "commands/searchhits.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The search box's text as the not-found messages quote it.
QString quoted(const QString &what, QChar mark)
{
    return QStringLiteral("Can't find ") + mark + what + mark;
}

// Ctrl+V, Ctrl+X and Ctrl+C of a box, through the clipboard's plain text.
bool clipboardKey(QLineEdit *box, int keyCode)
{
    QClipboard *cb = QApplication::clipboard();
    switch (keyCode) {
    case 86: box->insert(cb->text()); return true;
    case 88:
        cb->setText(box->selectedText());
        box->insert(QString());
        return true;
    case 67: cb->setText(box->selectedText()); return true;
    default: return false;
    }
}

} // namespace

SearchLayer::SearchLayer(frmMain *main)
    : QObject(main)
    , m(main)
{
    setObjectName("SearchLayer");
    connect(m->Command1, &QPushButton::clicked, this, &SearchLayer::Command1_Click);
    connect(m->Command2, &QPushButton::clicked, this, &SearchLayer::Command2_Click);
    connect(m->Command4, &QToolButton::clicked, this, &SearchLayer::Command4_Click);
    connect(m->Text1, &QLineEdit::textChanged, this, &SearchLayer::Text1_Change);
    connect(m->Text2, &QLineEdit::textChanged, this, &SearchLayer::Text2_Change);
    m->Text1->installEventFilter(this);
    m->Text2->installEventFilter(this);
    m->Text1->setMouseTracking(true);
}

frmSearchResults *SearchLayer::results()
{
    return qobject_cast<frmSearchResults *>(m->window(MainWindows::SearchResults));
}

qsizetype SearchLayer::startPosition(const CodeHighlight *ed) const
{
    const qsizetype offset = m->Check2->isChecked() ? 0 : ed->SelStart() + 1;
    return ed->SelLength() + offset;
}

void SearchLayer::notFound(const QString &message)
{
    MsgBox(message, MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
}

void SearchLayer::Command1_Click()
{
    frmSearchResults *list = results();
    if (list)
        list->ClearHits();
    const QString what = m->Text1->text();
    frmDocument *doc = m->ActiveForm();
    // Found is what the search reports, never a selection that happened to
    // hold the text already.
    const bool found = doc && doc->rtfText->Search(what, startPosition(doc->rtfText)) >= 0;
    if (found)
        doc->rtfText->SetFocus();
    if (list)
        list->BuildHits();
    if (!found)
        notFound(quoted(what, QLatin1Char('"')));
}

void SearchLayer::Command2_Click()
{
    frmDocument *doc = m->ActiveForm();
    const QString what = m->Text1->text();
    if (!doc || what.isEmpty())
        return;
    const QString with = m->Text2->text();
    if (m->Check1->isChecked()) {
        doc->EditSource([&](CodeHighlight *ed) {
            const QString before = ed->Text();
            const QString after = ReplaceAllIgnoringCase(before, what, with);
            // Nothing to replace is no change: the document stays unmodified.
            if (after == before)
                return;
            ed->AddUndo();
            const qsizetype caret = ed->SelStart();
            ed->setText(after);
            ed->setSelStart(qMin(caret, ed->TextLength()));
            ed->AddUndo();
        });
    } else {
        bool found = false;
        doc->EditSource([&](CodeHighlight *ed) {
            found = ed->Search(what, startPosition(ed)) >= 0;
            if (found)
                ed->setSelText(with);
        });
        if (!found)
            notFound(quoted(what, QLatin1Char('"')));
    }
    doc->rtfText->SetFocus();
}

void SearchLayer::Command4_Click()
{
    if (frmSearchResults *list = results())
        list->ShowDocked(m->Command4);
}

void SearchLayer::mnuSearchNext_Click()
{
    const QString what = m->Text1->text();
    if (what.isEmpty()) {
        mnuEditmnuEditSearch_Click();
        return;
    }
    bool found = false;
    if (frmDocument *doc = m->ActiveForm()) {
        CodeHighlight *ed = doc->rtfText;
        // Past the hit that is selected now, so F3 goes on to the next one.
        if (ed->SelText() == what)
            ed->setSelStart(ed->SelStart() + what.size());
        found = ed->Search(what, ed->SelStart() + ed->SelLength()) >= 0;
        if (found)
            ed->SetFocus();
    }
    if (!found)
        notFound(quoted(what, QLatin1Char('\'')));
}

void SearchLayer::mnuEditmnuEditSearch_Click()
{
    // A closed toolbox would hide the layer and swallow the focus.
    m->Toolbox->setVisible(true);
    if (QAction *a = m->menuItem(QStringLiteral("mnuToolboxs")))
        a->setChecked(true);
    m->bringLayerToFront(QStringLiteral("Search"), QStringLiteral("Search"));
    m->Image1->setFrameShape(QFrame::NoFrame);
    // A short flash of the frame shows where the search went; Blink puts it back.
    QPalette pal = m->Shape1->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    m->Shape1->setPalette(pal);
    m->Blink->setInterval(700);
    if (frmDocument *doc = m->ActiveForm()) {
        const QString selected = doc->rtfText->SelText();
        if (!selected.isEmpty())
            m->Text1->setText(selected);
    }
    m->Text1->setFocus();
}

void SearchLayer::Text1_Change()
{
    const QString what = m->Text1->text();
    m->Command1->setEnabled(!what.isEmpty());
    m->Command2->setEnabled(!what.isEmpty());
    if (m->Check3->isChecked()) {
        if (frmDocument *doc = m->ActiveForm()) {
            CodeHighlight *ed = doc->rtfText;
            // Only a hit written exactly as typed sends the search back to
            // the first one in the document.
            if (ed->Search(what, ed->SelLength()) >= 0 && ed->SelText() == what)
                ed->Search(what, 0);
        }
    }
    m->Text1->setFocus();
}

void SearchLayer::Text2_Change()
{
    m->Command2->setEnabled(!m->Text1->text().isEmpty());
    m->Text2->setFocus();
}

void SearchLayer::Text1_KeyDown(int &KeyCode, int &Shift)
{
    m->Text1->setFocus();
    if (Shift == 2 && clipboardKey(m->Text1, KeyCode))
        KeyCode = 0;
    m->Text1->setFocus();
}

void SearchLayer::Text2_KeyDown(int &KeyCode, int &Shift)
{
    if (Shift == 2 && clipboardKey(m->Text2, KeyCode)) {
        KeyCode = 0;
        Shift = 0;
    }
}

bool SearchLayer::eventFilter(QObject *watched, QEvent *event)
{
    // Only typing and mouse moves concern the layer; the boxes also report
    // events while the main window takes them apart, when it is no longer one.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (watched == m->Text1 && event->type() == QEvent::MouseMove)
        m->Image1->setFrameShape(QFrame::NoFrame);
    if (event->type() == QEvent::KeyPress && (watched == m->Text1 || watched == m->Text2)) {
        auto *ke = static_cast<QKeyEvent *>(event);
        int keyCode = CodeHighlight::KeyCodeFromQtKey(ke->key());
        int shift = CodeHighlight::ShiftFromModifiers(ke->modifiers());
        if (watched == m->Text1)
            Text1_KeyDown(keyCode, shift);
        else
            Text2_KeyDown(keyCode, shift);
        if (keyCode == 0)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
