// The main window's chrome: skin images, the toolbars and their buttons, the
// document bar and Active Documents list, the no-document state, the preview
// bar, and the View, toolbox and Window menus.
#include "app/frmmain.h"

#include "app/browsercommand.h"
#include "app/chromedocument.h"
#include "app/chromeeventhook.h"
#include "app/documentlists.h"
#include "app/previewbar.h"
#include "app/skin.h"
#include "app/toolbartable.h"
#include "app/viewmodemenu.h"
#include "app/windowarrange.h"
#include "app/windowtable.h"
#include "commands/designedpictures.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "widgets/skinimagelist.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The menus that only make sense with a document open, in the order the
// state refresh switches them. Tidy Tools is not among them: its script
// editor is a window of its own, where presets are written without a page.
const char *const kDocumentMenus[] = {
    "mnuHelpTag", "mnuFileClose", "mnuFileSaveAs", "mnuFileSave", "mnuFilePageSetup",
    "mnuFilePrint", "mnuEdit", "mnuInsert", "mnuView", "mnuViewInBrowser", "mnuSplit",
    "mnuASP", "mnuMacro", "mnuInsertBookmark", "mnuCheckLinks", "mnuPageOverview",
    "mnuEstimated", "mnuSelectTag", "mnuTagDesigner", "mnuStripTags", "mnuRTF2HTML",
    "mnuCompressSource", "mnuFileSaveAll", "mnuSaveAsTemplate", "mnuWindow"};

// How many panels each status bar has.
constexpr int kSourcePanels = 3;

void setBackground(QWidget *w, QPalette::ColorRole role, QPalette::ColorRole from)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(role, QApplication::palette().color(from));
    w->setPalette(pal);
}

} // namespace

// ---------------------------------------------------------------------------
// Building

void frmMain::wireChromeCommands()
{
    // The image lists. The four designed pictures of ImageList2 come before
    // the skin's; no toolbar button names them.
    ImageList1 = new SkinImageList;
    ImageList2 = new SkinImageList;
    connect(this, &QObject::destroyed, this, [l1 = ImageList1, l2 = ImageList2] {
        delete l1;
        delete l2;
    });
    ImageList2->add("Back", style()->standardIcon(QStyle::SP_ArrowBack));
    ImageList2->add("Next", style()->standardIcon(QStyle::SP_ArrowForward));
    ImageList2->add("Reload", style()->standardIcon(QStyle::SP_BrowserReload));
    ImageList2->add("fontCol", style()->standardIcon(QStyle::SP_DesktopIcon));
    // ImageList1 starts with the font list's and tag list's own seven pictures.
    DesignedPictures::addTo(*ImageList1);

    buildPreviewBar();
    buildChromeToolbars();
    buildStatusPanels();

    List6 = new QListWidget(layers.value("ADocuments"));
    List6->setObjectName("List6");
    List6->hide();

    Blink = new IntervalTimer(this, "Blink");
    connect(Blink, &QTimer::timeout, this, &frmMain::Blink_Timer);
    connect(this, &frmMain::Timer3Tick, this, &frmMain::Timer3_Timer);

    // Document bar and Active Documents list.
    TabStrip1->setUsesScrollButtons(true);
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(index);
        TabStrip1_Click();
    });
    ChromeEventHook::watch(TabStrip1, [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        // Only the left button picks a tab; the right one pops up the File menu.
        if (e->type() == QEvent::MouseButtonPress)
            return me->button() != Qt::LeftButton;
        if (me->button() != Qt::RightButton)
            return false;
        if (QMenu *file = menu("mnuFile"))
            file->popup(me->globalPosition().toPoint());
        return true;
    });
    connect(List9, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        List9_Click(List9->row(item));
    });
    connect(List9, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        List9_Click(List9->row(item));
    });
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (!sub)
            return;
        watchDocumentWindow(sub);
        RefreshDocumentLists();
    });

    // View menu.
    if (QMenu *view = menu("mnuView"))
        connect(view, &QMenu::aboutToShow, this, &frmMain::mnuView_Click);
    for (const QString &item : ViewModeMenuItems()) {
        const QString mode = ViewModeOfItem(item);
        setCommand(item, [this, mode] { mnuViewMode_Click(mode); });
    }
    setCommand("mnuViewRefresh", [this] { mnuViewRefresh_Click(); });

    // Tools: split orientation and the browsers.
    setCommand("mnuSplitH", [this] { mnuSplitH_Click(); });
    setCommand("mnuSplitV", [this] { mnuSplitV_Click(); });
    for (int i = 0; i < 4; ++i)
        setCommand("mnuBrowser", [this, i] { mnuBrowser_Click(i); }, i);

    // Toolbox layer menu and Window menu.
    setCommand("mnuActiveDoc", [this] { mnuActiveDoc_Click(); });
    setCommand("mnuActiveDocumentsList", [this] { mnuActiveDocumentsList_Click(); });
    setCommand("mnuWindowNewWindow", [this] { LoadNewDoc(); });
    setCommand("mnuWindowCascade", [this] { ArrangeDocuments(0); });
    setCommand("mnuWindowTileHorizontal", [this] { ArrangeDocuments(1); });
    setCommand("mnuWindowTileVertical", [this] { ArrangeDocuments(2); });
    setCommand("mnuWindowArrangeIcons", [this] { ArrangeDocuments(3); });
    if (QMenu *window = menu("mnuWindow"))
        connect(window, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);
}

