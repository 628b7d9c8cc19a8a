#include "app/frmmain.h"

#include "app/frmend.h"
#include "app/frmsplash.h"
#include "app/menutable.h"
#include "app/startup.h"
#include "app/startupchoice.h"
#include "app/windowtable.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/webprofile.h"
#include "platform/intervaltimer.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/transferclient.h"
#include "platform/units.h"
#include "shell/commandregistry.h"
#include "shell/viewmode.h"
#include "shell/windowregistry.h"
#include "web/transferstate.h"
#include "widgets/ccontrolflater.h"
#include "widgets/wrappingitemdelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }
double tw(int pixels) { return Units::pixelsToTwips(pixels); }

QString itemKey(const QString &name, int index)
{
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

struct LayerItem
{
    const char *item;
    const char *layer;
    const char *title;
};

const LayerItem kLayerItems[] = {
    {"mnuCharacter", "Chars", "Character Map"},
    {"mnuClipboard", "Board", "Clipboard"},
    {"mnuToolBoxErrorChecker", "ErrorChecker", "Error Checker"},
    {"mnuToolBoxNewDocument", "NewDocument", "New Document"},
    {"mnuObjects", "Objects", "Objects"},
    {"mnuToolBoxProject", "Project", "Project"},
    {"mnuToolBoxSearch", "Search", "Search"},
    {"mnuToolBoxTagList", "Taglist", "Tag List"},
};

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    // The features reach fMainForm through their narrow view of this window.
    MainWindow::setMainFormLookup([]() -> MainWindow * { return fMainForm; });

    setObjectName("frmMain");
    // The previews' web views join this window later: it is made for them
    // from the start, so it is never made again while the person looks at it.
    // A person who works in the source view gets a window drawn without the
    // graphics surface web views need, which holds tens of MB whether a web
    // view shows or not; the first preview or design view asked for makes the
    // window anew once.
    if (ViewModeFromText(GetSetting("Settings", "Mode", "Split")) != ViewMode::Html)
        PrepareForWebViews(this);
    setWindowTitle(AppTitle());
    m_mdiArea->setObjectName("MDIClient");
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    Timer2 = new IntervalTimer(this, "Timer2");
    Timer3 = new IntervalTimer(this, "Timer3");
    connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, [this] {
        Timer3->setInterval(0);
        emit Timer3Tick();
    });
    Inet1 = new TransferClient(this);
    Inet1->setObjectName("Inet1");
    connect(Inet1, &TransferClient::StateChanged, this, &frmMain::Inet1_StateChanged);

    buildBars();
    buildToolbox();

    auto *central = new QWidget(this);
    central->setObjectName("MDIFrame");
    auto *vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    vbox->addWidget(NoWindows);
    vbox->addWidget(Picture2);
    vbox->addWidget(Picture3);
    vbox->addWidget(Picture1);
    auto *hbox = new QHBoxLayout;
    hbox->setContentsMargins(0, 0, 0, 0);
    hbox->setSpacing(0);
    hbox->addWidget(Picture4);
    hbox->addWidget(m_mdiArea, 1);
    hbox->addWidget(Toolbox);
    vbox->addLayout(hbox, 1);
    vbox->addWidget(sbStatusBar);
    vbox->addWidget(Sta);
    vbox->addWidget(SB2);
    setCentralWidget(central);

    buildMenus();
    wireCommands();

    // Designed size: 8505 twips wide.
    resize(px(8505), px(6500));
    Prompts::setParentWindow(this);
    // File dialogs start beside the page being worked on.
    Prompts::setDocumentFolder([this]() -> QString {
        const frmDocument *doc = ActiveForm();
        if (!doc || doc->isUntitled() || doc->Caption().isEmpty())
            return QString();
        const QFileInfo file(doc->Caption());
        return file.absoluteDir().exists() ? file.absolutePath() : QString();
    });
    DocumentHost::setInstance(this);
}

frmMain::~frmMain()
{
    // Closing the window below activates its documents one after another;
    // nothing may answer that once this window is no longer a frmMain.
    if (m_mdiArea)
        QObject::disconnect(m_mdiArea, &QMdiArea::subWindowActivated, nullptr, nullptr);
    if (DocumentHost::instance() == this)
        DocumentHost::setInstance(nullptr);
    if (Prompts::parentWindow() == this) {
        Prompts::setParentWindow(nullptr);
        Prompts::setDocumentFolder(nullptr);
    }
}

// ---------------------------------------------------------------------------
// Bars

