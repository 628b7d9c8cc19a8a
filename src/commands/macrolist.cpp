#include "commands/macrolist.h"

#include "commands/macrofiles.h"
#include "commands/macroplayer.h"
#include "document/codehighlight.h"
#include "document/documentglobals.h"
#include "document/frmdocument.h"
#include "document/keycodes.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "widgets/popuplist.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace KeyCodes;
using Units::twipsToPixels;

namespace {

// The list unrolls in steps of this many twips, one step a tick.
constexpr int kUnrollStepTwips = 100;
constexpr int kUnrollTickMs = 5;
constexpr int kFirstTickMs = 20;

} // namespace

MacroList::MacroList(frmDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("MacroList"));
    m_mac = new IntervalTimer(doc, QStringLiteral("Mac"));
    connect(m_mac, &QTimer::timeout, this, &MacroList::Mac_Timer);
    // Connected before completion's own handler, so the window's keys come first.
    connect(doc->rtfText, &CodeHighlight::KeyDown, this, [this](int &code, int &shift) {
        if (code != 0)
            Form_KeyDown(code, shift);
    });
}

void MacroList::attach(PopupList *list)
{
    m_list = list;
    connect(m_doc->rtfText, &CodeHighlight::KeyDown, this, [this](int &code, int &shift) {
        if (code != 0)
            swallowShiftTab(code, shift);
    });
    const std::function<void(int &, int)> completionKeys = m_doc->keyDownHook;
    m_doc->keyDownHook = [this, completionKeys](int &keyCode, int shift) {
        Form_KeyDown(keyCode, shift);
        if (keyCode != 0 && completionKeys)
            completionKeys(keyCode, shift);
        if (keyCode != 0)
            swallowShiftTab(keyCode, shift);
    };
}

MacroList *MacroList::of(frmDocument *doc)
{
    return doc ? doc->findChild<MacroList *>(QStringLiteral("MacroList"), Qt::FindDirectChildrenOnly) : nullptr;
}

void MacroList::mnuList()
{
    fill();
    // The list pops up on its first macro, the one Ctrl+Shift+A plays, so
    // Enter right away plays the macro shown at the top, never a file the
    // list does not show.
    if (m_list && m_list->count() > 0)
        m_list->selectIndex(0);
    m_unrolled = -1;
    m_mac->setInterval(kFirstTickMs);
}

void MacroList::fill()
{
    if (!m_list)
        return;
    m_list->clear();
    // Already in the list's own order; each entry keeps its real file name.
    for (const MacroEntry &entry : MacroFiles::list(MacroFiles::folder(), false)) {
        auto *item = new QListWidgetItem(entry.name);
        item->setData(Qt::UserRole, entry.fileName);
        m_list->addItem(item);
    }
    m_list->selectIndex(-1);
}

void MacroList::Mac_Timer()
{
    if (m_mac->Interval() == 0 || !m_list)
        return;
    if (m_unrolled < 0) {
        QPlainTextEdit *area = m_doc->rtfText->richControl();
        const QPoint caret = area->cursorRect().topLeft();
        const QPoint origin = area->viewport()->mapTo(m_doc, QPoint(0, 0));
        m_list->move(origin.x() + caret.x() + twipsToPixels(470), origin.y() + caret.y() + twipsToPixels(300));
        m_list->setFixedHeight(0);
        m_list->show();
        m_list->raise();
        m_unrolled = 0;
    } else if (!m_list->isVisible()) {
        // Closed while unrolling (Escape, a click in the text): stays closed.
        m_unrolled = -1;
        m_mac->setInterval(0);
        return;
    }
    m_unrolled = qMin(m_unrolled + kUnrollStepTwips, kUnrolledTwips);
    m_list->setFixedHeight(twipsToPixels(m_unrolled));
    if (m_unrolled >= kUnrolledTwips) {
        m_unrolled = -1;
        m_mac->setInterval(0);
    } else {
        m_mac->setInterval(kUnrollTickMs);
    }
}

QString MacroList::selectedFileName() const
{
    const int row = m_list ? m_list->selectedIndex() : -1;
    if (row < 0)
        return QStringLiteral(".mac");
    const QListWidgetItem *item = m_list->item(row);
    const QString fileName = item->data(Qt::UserRole).toString();
    return fileName.isEmpty() ? MacroFiles::fileNameFor(item->text()) : fileName;
}

void MacroList::PlayMacro()
{
    if (MacroPlayer::isPlaying() || !m_list)
        return;
    m_doc->rtfText->SetFocus();
    const MacroOutcome out =
        MacroPlayer::playFile(m_doc, MacroFiles::path(MacroFiles::folder(), selectedFileName()));
    // A window closed meanwhile is only waiting to be deleted: nothing more to do there.
    if (out.ignored || out.documentClosed)
        return;
    if (out.fault)
        askAboutFault(out.fault->number, out.fault->description);
    else
        m_list->hide();
    if (MainWindow *main = MainWindow::mainForm(); out.endProgram && main)
        main->widget()->close();
}

void MacroList::askAboutFault(int number, const QString &description)
{
    const QString question = m_list->count() == 0
        ? QStringLiteral("You haven't made any macros yet! Do you want to add one now?")
        : QStringLiteral("There is an error in the macro. Please check your code!\n\nError message: ") + description
              + QStringLiteral("\nError number: ") + QString::number(number)
              + QStringLiteral("\n\n Do you want to try to fix the problem?");
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Information, AppTitle()) != MsgResult::Yes)
        return;
    m_list->hide();
    if (MainWindow *main = MainWindow::mainForm())
        main->showWindow(QStringLiteral("frmMacro"), true);
}

void MacroList::Form_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == 87 && Shift == CtrlMask) {
        KeyCode = 0;
        // The window's own closing, with its save question; a window in the
        // document area closes through its frame.
        QWidget *frame = m_doc->parentWidget() ? m_doc->parentWidget() : m_doc;
        frame->close();
        return;
    }
    if (Shift != (CtrlMask | ShiftMask))
        return;
    fill();
    const int position = KeyCode - 65;
    if (KeyCode < 65 || KeyCode > 90 || !m_list || position >= m_list->count())
        return;
    m_list->selectIndex(position);
    KeyCode = 0;
    PlayMacro();
}

void MacroList::swallowShiftTab(int &KeyCode, int Shift)
{
    if (KeyCode == Tab && Shift == ShiftMask)
        KeyCode = 0;
}