void frmMain::buildChromeToolbars()
{
    const QHash<QString, QToolBar *> bars = {
        {"NoWindows", NoWindows}, {"Picture1", Picture1}, {"Toolbar1", Toolbar1},
        {"Toolbar2", Toolbar2}, {"Toolbar3", Toolbar3}};
    for (const QString &name : ToolbarNames()) {
        QToolBar *bar = bars.value(name);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        QActionGroup *group = nullptr;
        QList<QAction *> actions;
        for (const ToolbarButtonSpec &spec : ToolbarButtons(name)) {
            QAction *a = nullptr;
            if (spec.separator) {
                a = bar->addSeparator();
            } else {
                // Without a picture the button shows its tip as text.
                a = bar->addAction(spec.tip);
                a->setToolTip(spec.tip);
                a->setCheckable(spec.checkable);
                a->setChecked(spec.pressed);
                if (spec.group) {
                    if (!group) {
                        group = new QActionGroup(bar);
                        group->setExclusive(true);
                    }
                    group->addAction(a);
                }
                const int index = spec.index;
                connect(a, &QAction::triggered, this, [this, name, index] { runToolbarButton(name, index); });
            }
            a->setObjectName(ToolbarButtonName(name, spec.index));
            a->setProperty("index", spec.index);
            if (QWidget *w = bar->widgetForAction(a))
                w->setObjectName(a->objectName());
            actions.append(a);
        }
        m_toolbarButtons.insert(name, actions);
    }
}

void frmMain::buildPreviewBar()
{
    Label19 = new QLabel(QStringLiteral("Screen Resolution"), Picture3);
    Label19->setObjectName("Label19");

    Combo1 = new QComboBox(Picture3);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(ResolutionChoices());
    Combo1->setCurrentIndex(0);
    Combo1->setMinimumContentsLength(10);
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Change(); });

    Combo2 = new QComboBox(Picture3);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setToolTip(QStringLiteral("Address Field"));
    Combo2->setMinimumContentsLength(30);
    Combo2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    ChromeEventHook::watch(Combo2->lineEdit(), [this](QEvent *e) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Combo2_KeyDown(13);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            Combo2_LostFocus();
        }
        return false;
    });

    Toolbar3 = new QToolBar(Picture3);
    Toolbar3->setObjectName("Toolbar3");

    auto *row = new QHBoxLayout(Picture3);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(Label19);
    row->addWidget(Combo1);
    row->addWidget(Combo2, 1);
    row->addWidget(Toolbar3);
    row->addStretch();
}

void frmMain::buildStatusPanels()
{
    // The source status bar's panels: 1 line, 2 character, 3 modified mark.
    for (int panel = 1; panel <= kSourcePanels; ++panel) {
        ChromeEventHook::watch(statusPanel(sbStatusBar, panel), [this, panel](QEvent *e) {
            if (e->type() == QEvent::MouseButtonRelease
                && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
                sbStatusBar_PanelClick(panel);
                return true;
            }
            return false;
        });
    }
    statusPanel(Sta, 1)->setText(QStringLiteral("Untitled"));
    statusPanel(SB2, 1);
}