void frmMain::buildBars()
{
    NoWindows = new QToolBar(this);
    NoWindows->setObjectName("NoWindows");
    NoWindows->setFixedHeight(px(330) + 4);
    NoWindows->setMovable(false);

    Picture2 = new QFrame(this);
    Picture2->setObjectName("Picture2");
    Picture2->setFixedHeight(px(735));
    Toolbar1 = new QToolBar(Picture2);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar2 = new QToolBar(Picture2);
    Toolbar2->setObjectName("Toolbar2");
    // Style and Font Size show their captions until a choice is made or the
    // design view reports the selection's own.
    cobFormat = new QComboBox(Picture2);
    cobFormat->setObjectName("cobFormat");
    cobFormat->setPlaceholderText(QStringLiteral("Style"));
    cobSize = new QComboBox(Picture2);
    cobSize->setObjectName("cobSize");
    cobSize->setPlaceholderText(QStringLiteral("Font Size"));
    Font1 = new QComboBox(Picture2);
    Font1->setObjectName("Font1");
    {
        auto *v = new QVBoxLayout(Picture2);
        v->setContentsMargins(2, 0, 2, 0);
        v->setSpacing(0);
        v->addWidget(Toolbar1);
        // From left to right: Style, font, Font Size, the two format buttons.
        auto *row = new QHBoxLayout;
        row->addWidget(cobFormat);
        row->addWidget(Font1);
        row->addWidget(cobSize);
        row->addWidget(Toolbar2);
        row->addStretch();
        v->addLayout(row);
    }
    Picture2->hide();

    Picture3 = new QFrame(this);
    Picture3->setObjectName("Picture3");
    Picture3->setFixedHeight(px(375));
    Picture3->hide();

    Picture1 = new QToolBar(this);
    Picture1->setObjectName("Picture1");
    Picture1->setMovable(false);
    Picture1->hide();

    Picture4 = new QFrame(this);
    Picture4->setObjectName("Picture4");
    Picture4->setFixedWidth(px(315) + 8);
    TabStrip1 = new QTabBar(Picture4);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setShape(QTabBar::RoundedWest);
    // The strip takes the bar's whole height, whatever the tabs would like:
    // the tabs show from the first layout on, and no tab ever makes the main
    // window taller.
    TabStrip1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    {
        auto *v = new QVBoxLayout(Picture4);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(TabStrip1);
    }

    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName("sbStatusBar");
    sbStatusBar->setSizeGripEnabled(false);
    Sta = new QStatusBar(this);
    Sta->setObjectName("Sta");
    Sta->setSizeGripEnabled(false);
    SB2 = new QStatusBar(this);
    SB2->setObjectName("SB2");
    SB2->setSizeGripEnabled(false);
    sbStatusBar->hide();
    Sta->hide();
    SB2->hide();
}

// ---------------------------------------------------------------------------
// Toolbox

