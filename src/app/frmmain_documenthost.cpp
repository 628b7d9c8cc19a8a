// How the main window shows the state its document windows report.
#include "app/frmmain.h"

#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/intervaltimer.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

// Each routine here copies one piece of document state into the main window's widgets or reads a
// widget back, so documents can report changes without touching bars, menus or lists. The current
// view mode decides which toolbar and status bar are visible, and showToolbars runs that choice
// again for the active document. Several settings live in the widgets themselves, such as the
// project folder and the address, and lookups that find no widget fall back to a default.
void frmMain::showNotice(const QString &text)
{
    // The text stays for 15 seconds and meanwhile covers the panels that statusPanel added to this
    // bar.
    if (sbStatusBar)
        sbStatusBar->showMessage(text, 15000);
}

void frmMain::showDesignTitle(const QString &title)
{
    statusPanel(Sta, 1)->setText(title);
}

void frmMain::showPreviewStatus(const QString &text)
{
    statusPanel(SB2, 1)->setText(text);
}

void frmMain::showModified(bool modified)
{
    // Asking for panel 3 first creates panels 1 and 2 if they are missing, so the order in the bar
    // holds whichever is written first.
    statusPanel(sbStatusBar, 3)->setText(modified ? QStringLiteral("Modified") : QString());
}

void frmMain::showMode(ViewMode mode)
{
    const bool design = mode == ViewMode::Design;
    const bool preview = mode == ViewMode::Preview;
    setItemEnabled("mnuBackground", !design);
    setItemEnabled("mnuPasteHTML", design);
    setItemEnabled("mnuEditTag", !design && !preview);
    // View > Toolbar and View > Status Bar hide their bars in every mode.
    const bool bars = toolbarsShown();
    // At most one of the three shows: in Preview with the toolbar item checked, Picture3 is
    // visible and the other two are hidden.
    Picture1->setVisible(bars && !design && !preview);
    Picture2->setVisible(bars && design);
    Picture3->setVisible(bars && preview);
    QAction *status = menuItem("mnuViewStatusBar");
    sbStatusBar->setVisible((!status || status->isChecked()) && !design && !preview);
    Sta->setVisible(design);
    SB2->setVisible(preview);
}

void frmMain::designFocused()
{
    Picture1->hide();
    Picture2->setVisible(toolbarsShown());
}

bool frmMain::toolbarsShown() const
{
    QAction *a = menuItem("mnuViewToolbar");
    // A missing menu item counts as checked, so the bars show.
    return !a || a->isChecked();
}

void frmMain::showToolbars()
{
    if (frmDocument *doc = ActiveForm())
        showMode(doc->viewMode());
}

void frmMain::showDesignToggles(bool borders, bool details)
{
    // The design toolbar's borders and details buttons show the active document's choice.
    for (QAction *a : Toolbar1->actions()) {
        // An action without an index property reads as 0 and matches neither button.
        const int index = a->property("index").toInt();
        if (index == 27 && a->isCheckable())
            a->setChecked(borders);
        if (index == 28 && a->isCheckable())
            a->setChecked(details);
    }
    Toolbar1->update();
}

void frmMain::showDesignFormat(const QString &font, const QString &block, const QString &size)
{
    auto set = [](QComboBox *box, const QString &value) {
        if (!box || box->currentText() == value)
            return;
        // Without the blocker, showing the caret's format would signal a change as if the user had
        // picked it.
        const QSignalBlocker block(box);
        if (box->isEditable())
            box->setEditText(value);
        else
            // A value the list does not hold (none at all before a caret is
            // in the page) shows the box's caption, never an older value.
            box->setCurrentIndex(box->findText(value));
    };
    set(Font1, font);
    set(cobFormat, block);
    set(cobSize, size);
}

void frmMain::popupMenu(const QString &name, const QPoint &globalPos)
{
    if (QMenu *m = menu(name))
        m->popup(globalPos);
}

QString frmMain::addressText() const
{
    if (auto *combo = findChild<QComboBox *>("Combo2"))
        return combo->currentText();
    return QString();
}

void frmMain::setAddressText(const QString &text)
{
    // This changes only the edit text and keeps the list entries, whereas resetAddress drops them.
    if (auto *combo = findChild<QComboBox *>("Combo2"))
        combo->setEditText(text);
}

void frmMain::resetAddress(const QString &address)
{
    if (auto *combo = findChild<QComboBox *>("Combo2")) {
        combo->clear();
        combo->addItem(address);
    }
}

bool frmMain::previewFromLocalFile() const
{
    // The preview bar's first button, "From Local File".
    if (auto *bar = findChild<QToolBar *>("Toolbar3")) {
        const QList<QAction *> acts = bar->actions();
        for (QAction *a : acts)
            if (!a->isSeparator())
                return !a->isCheckable() || a->isChecked();
    }
    return true;
}

void frmMain::setProjectFolder(const QString &folder)
{
    listView1->setProperty("path", folder);
}

QString frmMain::projectFolder() const
{
    return listView1 ? listView1->property("path").toString() : QString();
}

ViewMode frmMain::activeViewMode() const
{
    const frmDocument *doc = ActiveForm();
    return doc ? doc->viewMode() : ViewMode::Other;
}

void frmMain::onActiveDocumentChanged(QObject *context, std::function<void()> slot)
{
    // The destructor cuts every watch of this signal at once.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, context, [slot = std::move(slot)] { slot(); });
}

void frmMain::refreshProjectList()
{
    // A missing property reads as 0, so the first call stores 1 and each later call stores a new
    // value.
    listView1->setProperty("refresh", listView1->property("refresh").toInt() + 1);
}

void frmMain::documentSavedAs(const QString &fileName)
{
    // The settings must be written first, because RefreshOpenList rebuilds its rows from them.
    AddRecentFile(fileName);
    RefreshOpenList();
}

void frmMain::documentClosed()
{
    Timer3->setInterval(300);
}