QAction *frmMain::ToolbarButton(const QString &toolbar, int index) const
{
    const QList<QAction *> buttons = m_toolbarButtons.value(toolbar);
    return index >= 1 && index <= buttons.size() ? buttons[index - 1] : nullptr;
}

// ---------------------------------------------------------------------------
// Skin

void frmMain::BuildSkinToolbar()
{
    // A missing or broken icon ends the loading there; the buttons that name
    // it and every later icon show no picture, and start-up goes on.
    LoadSkinIcons(ChosenSkinFolder(), *ImageList1, *ImageList2);
    applySkinImages();
}

void frmMain::applySkinImages()
{
    for (const QString &name : ToolbarNames()) {
        const SkinImageList *list = ToolbarImageList(name) == 1 ? ImageList1 : ImageList2;
        for (const ToolbarButtonSpec &spec : ToolbarButtons(name))
            if (!spec.separator)
                if (QAction *a = ToolbarButton(name, spec.index))
                    a->setIcon(list->image(spec.image));
    }
}

// ---------------------------------------------------------------------------
// Toolbar buttons

bool frmMain::runItemCommand(const QString &item)
{
    auto it = m_commands.find(item);
    if (it == m_commands.end() || !*it)
        return false;
    (*it)();
    return true;
}

// Runs once, after every part of the program has bound its menu commands;
// later the owners of the buttons switch them (Cut and Copy follow the
// editor's selection, the format toolbar comes with the editing commands).
void frmMain::refreshToolbarStates()
{
    bool styleItems = false;
    if (QMenu *styles = menu("mnuStyle"))
        for (QAction *a : styles->actions())
            styleItems = styleItems || hasCommand(a->objectName());

    for (const QString &name : ToolbarNames()) {
        for (const ToolbarButtonSpec &spec : ToolbarButtons(name)) {
            QAction *a = ToolbarButton(name, spec.index);
            if (!a || spec.separator)
                continue;
            bool available = true;
            switch (spec.command) {
            case ToolCommand::MenuItem: available = hasCommand(spec.item); break;
            case ToolCommand::StyleMenu: available = styleItems; break;
            case ToolCommand::FontDialog: available = windowBuilt(MainWindows::FontDialog); break;
            case ToolCommand::TablePicker: available = windowBuilt(MainWindows::TablePicker); break;
            default: break;
            }
            a->setEnabled(available);
        }
    }
}

void frmMain::runToolbarButton(const QString &toolbar, int index)
{
    if (toolbar == QLatin1String("NoWindows"))
        NoWindows_ButtonClick(index);
    else if (toolbar == QLatin1String("Picture1"))
        Picture1_ButtonClick(index);
    else if (toolbar == QLatin1String("Toolbar1"))
        Toolbar1_ButtonClick(index);
    else if (toolbar == QLatin1String("Toolbar2"))
        Toolbar2_ButtonClick(index);
    else if (toolbar == QLatin1String("Toolbar3"))
        Toolbar3_ButtonClick(index);
}

void frmMain::newDocumentFromToolbar(int undoSnapshots)
{
    LoadNewDoc();
    HTMLdoc();
    for (int i = 0; i < undoSnapshots; ++i)
        ActiveSetCaretAndUndo(192);
}

void frmMain::NoWindows_ButtonClick(int index)
{
    // This toolbar records the skeleton's undo snapshot twice.
    toolbarFileCommand(ToolbarButtonAt("NoWindows", index).command, 2);
}

bool frmMain::toolbarFileCommand(ToolCommand command, int undoSnapshots)
{
    switch (command) {
    case ToolCommand::NewDocument: newDocumentFromToolbar(undoSnapshots); return true;
    case ToolCommand::OpenDocument: OpenDoc(); return true;
    // Everything else acts on the active document.
    default: return !activeDocumentWindow();
    }
}