void frmMain::buildToolbox()
{
    Toolbox = new QFrame(this);
    Toolbox->setObjectName("Toolbox");
    Toolbox->setFixedWidth(px(m_layout.width));
    Toolbox->installEventFilter(this);

    Shape1 = new QFrame(Toolbox);
    Shape1->setObjectName("Shape1");
    Shape1->setAutoFillBackground(true);
    {
        QPalette pal = Shape1->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        Shape1->setPalette(pal);
    }

    Image3 = new QLabel(Toolbox);
    Image3->setObjectName("Image3");
    Image3->setCursor(Qt::SizeHorCursor);
    Image3->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("New Document"), Toolbox);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);

    Image1 = new QLabel(Toolbox);
    Image1->setObjectName("Image1");
    Image1->setToolTip(QStringLiteral("Other taskwindows"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(px(135), px(135)));
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);

    Image2 = new QLabel(Toolbox);
    Image2->setObjectName("Image2");
    Image2->setToolTip(QStringLiteral("Close Toolbox"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(px(135), px(135)));
    Image2->setScaledContents(true);
    Image2->installEventFilter(this);

    for (const QString &name : ToolboxLayout::layerNames()) {
        auto *layer = new QFrame(Toolbox);
        layer->setObjectName(name);
        layers.insert(name, layer);
    }

    auto title = [&](const QString &layer, const QString &caption, double top = 0, const QString &name = QString()) {
        auto *l = new QLabel(caption, layers[layer]);
        if (!name.isEmpty())
            l->setObjectName(name);
        l->setGeometry(0, px(top), px(1935), px(195));
        return l;
    };
    auto list = [&](const QString &layer, const QString &name) {
        auto *w = new QListWidget(layers[layer]);
        w->setObjectName(name);
        // The toolbox is narrow: an entry wraps onto more lines rather than
        // running past the list's edge.
        w->setItemDelegate(new WrappingItemDelegate(w));
        return w;
    };

    // New Document
    title("NewDocument", QStringLiteral("Open a document"));
    title("NewDocument", QStringLiteral("New"), 2040);
    title("NewDocument", QStringLiteral("Templates"), 3960);
    List1 = list("NewDocument", "List1");
    List2 = list("NewDocument", "List2");
    List3 = list("NewDocument", "List3");

    // Project
    title("Project", QStringLiteral("Documents"));
    listView1 = list("Project", "listView1");

    // Tag list
    title("Taglist", QStringLiteral("Taglist"));
    Filter = new QComboBox(layers["Taglist"]);
    Filter->setObjectName("Filter");
    List4 = list("Taglist", "List4");

    // Clipboard
    title("Board", QStringLiteral("Clipboard Elements"));
    List8 = list("Board", "List8");
    List8->setWordWrap(true);
    List8->setAlternatingRowColors(true);
    Cont = new QFrame(layers["Board"]);
    Cont->setObjectName("Cont");
    const char *buttonCaptions[] = {"Clear List", "Remove Item", "Save/Load Clipboard", "Copy Item",
                                    "Transelate into charcode"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QLabel(QString::fromLatin1(buttonCaptions[i]), i < 4 ? static_cast<QWidget *>(Cont)
                                                                          : layers["Chars"]);
        b->setObjectName("Button1");
        b->setProperty("index", i);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
        b->setAlignment(Qt::AlignCenter);
        b->setCursor(Qt::PointingHandCursor);
        Button1.append(b);
    }

    // Special characters
    title("Chars", QStringLiteral("Special Characters"));
    List7 = list("Chars", "List7");

    // Error checker
    title("ErrorChecker", QStringLiteral("Error Checker"));
    List5 = list("ErrorChecker", "List5");
    Command3 = new QPushButton(QStringLiteral("Check!"), layers["ErrorChecker"]);
    Command3->setObjectName("Command3");
    cmdStopCheck = new QPushButton(QStringLiteral("Stop"), layers["ErrorChecker"]);
    cmdStopCheck->setObjectName("cmdStopCheck");

    // Search
    QFont section(QStringLiteral("Verdana"));
    section.setPointSizeF(8.25);
    for (const auto &[name, caption] : {std::pair{"Label6", "Search Document"}, {"Label9", "Replace"},
                                        {"Label10", "Options"}})
        title("Search", QString::fromLatin1(caption), 0, name)->setFont(section);
    title("Search", QStringLiteral("Search for"), 0, "Label7");
    title("Search", QStringLiteral("Replace with"), 0, "Label8");
    Text1 = new QLineEdit(layers["Search"]);
    Text1->setObjectName("Text1");
    Text1->setToolTip(QStringLiteral("Enter the text you want to search for"));
    Text2 = new QLineEdit(layers["Search"]);
    Text2->setObjectName("Text2");
    Command1 = new QPushButton(QStringLiteral("Find!"), layers["Search"]);
    Command1->setObjectName("Command1");
    Command1->setToolTip(QStringLiteral("Click to search"));
    Command1->setEnabled(false);
    Command4 = new QToolButton(layers["Search"]);
    Command4->setObjectName("Command4");
    Command4->setToolTip(QStringLiteral("Search Results"));
    Command4->setText(QStringLiteral("\u00BB"));
    Command2 = new QPushButton(QStringLiteral("Replace"), layers["Search"]);
    Command2->setObjectName("Command2");
    Command2->setEnabled(false);
    Check1 = new QCheckBox(QStringLiteral("Replace all"), layers["Search"]);
    Check1->setObjectName("Check1");
    Check2 = new QCheckBox(QStringLiteral("Start at the top"), layers["Search"]);
    Check2->setObjectName("Check2");
    Check2->setToolTip(QStringLiteral("Start the search at the top of the document"));
    Check3 = new QCheckBox(QStringLiteral("Live Search"), layers["Search"]);
    Check3->setObjectName("Check3");
    Check3->setToolTip(QStringLiteral("Search the document as you type"));
    Check3->setChecked(true);
    if (QLabel *l6 = layers["Search"]->findChild<QLabel *>("Label6")) {
        l6->setMouseTracking(true);
        l6->installEventFilter(this);
    }

    // Objects
    title("Objects", QStringLiteral("Objects"));
    Objects1 = new QFrame(layers["Objects"]);
    Objects1->setObjectName("Objects1");

    // Active documents
    title("ADocuments", QStringLiteral("Active Documents"));
    List9 = list("ADocuments", "List9");

    for (const ToolboxLayout::Line &l : m_layout.lines()) {
        auto *line = new QFrame(layers[l.layer]);
        line->setObjectName("Line1");
        line->setProperty("index", int(Line1.size()));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        Line1.append(line);
    }

    // The New Document layer is in front at start.
    layers["NewDocument"]->raise();
    for (QFrame *layer : layers)
        if (layer != layers["NewDocument"])
            layer->hide();
    Shape1->lower();
    applyToolboxLayout();
}