void frmMain::Picture1_ButtonClick(int index)
{
    const ToolbarButtonSpec b = ToolbarButtonAt("Picture1", index);
    if (toolbarFileCommand(b.command, 1))
        return;
    switch (b.command) {
    case ToolCommand::MenuItem: runItemCommand(b.item); break;
    case ToolCommand::InsertPair: ChromeDocument::insertAtCaret(b.text); break;
    case ToolCommand::StyleMenu:
        if (QMenu *styles = menu("mnuStyle")) {
            styles->setDefaultAction(menuItem("mnuNormal"));
            QWidget *button = Picture1->widgetForAction(ToolbarButton("Picture1", index));
            styles->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
        }
        break;
    case ToolCommand::FontDialog: showWindow(MainWindows::FontDialog, true); break;
    case ToolCommand::ColorButton: colorButton(); break;
    case ToolCommand::TablePicker:
        if (QWidget *picker = window(MainWindows::TablePicker))
            showBelowButton(picker, "Picture1", index);
        break;
    default: break;
    }
}

void frmMain::Toolbar1_ButtonClick(int index)
{
    const ToolbarButtonSpec b = ToolbarButtonAt("Toolbar1", index);
    if (toolbarFileCommand(b.command, 1))
        return;
    switch (b.command) {
    case ToolCommand::MenuItem: runItemCommand(b.item); break;
    case ToolCommand::DesignCommand: ChromeDocument::designCommand(this, b.design); break;
    case ToolCommand::TablePicker:
        if (QWidget *picker = window(MainWindows::TablePicker))
            showBelowButton(picker, "Toolbar1", index);
        break;
    case ToolCommand::ToggleBorders:
    case ToolCommand::ToggleDetails: {
        const bool borders = b.command == ToolCommand::ToggleBorders;
        const bool on = !(borders ? ChromeDocument::showBorders(this) : ChromeDocument::showDetails(this));
        if (borders)
            ChromeDocument::setShowBorders(this, on);
        else
            ChromeDocument::setShowDetails(this, on);
        // The button mirrors the design view's state, whatever the click did to it.
        if (QAction *a = ToolbarButton("Toolbar1", index))
            a->setChecked(on);
        Toolbar1->update();
        break;
    }
    default: break;
    }
}

// Insert > Table, also run by the macro player.
void frmMain::mnuTable_Click()
{
    showWindow(MainWindows::TableWizard, true);
}

void frmMain::showBelowButton(QWidget *window, const QString &toolbar, int index)
{
    QToolBar *bar = toolbar == QLatin1String("Toolbar1") ? Toolbar1 : Picture1;
    QWidget *button = bar->widgetForAction(ToolbarButton(toolbar, index));
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height() + 3)) : QCursor::pos();
    window->move(at);
    window->show();
    window->raise();
}

void frmMain::LoadColorPicker()
{
    // Built once, hidden until a colour button drops it down.
    window(MainWindows::ColourPalette);
}

void frmMain::showColorPicker(QWidget *palette, const QString &toolbar)
{
    // 50 twips below the toolbar; the format bar's popup stands 50 twips in
    // from the bar's left, the main toolbar's 7000 twips in from the window's.
    // Mapping to the screen stands in for the caption, border and menu heights.
    const int gap = Units::twipsToPixels(50);
    QPoint at;
    if (toolbar == QLatin1String("Toolbar2")) {
        at = Toolbar2->mapToGlobal(QPoint(gap, Toolbar2->height() + gap));
    } else {
        at = Picture1->mapToGlobal(QPoint(0, Picture1->height() + gap));
        at.setX(frameGeometry().left() + Units::twipsToPixels(7000));
    }
    palette->move(at);
    palette->show();
    palette->raise();
}

void frmMain::colorButton()
{
    if (const std::optional<QColor> colour = colourBySetting("Picture1", 25))
        ChromeDocument::insertAtCaret(QStringLiteral("#") + ChromeDocument::colorToHtml(*colour));
}