void frmMain::applyToolboxLayout()
{
    auto place = [](QWidget *w, const QRectF &r) {
        if (w)
            w->setGeometry(px(r.left()), px(r.top()), qMax(0, px(r.width())), qMax(0, px(r.height())));
    };
    for (const QString &name : m_layout.names()) {
        const QRectF r = m_layout.rect(name);
        QWidget *w = nullptr;
        if (name.startsWith("Button1(")) {
            const int i = name.mid(8, 1).toInt();
            w = Button1.value(i);
        } else if (layers.contains(name)) {
            w = layers[name];
        } else if (QFrame *layer = layers.value(m_layout.containerOf(name))) {
            w = layer->findChild<QWidget *>(name);
        } else {
            w = Toolbox->findChild<QWidget *>(name);
        }
        place(w, r);
    }
    const auto &lines = m_layout.lines();
    for (int i = 0; i < lines.size() && i < Line1.size(); ++i)
        Line1[i]->setGeometry(px(lines[i].x1), px(lines[i].y) - 1, qMax(0, px(lines[i].x2 - lines[i].x1)), 3);
    Toolbox->setFixedWidth(qMax(1, px(m_layout.width)));
}

void frmMain::fitToolboxToCaptions()
{
    // The dialect filter shows its longest name whole with its picture.
    QStyleOptionComboBox combo;
    combo.initFrom(Filter);
    int names = 0;
    for (int i = 0; i < Filter->count(); ++i)
        names = qMax(names, Filter->fontMetrics().horizontalAdvance(Filter->itemText(i)));
    const QSize content(names + Filter->iconSize().width() + 4, Filter->fontMetrics().height());
    const int filter = style()->sizeFromContents(QStyle::CT_ComboBox, &combo, content, Filter).width();
    // The filter and the lists stand 300 twips narrower than the toolbox.
    m_layout.minimumWidth = tw(filter) + 300;

    // A caption button is as wide as its caption within its frame; the four
    // of the clipboard layer keep one width, and their panel with them.
    auto captionWidth = [](const QLabel *b) {
        return tw(b->fontMetrics().horizontalAdvance(b->text()) + 2 * b->frameWidth() + 8);
    };
    double clipboardButtons = 0;
    for (int i = 0; i < 4; ++i)
        clipboardButtons = qMax(clipboardButtons, captionWidth(Button1.value(i)));
    for (int i = 0; i < 4; ++i)
        m_layout.setMinimumControlWidth(QStringLiteral("Button1(%1)").arg(i), clipboardButtons);
    m_layout.setMinimumControlWidth(QStringLiteral("Cont"), clipboardButtons);
    const double characterButton = captionWidth(Button1.value(4));
    m_layout.setMinimumControlWidth(QStringLiteral("Button1(4)"), characterButton);
    m_layout.minimumWidth = qMax(m_layout.minimumWidth, qMax(clipboardButtons, characterButton) + 300);
}

void frmMain::MDIForm_Resize()
{
    if (isMinimized())
        return;
    fitToolboxToCaptions();
    m_layout.height = tw(Toolbox->height());
    m_layout.tabBarHeight = tw(Picture4->height());
    m_layout.resize(tw(frameGeometry().width()), false);
    applyToolboxLayout();
    Timer2->setInterval(15);
}

void frmMain::Timer2_Timer()
{
    MDIForm_Resize();
    Timer2->setInterval(0);
    setPressedLook(Image1, false);
}

void frmMain::setToolboxWidth(double twips)
{
    m_layout.width = twips;
    Toolbox->setFixedWidth(qMax(1, px(twips)));
}

void frmMain::Image3_DblClick()
{
    setToolboxWidth(2432);
    MDIForm_Resize();
}

void frmMain::gripMoved(double xTwips)
{
    if (!DragToolbox)
        return;
    const double before = m_layout.width;
    const double mainWidth = tw(frameGeometry().width());
    const double w = before - xTwips;
    m_layout.gripDrag(xTwips, mainWidth);
    setToolboxWidth(m_layout.width);
    if (w >= 1680 && !(mainWidth / 2 < w))
        pump();
    MDIForm_Resize();
}