std::optional<QColor> frmMain::colourBySetting(const QString &toolbar, int index)
{
    // Any failure, Cancel included, ends the button's work quietly.
    bool ok = false;
    const int choice = GetSetting("Settings", "Color", 1).trimmed().toShort(&ok);
    if (!ok)
        return std::nullopt;
    // The full colour dialog and the palette popup insert the colour
    // themselves; until they exist the prompt service's picker stands in.
    if (choice == 2 && windowBuilt(MainWindows::ColourDialog)) {
        showWindow(MainWindows::ColourDialog, true);
        return std::nullopt;
    }
    if (choice != 2 && choice != 3 && windowBuilt(MainWindows::ColourPalette)) {
        if (QWidget *palette = window(MainWindows::ColourPalette))
            showColorPicker(palette, toolbar);
        return std::nullopt;
    }
    return Prompts::instance().color(Qt::white);
}

// ---------------------------------------------------------------------------
// State refresh, document bar and Active Documents list

void frmMain::Timer3_Timer()
{
    if (m_mdiArea->subWindowList().isEmpty()) {
        // No document: nothing in the tabs, the document menus off, and the
        // no-document toolbar alone.
        while (TabStrip1->count() > 0)
            TabStrip1->removeTab(0);
        // The Active Documents list holds the same rows as the tabs.
        List9->clear();
        List6->clear();
        Timer3->setInterval(0);
        for (const char *name : kDocumentMenus)
            setItemEnabled(QString::fromLatin1(name), false);
        Picture1->hide();
        Picture2->hide();
        Picture3->hide();
        setItemEnabled("mnuPasteHTML", false);
        // The closed document's line, character and modified mark go with it.
        for (int panel = 1; panel <= kSourcePanels; ++panel)
            statusPanel(sbStatusBar, panel)->clear();
        pump();
        // The View menu is off without a document, so View > Toolbar could
        // not bring this bar back: it always shows.
        NoWindows->show();
        return;
    }
    Timer3->setInterval(0);
    for (const char *name : kDocumentMenus)
        setItemEnabled(QString::fromLatin1(name), true);
    NoWindows->hide();
    pump();
}

QMdiSubWindow *frmMain::activeDocumentWindow() const
{
    if (QMdiSubWindow *sub = m_mdiArea->activeSubWindow())
        return sub;
    // While another top-level window has the focus the area reports no active
    // child; the current one is still the active document.
    return m_mdiArea->currentSubWindow();
}

void frmMain::watchDocumentWindow(QMdiSubWindow *sub)
{
    if (sub->property("tarnelWatched").toBool())
        return;
    sub->setProperty("tarnelWatched", true);
    // A caption changes when a document is saved under a name or opened into
    // a new window; the tabs follow it.
    connect(sub, &QWidget::windowTitleChanged, this, [this] { RefreshDocumentLists(); });
}

void frmMain::RefreshDocumentLists()
{
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    QStringList captions;
    for (QMdiSubWindow *sub : subs)
        captions << sub->windowTitle();
    const DocumentLists lists = BuildDocumentLists(captions, int(subs.indexOf(activeDocumentWindow())),
                                                   windowTitle());

    const QSignalBlocker blockTabs(TabStrip1);
    const QSignalBlocker blockList(List9);
    List9->clear();
    List6->clear();
    while (TabStrip1->count() > 0)
        TabStrip1->removeTab(0);
    for (const DocumentListRow &row : lists.rows) {
        List9->addItem(row.name);
        List6->addItem(QString::number(row.window));
        TabStrip1->addTab(row.name);
    }
    if (lists.selected >= 0) {
        List9->setCurrentRow(lists.selected);
        TabStrip1->setCurrentIndex(lists.selected);
    } else {
        List9->clearSelection();
    }
}

void frmMain::TabStrip1_Click()
{
    // The selected tab's row leads to its window, so two documents with the
    // same file name each keep their own tab.
    const int row = TabStrip1->currentIndex();
    QListWidgetItem *item = row >= 0 ? List6->item(row) : nullptr;
    if (!item)
        return;
    bool ok = false;
    const int n = item->text().toInt(&ok);
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (!ok || n < 0 || n >= subs.size())
        return;
    m_mdiArea->setActiveSubWindow(subs[n]);
    // The keyboard goes to the document's source when it shows, as after any
    // other way of changing documents.
    if (auto *doc = qobject_cast<frmDocument *>(subs[n]->widget()); doc && doc->rtfText->isVisible())
        doc->rtfText->SetFocus();
    else if (QWidget *w = subs[n]->widget())
        w->setFocus();
}

void frmMain::List9_Click(int row)
{
    if (row < 0 || row >= TabStrip1->count())
        return;
    {
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(row);
    }
    TabStrip1_Click();
}

void frmMain::mnuActiveDoc_Click()
{
    bringLayerToFront("ADocuments", QStringLiteral("Active Documents"));
}

void frmMain::mnuActiveDocumentsList_Click()
{
    bringLayerToFront("ADocuments", QStringLiteral("Active Documents"));
    Toolbox->setVisible(true);
    // Keep View > ToolBox truthful about the toolbox just shown.
    if (QAction *a = menuItem("mnuToolboxs"))
        a->setChecked(true);
    Label1->setText(QStringLiteral("Active Documents"));
    setBackground(Shape1, QPalette::Window, QPalette::Highlight);
    Blink->setInterval(700);
    List9->setFocus();
}

void frmMain::Blink_Timer()
{
    // Undo every highlight at once: the toolbox header and the New Document
    // layer's lists go back to the colours they are built with.
    setBackground(Shape1, QPalette::Window, QPalette::Button);
    for (QListWidget *list : {List1, List2, List3})
        setBackground(list, QPalette::Base, QPalette::Base);
    Blink->setInterval(0);
}

void frmMain::sbStatusBar_PanelClick(int panel)
{
    if (!activeDocumentWindow())
        return;
    if (panel == 1 || panel == 2)
        showWindow(MainWindows::Goto, true);
    else if (panel == 3)
        runItemCommand("mnuFileSave");
}

// ---------------------------------------------------------------------------
// Preview bar

void frmMain::Combo1_Change()
{
    QMdiSubWindow *sub = activeDocumentWindow();
    if (!sub)
        return;
    const ResolutionRequest r = ParseResolution(Combo1->currentText());
    if (r.fitScreen) {
        sub->showMaximized();
        return;
    }
    if (!r.normal)
        return;
    sub->showNormal();
    if (r.width) {
        sub->resize(*r.width, sub->height());
        // The design toolbar's height is added, as the page sits below it.
        if (r.height)
            sub->resize(sub->width(), *r.height + Toolbar1->sizeHint().height());
    }
    // The window comes back where it was last shown in the normal state, which
    // may lie out of sight: bring as much of it as fits into the document area.
    sub->move(WindowArrange::KeepInSight(m_mdiArea->viewport()->rect(), sub->geometry()));
}

void frmMain::Combo2_Click()
{
    ChromeDocument::setAddress(this, Combo2->currentText());
}

void frmMain::Combo2_LostFocus()
{
    ChromeDocument::setAddress(this, Combo2->currentText());
}

void frmMain::Combo2_KeyDown(int keyCode)
{
    if (keyCode != 13)
        return;
    const QString address = Combo2->currentText();
    ChromeDocument::navigate(this, address);
    ChromeDocument::setAddress(this, address);
}

void frmMain::Toolbar3_ButtonClick(int index)
{
    if (index == 1)
        Combo2->hide();
    else if (index == 2)
        Combo2->show();
    else
        return;
    // Writing another mode first makes the document load its preview again,
    // from the source the pressed button names.
    ChromeDocument::setStatus(this, QStringLiteral("PreviewW"));
    ChromeDocument::setStatus(this, QStringLiteral("Preview"));
}

// ---------------------------------------------------------------------------
// View, Tools and Window menus

void frmMain::mnuView_Click()
{
    const QString marked = ViewModeMenuItem(ChromeDocument::status(this));
    if (marked.isEmpty())
        return;
    for (const QString &item : ViewModeMenuItems())
        if (QAction *a = menuItem(item))
            a->setChecked(item == marked);
}

void frmMain::mnuViewMode_Click(const QString &mode)
{
    if (!activeDocumentWindow())
        return;
    ChromeDocument::setStatus(this, mode);
    if (ViewModeFromText(mode) == ViewMode::Design)
        ChromeDocument::keepCaretForDesign(this);
}