void frmMain::setPressedLook(QLabel *image, bool pressed)
{
    image->setFrameShape(pressed ? QFrame::Box : QFrame::NoFrame);
}

void frmMain::Image1_MouseDown()
{
    setPressedLook(Image1, true);
    if (isMinimized())
        return;
    QPoint at = Image1->geometry().bottomLeft() + QPoint(0, 1);
    if (isMaximized())
        at = Image1->geometry().bottomRight() + QPoint(1, 1);
    if (QMenu *m = menu("mnuToolbox"))
        m->popup(Toolbox->mapToGlobal(at));
}

void frmMain::Image2_Click()
{
    hideToolbox();
    if (QAction *a = menuItem("mnuToolboxs"))
        a->setChecked(false);
}

void frmMain::hideToolbox()
{
    // The keyboard goes back to the document the person works in.
    QWidget *page = nullptr;
    if (frmDocument *doc = ActiveForm())
        page = doc->rtfText->isVisible() ? static_cast<QWidget *>(doc->rtfText) : doc;
    passKeyboard(Toolbox, page ? page : m_mdiArea);
    Toolbox->hide();
}

void frmMain::passKeyboard(QWidget *leaving, QWidget *to)
{
    // Hidden while it holds the keyboard, a control hands it down the focus
    // chain, where the first document's editor comes next; taking it, that
    // document would become the active one.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != leaving && !leaving->isAncestorOf(focus)))
        return;
    for (QWidget *w = to->nextInFocusChain(); w != to; w = w->nextInFocusChain()) {
        if (to->isAncestorOf(w) && w->isVisibleTo(to) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    to->setFocus(Qt::OtherFocusReason);
}

void frmMain::bringLayerToFront(const QString &layer, const QString &titleText)
{
    QFrame *front = layers.value(layer);
    if (!front)
        return;
    front->show();
    front->raise();
    // The layer brought forward takes the keyboard from the one it covers.
    for (QFrame *l : layers)
        if (l != front)
            passKeyboard(l, front);
    for (QFrame *l : layers)
        if (l != front)
            l->hide();
    Label1->setText(titleText);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    auto *me = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick)
        ? static_cast<QMouseEvent *>(event)
        : nullptr;
    if (watched == Image3 && me) {
        switch (type) {
        case QEvent::MouseButtonPress: DragToolbox = true; return true;
        case QEvent::MouseButtonRelease: DragToolbox = false; return true;
        case QEvent::MouseMove: gripMoved(tw(qRound(me->position().x()))); return true;
        case QEvent::MouseButtonDblClick: Image3_DblClick(); return true;
        default: break;
        }
    }
    if (watched == Image1 && me) {
        if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            Image1_MouseDown();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            setPressedLook(Image1, false);
            return true;
        }
    }
    if (watched == Image2 && me && me->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
            setPressedLook(Image2, true);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            setPressedLook(Image2, false);
            if (Image2->rect().contains(me->position().toPoint()))
                Image2_Click();
            return true;
        }
    }
    if (type == QEvent::MouseMove && (watched == Label1 || watched->objectName() == QLatin1String("Label6")))
        setPressedLook(Image1, false);
    if (watched == Toolbox && type == QEvent::Resize) {
        // The panel's height follows the window; lay its inside out again.
        if (!Timer2->isActive())
            Timer2->setInterval(15);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Menus and dispatch

void frmMain::buildMenus()
{
    for (const MenuEntry &e : MenuTable()) {
        const bool isMenu = MenuHasItems(e.name);
        if (isMenu) {
            QMenu *m = nullptr;
            if (e.parent.isEmpty()) {
                m = (e.flags & MenuEntry::Popup) ? new QMenu(e.caption, this) : menuBar()->addMenu(e.caption);
            } else {
                m = m_menus.value(e.parent)->addMenu(e.caption);
            }
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            m_menus.insert(e.name, m);
            continue;
        }
        QMenu *parentMenu = m_menus.value(e.parent);
        if (!parentMenu)
            continue;
        QAction *a = nullptr;
        if (e.flags & MenuEntry::Separator) {
            a = parentMenu->addSeparator();
        } else {
            a = parentMenu->addAction(e.caption);
            if (!e.shortcut.isEmpty()) {
                a->setShortcut(QKeySequence(e.shortcut));
                addAction(a); // the shortcut works while the menu is closed
            }
            a->setCheckable(e.flags & MenuEntry::Checkable);
            a->setChecked(e.flags & MenuEntry::Checked);
            a->setEnabled(false); // until a command is bound
            connect(a, &QAction::triggered, this, [this, a] { runMenuItem(a); });
        }
        if (!e.name.isEmpty()) {
            a->setObjectName(e.name);
            m_items.insert(itemKey(e.name, e.index), a);
        }
        if (e.index >= 0)
            a->setProperty("index", e.index);
        if (e.flags & MenuEntry::Hidden)
            a->setVisible(false);
        a->setProperty("startsDisabled", bool(e.flags & MenuEntry::Disabled));
    }
    // A submenu with nothing to choose is greyed like an item: its state is
    // looked at whenever the menu holding it opens.
    for (QMenu *m : std::as_const(m_menus))
        connect(m, &QMenu::aboutToShow, this, [this, m] { refreshSubmenuStates(m); });
}

namespace {
const char *const kEmptySubmenu = "emptySubmenu";

bool offersSomething(const QMenu *menu)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        if (QMenu *sub = a->menu()) {
            // A submenu turned off on purpose offers nothing; one greyed only
            // for being empty is judged by what it holds now.
            if (!a->isEnabled() && !a->property(kEmptySubmenu).toBool())
                continue;
            if (offersSomething(sub))
                return true;
        } else if (a->isEnabled()) {
            return true;
        }
    }
    return false;
}
} // namespace