void frmMain::mnuViewRefresh_Click()
{
    // The reload itself happens in the document's own timer tick.
    ChromeDocument::refreshBrowser(this);
}

void frmMain::StepViewMode()
{
    if (activeDocumentWindow())
        ChromeDocument::setStatus(this, NextViewMode(ChromeDocument::status(this)));
}

void frmMain::ToggleDesignMode()
{
    if (activeDocumentWindow())
        ChromeDocument::setStatus(this, DesignToggledMode(ChromeDocument::status(this)));
}

void frmMain::mnuSplitH_Click()
{
    menuItem("mnuSplitH")->setChecked(true);
    menuItem("mnuSplitV")->setChecked(false);
    ChromeDocument::setSplit(this, 0);
}

void frmMain::mnuSplitV_Click()
{
    menuItem("mnuSplitH")->setChecked(false);
    menuItem("mnuSplitV")->setChecked(true);
    ChromeDocument::setSplit(this, 1);
}

void frmMain::mnuBrowser_Click(int index)
{
    if (!activeDocumentWindow())
        return;
    // The browser reads the preview copy; in source and design view it is
    // written first, in preview and split view it is already current.
    // A copy that cannot be written has been reported by the document itself,
    // naming the copy; the browser is not to blame.
    QString path;
    if (!ChromeDocument::writePreviewCopy(this, path))
        return;
    QAction *item = menuItem("mnuBrowser", index);
    StartBrowser(BuildBrowserCommand(index, item ? item->text() : QString(), path));
}

int frmMain::cascadeStep(const QWidget *window) const
{
    const QStyle *st = window->style();
    return st->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)
        + st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
}

void frmMain::ArrangeDocuments(int arrangement)
{
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    if (arrangement == 0) {
        // Every window gets a usable size, stepped by a title bar so each
        // caption shows; the active document comes last, on top.
        QList<QMdiSubWindow *> open;
        for (QMdiSubWindow *sub : subs)
            if (!sub->isMinimized())
                open.append(sub);
        QMdiSubWindow *active = activeDocumentWindow();
        if (open.removeOne(active))
            open.append(active);
        if (open.isEmpty())
            return;
        const QList<QRect> rects = WindowArrange::Cascade(area, int(open.size()), cascadeStep(open.first()));
        for (int i = 0; i < open.size(); ++i) {
            if (open[i]->isMaximized())
                open[i]->showNormal();
            open[i]->setGeometry(rects[i]);
            open[i]->raise();
        }
        if (active)
            m_mdiArea->setActiveSubWindow(active);
        return;
    }
    if (arrangement == 3) {
        QList<QMdiSubWindow *> icons;
        QSize size;
        for (QMdiSubWindow *sub : subs)
            if (sub->isMinimized()) {
                icons.append(sub);
                size = size.expandedTo(sub->size());
            }
        const QList<QPoint> at = WindowArrange::ArrangeIcons(area, size, int(icons.size()));
        for (int i = 0; i < icons.size(); ++i)
            icons[i]->move(at[i]);
        return;
    }
    // Tiling leaves minimized windows where they are.
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *sub : subs)
        if (!sub->isMinimized())
            open.append(sub);
    const QList<QRect> rects = arrangement == 1 ? WindowArrange::TileHorizontal(area, int(open.size()))
                                                : WindowArrange::TileVertical(area, int(open.size()));
    for (int i = 0; i < open.size() && i < rects.size(); ++i) {
        if (open[i]->isMaximized())
            open[i]->showNormal();
        open[i]->setGeometry(rects[i]);
    }
}

void frmMain::fillWindowMenu()
{
    QMenu *windowMenu = menu("mnuWindow");
    for (QAction *a : std::as_const(m_windowListActions)) {
        windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    m_windowListActions.append(windowMenu->addSeparator());
    QMdiSubWindow *active = activeDocumentWindow();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow *sub = subs[i];
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction *a = windowMenu->addAction(number + sub->windowTitle());
        a->setCheckable(true);
        a->setChecked(sub == active);
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                m_mdiArea->setActiveSubWindow(sub);
        });
        m_windowListActions.append(a);
    }
}