void frmMain::refreshSubmenuStates(QMenu *menu)
{
    for (QAction *a : menu->actions()) {
        QMenu *sub = a->menu();
        if (!sub)
            continue;
        const bool greyedForEmpty = a->property(kEmptySubmenu).toBool();
        if (!a->isEnabled() && !greyedForEmpty)
            continue;
        const bool offers = offersSomething(sub);
        a->setEnabled(offers);
        a->setProperty(kEmptySubmenu, !offers);
    }
}

QMenu *frmMain::menu(const QString &name) const
{
    return m_menus.value(name);
}

QAction *frmMain::menuItem(const QString &name, int index) const
{
    if (QAction *a = m_items.value(itemKey(name, index)))
        return a;
    if (index < 0)
        if (QMenu *m = m_menus.value(name))
            return m->menuAction();
    return nullptr;
}

void frmMain::setCommand(const QString &item, std::function<void()> command, int index)
{
    m_commands.insert(itemKey(item, index), std::move(command));
    if (QAction *a = menuItem(item, index))
        a->setEnabled(!a->property("startsDisabled").toBool());
}

bool frmMain::hasCommand(const QString &item, int index) const
{
    return m_commands.contains(itemKey(item, index));
}

void frmMain::setItemEnabled(const QString &item, bool enabled, int index)
{
    if (QAction *a = menuItem(item, index)) {
        const bool isMenu = m_menus.contains(item) && index < 0;
        a->setEnabled(enabled && (isMenu || hasCommand(item, index)));
        a->setProperty("emptySubmenu", QVariant());
    }
}

QAction *frmMain::addMenuArrayItem(const QString &name, int index, const QString &caption)
{
    if (QAction *existing = menuItem(name, index)) {
        existing->setText(caption);
        return existing;
    }
    QAction *first = menuItem(name, 0);
    QMenu *parentMenu = nullptr;
    for (const MenuEntry &e : MenuTable())
        if (e.name == name)
            parentMenu = m_menus.value(e.parent);
    if (name == QLatin1String("mnuFontName"))
        parentMenu = m_menus.value("mnuFont");
    if (!parentMenu)
        return nullptr;
    auto *a = new QAction(caption, parentMenu);
    // Keep the array together: after its last member, or at the menu's end.
    QAction *before = nullptr;
    if (first) {
        const QList<QAction *> acts = parentMenu->actions();
        int pos = acts.indexOf(first);
        while (pos + 1 < acts.size() && acts[pos + 1]->objectName() == name)
            ++pos;
        before = acts.value(pos + 1);
    }
    parentMenu->insertAction(before, a);
    a->setObjectName(name);
    a->setProperty("index", index);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, a] { runMenuItem(a); });
    m_items.insert(itemKey(name, index), a);
    // A member of an array shares the array's command.
    if (hasCommand(name, 0) || hasCommand(name))
        a->setEnabled(true);
    return a;
}

namespace {

// False when a menu holding the item is switched off. Its shortcut still
// reaches the item, which then does nothing, as it could not be chosen from
// the menu either.
bool menuReachable(const QAction *action)
{
    for (QObject *holder : action->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(holder))
            return m->menuAction()->isEnabled() && menuReachable(m->menuAction());
    return true;
}

} // namespace

void frmMain::runMenuItem(QAction *action)
{
    // The commands set check marks themselves, so undo Qt's own toggle first.
    if (action->isCheckable())
        action->setChecked(!action->isChecked());
    if (!menuReachable(action))
        return;
    const QString name = action->objectName();
    const int index = action->property("index").isValid() ? action->property("index").toInt() : -1;
    auto it = m_commands.find(itemKey(name, index));
    if (it == m_commands.end())
        it = m_commands.find(name); // shared by the whole array
    if (it != m_commands.end() && *it)
        (*it)();
}

void frmMain::registerWindow(const QString &name, WindowFactory factory)
{
    WindowRegistry::instance().replace(name, [factory = std::move(factory)](MainWindow *main) -> QWidget * {
        return factory ? factory(dynamic_cast<frmMain *>(main)) : nullptr;
    });
}

QStringList frmMain::registeredWindows()
{
    return WindowRegistry::instance().names();
}

QWidget *frmMain::window(const QString &name)
{
    if (QWidget *w = m_windows.value(name))
        return w;
    if (!windowBuilt(name))
        return nullptr;
    QWidget *w = WindowRegistry::instance().create(name, this);
    if (w) {
        if (w->objectName().isEmpty())
            w->setObjectName(name);
        m_windows.insert(name, w);
    }
    return w;
}

QWidget *frmMain::loadedWindow(const QString &name) const
{
    return m_windows.value(name);
}

void frmMain::unloadWindow(const QString &name)
{
    QPointer<QWidget> w = m_windows.take(name);
    if (w) {
        w->close();
        w->deleteLater();
    }
}

void frmMain::showWindow(const QString &name, bool modal)
{
    QWidget *w = window(name);
    if (!w)
        return;
    if (!modal) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    if (auto *dlg = qobject_cast<QDialog *>(w)) {
        dlg->exec();
        return;
    }
    // A modal window that is not a dialog: wait here until it closes.
    QPointer<QWidget> guard = w;
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    w->installEventFilter(this);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    auto *poll = new QTimer(&loop);
    QObject::connect(poll, &QTimer::timeout, &loop, [&] {
        if (!guard || !guard->isVisible())
            loop.quit();
    });
    poll->start(50);
    loop.exec();
    if (guard)
        guard->removeEventFilter(this);
}

void frmMain::Inet1_StateChanged(int State)
{
    QWidget *openUrl = loadedWindow(QStringLiteral("OpenUrl"));
    auto *list = openUrl ? openUrl->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
    const QString text = TransferStateText(State);
    if (list && !text.isEmpty())
        list->insertItem(0, text);
}

void frmMain::wireCommands()
{
    for (const DispatchItem &d : DispatchTable()) {
        const QString window = QString::fromLatin1(d.window);
        const bool modal = d.modal;
        if (!windowBuilt(window))
            continue;
        setCommand(QString::fromLatin1(d.item), [this, window, modal] { showWindow(window, modal); });
    }

    setCommand("mnuFileExit", [this] { close(); });
    setCommand("mnuToolboxs", [this] { mnuToolboxs_Click(); });
    setCommand("mnuViewToolbar", [this] {
        QAction *a = menuItem("mnuViewToolbar");
        a->setChecked(!a->isChecked());
        showToolbars();
    });
    setCommand("mnuViewStatusBar", [this] {
        QAction *a = menuItem("mnuViewStatusBar");
        a->setChecked(!a->isChecked());
        sbStatusBar->setVisible(a->isChecked());
    });
    setCommand("mnuTabs", [this] {
        QAction *a = menuItem("mnuTabs");
        a->setChecked(!a->isChecked());
        Picture4->setVisible(a->isChecked());
        SaveSetting("Settings", "Tabs", a->isChecked() ? "1" : "0");
    });
    for (const LayerItem &li : kLayerItems) {
        const QString layer = QString::fromLatin1(li.layer);
        const QString titleText = QString::fromLatin1(li.title);
        setCommand(QString::fromLatin1(li.item), [this, layer, titleText] {
            bringLayerToFront(layer, titleText);
            if (layer != QLatin1String("Objects"))
                setPressedLook(Image1, false);
        });
    }

    wireDocumentCommands();
    wireHelpCommands();
    wireChromeCommands();
    wireEditCommands();
    wireInsertCommands();
    wireSearchCommands();
    wireTagListCommands();
    wireToolboxInsertCommands();
    setCommand("mnuEditTag", [this] { mnuEditTag_Click(); });
    wireMacroCommands();
    // What the feature folders wire into the window themselves (the Error
    // Checker layer, Tools > FTP, ...).
    CommandRegistry::instance().wire(*this);
    // The toolbar buttons follow the commands every part has bound.
    refreshToolbarStates();
}

void frmMain::mnuToolboxs_Click()
{
    QAction *a = menuItem("mnuToolboxs");
    a->setChecked(!a->isChecked());
    if (a->isChecked())
        Toolbox->show();
    else
        hideToolbox();
}

// ---------------------------------------------------------------------------
// Activation and closing

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void frmMain::MDIForm_Activate()
{
    Timer3->setInterval(4);
    HideFloatingWindows();
    MDIForm_Resize();
}

void frmMain::HideFloatingWindows()
{
    if (QWidget *picker = loadedWindow("frmColorPicker"))
        picker->hide();
    unloadWindow("frmTable");
    unloadWindow("frmEncoding");
    if (QWidget *results = loadedWindow("frmSearchResults"))
        if (auto *label = results->findChild<QLabel *>("Label2"))
            if (label->text().trimmed().toInt() == 1)
                results->hide();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Every document window is asked, then the script editor about its
    // changed script; any one of them may cancel. A window that agreed stays
    // where it is: the program ends right after the last one, and its end
    // takes every window from the screen at once, where taking each from it
    // would hide its many widgets one by one and show the next. Should a
    // later one cancel, everything stays as it was: those that agreed stay
    // open, a page the person said No to still holds its change.
    QList<frmDocument *> agreed;
    QList<QMdiSubWindow *> others;
    const auto cancel = [&] {
        for (frmDocument *doc : std::as_const(agreed))
            doc->closeGivenUp();
        event->ignore();
    };
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        auto *doc = qobject_cast<frmDocument *>(sub->widget());
        if (!doc) {
            others << sub;
            continue;
        }
        if (!doc->agreesToClose()) {
            // A document whose design view was being read keeps its close
            // for after the read: the program's close with it, which finds
            // those that agreed still agreeing.
            if (doc->closeKept()) {
                doc->keepCloseOf(this);
                event->ignore();
                return;
            }
            return cancel();
        }
        agreed << doc;
    }
    if (QWidget *script = loadedWindow(QStringLiteral("TidyScript")); script && !script->close())
        return cancel();
    for (QMdiSubWindow *sub : std::as_const(others))
        if (!sub->close())
            return cancel();
    // Every document agreed: the program ends.
    for (frmDocument *doc : std::as_const(agreed))
        doc->endsWithTheProgram();
    frmEnd *end = MDIForm_Unload();
    // The closing window's first tick, a millisecond away, ends the program;
    // the main window waits for it as it stands, and goes from the screen
    // with the program, every widget of it at once. Where the tick only
    // leaves the loops (a test's windows) it closes now as a window does.
    QEventLoop untilTheTick;
    connect(end, &QObject::destroyed, &untilTheTick, &QEventLoop::quit);
    untilTheTick.exec();
    event->accept();
}

frmEnd *frmMain::MDIForm_Unload()
{
    m_unloaded = true;
    auto *end = new frmEnd;
    end->show();
    if (!isMinimized()) {
        // The window as it stands, maximized or not: the next start lays the
        // toolbox out in this width before the window state is applied.
        // Only what changed is written: a quit that moved nothing leaves the
        // settings file as it is and waits on no disk.
        const auto keep = [](const char *key, const QString &value) {
            if (GetSetting("Settings", key, QString()) != value)
                SaveSetting("Settings", key, value);
        };
        const QRect g = geometry();
        keep("MainLeft", QString::number(tw(g.left())));
        keep("MainTop", QString::number(tw(g.top())));
        keep("MainWidth", QString::number(tw(g.width())));
        keep("MainHeight", QString::number(tw(g.height())));
        keep("Windowstate", isMaximized() ? QStringLiteral("2") : QStringLiteral("0"));
        keep("ToolBoxView", menuItem("mnuToolboxs")->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        keep("ToolBoxWidth", QString::number(m_layout.width));
        keep("LiveSearch", Check3->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        SettingsStore::sync();
    }
    end->Timer1->setInterval(1);
    return end;
}

void frmMain::showAsStored()
{
    if (m_storedState & Qt::WindowMaximized)
        showMaximized();
    else if (m_storedState & Qt::WindowMinimized)
        showMinimized();
    else
        showNormal();
    // A document captioned while the window was still hidden leaves the title
    // naming the caption it had when it was maximized; let it follow now.
    if (QMdiSubWindow *sub = m_mdiArea->activeSubWindow(); sub && sub->isMaximized()) {
        const QString caption = sub->windowTitle();
        sub->setWindowTitle(caption + QLatin1Char(' '));
        sub->setWindowTitle(caption);
    }
}
