#include "document/frmdocument.h"

#include "document/documenthost.h"
#include "document/documentglobals.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/documentsaver.h"
#include "document/browsercopy.h"
#include "document/documentpaths.h"
#include "document/insertroutines.h"
#include "document/interruptedsaveoffer.h"
#include "document/localhost.h"
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/panelayout.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/afterreturn.h"
#include "platform/atomicfile.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "platform/units.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineView>
#include <utility>

bool PreviewDirty = false;

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }
double tw(int pixels) { return Units::pixelsToTwips(pixels); }

// A setting read as a whole number; fallback when it is none.
int settingNumber(const QString &section, const QString &key, int defaultValue)
{
    bool ok = false;
    const double v = GetSetting(section, key, defaultValue).trimmed().toDouble(&ok);
    return ok ? int(v) : defaultValue;
}

// Moves a control to a rect in twips; a size the control cannot take leaves it where it was.
void place(QWidget *w, const QRectF &r)
{
    if (!w || r.isNull())
        return;
    const int width = px(r.width());
    const int height = px(r.height());
    if (width <= 0 || height <= 0)
        return;
    w->setGeometry(px(r.left()), px(r.top()), width, height);
}

const char *const kToolbarTips[] = {"Split Mode", "HTML Source Mode", "Preview Mode", "Design Mode"};

const QString kGeneratorTag = QStringLiteral("<META content=\"MSHTML");
const QString kGeneratorLine =
    QStringLiteral("<META NAME=\"GENERATOR\" Content=\"Microsoft DHTML Editing Control\">");

// Fills that must not mark the document modified.
class QuietScope
{
public:
    explicit QuietScope(int &counter) : m_counter(counter) { ++m_counter; }
    ~QuietScope() { --m_counter; }

private:
    int &m_counter;
};

} // namespace

frmDocument::frmDocument(QWidget *parent)
    : QWidget(parent)
    , rtfText(new CodeHighlight(this))
    , Status(new StateLabel("Status", QString(), this))
    , Modyfied(new StateLabel("Modyfied", QString(), this))
    , Banen(new StateLabel("Banen", QString(), this))
    , Des(new StateLabel("Des", QString(), this))
    , Load(new StateLabel("Load", QStringLiteral("1"), this))
    , lblAddress(new StateLabel("lblAddress", QString(), this))
    , SplitHV(new StateLabel("SplitHV", QStringLiteral("0"), this))
    , Design(new DesignView(this))
    , WebBrowser1(new PreviewBrowser(this))
    , Refresher(new IntervalTimer(this, "Refresher"))
    , AutoSave(new IntervalTimer(this, "AutoSave"))
    , Toolbar1(new QToolBar(this))
    , SplitH(new QFrame(this))
    , SplitV(new QFrame(this))
{
    setObjectName("frmDocument");
    // The preview's own host: the page this document serves is its own text,
    // whatever other document stands at the same path.
    m_pageHost = PageAddress::NewHost(QString::fromLatin1(PageAddress::PreviewHost));
    rtfText->setObjectName("rtfText");
    // The document, not its editor, decides what a save writes and asks.
    m_saver = std::make_shared<DocumentSaver>();
    rtfText->setSaver(m_saver);
    // The editor's stored look: Courier New 9.75 pt.
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(9.75);
    rtfText->SetFont(f);

    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < 4; ++i) {
        QAction *a = Toolbar1->addAction(QString::fromLatin1(kToolbarTips[i]).section(' ', 0, 0));
        a->setToolTip(QString::fromLatin1(kToolbarTips[i]));
        a->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        a->setProperty("index", i + 1);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] {
            // The pressed button follows the view mode, not Qt's own toggle.
            updateToolbarButtons(viewMode());
            Toolbar1_ButtonClick(i + 1);
        });
    }

    for (QFrame *bar : {SplitH, SplitV}) {
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        bar->setPalette(pal);
        bar->installEventFilter(this);
    }
    SplitH->setObjectName("SplitH");
    SplitH->setCursor(Qt::SizeVerCursor);
    SplitV->setObjectName("SplitV");
    SplitV->setCursor(Qt::SizeHorCursor);
    SplitH->hide();
    SplitV->hide();
    Design->hide();
    WebBrowser1->hide();
    // The preview makes its web view once the person can see it.
    WebBrowser1->setShown(false);

    connect(Status, &StateLabel::Change, this, &frmDocument::Status_Change);
    connect(Modyfied, &StateLabel::Change, this, &frmDocument::Modyfied_Change);
    connect(lblAddress, &StateLabel::Change, this, &frmDocument::lblAddress_Change);
    connect(SplitHV, &StateLabel::Change, this, &frmDocument::Form_Resize);

    // Every change of the text after it was created, loaded or saved marks
    // the document modified; colouring never raises Change.
    connect(rtfText, &CodeHighlight::Change, this, [this] {
        if (m_quiet == 0)
            Modyfied->setText(QStringLiteral("1"));
        // Any change is news to the preview: a key, a loaded or filled text,
        // and a command that writes the whole text alike.
        KeyDone = true;
        ++m_textVersion;
        rtfText_Change();
    });
    connect(rtfText, &CodeHighlight::KeyDone, this, [this] { KeyDone = true; });
    // A file shown before all of it was in: the preview takes the whole text.
    connect(rtfText, &CodeHighlight::LoadFinished, this, [this] {
        if (viewMode() == ViewMode::Split && !m_pageAddress.isEmpty()) {
            KeyDone = true;
            PreviewDirty = true;
            Refresher->setInterval(1);
        }
    });
    connect(rtfText, &CodeHighlight::RemoveLists, this, &frmDocument::RemoveLists);
    connect(rtfText, &CodeHighlight::Notice, this, [](const QString &text) {
        if (DocumentHost *host = DocumentHost::instance())
            host->showNotice(text);
    });

    connect(Refresher, &QTimer::timeout, this, &frmDocument::Refresher_Timer);
    connect(AutoSave, &QTimer::timeout, this, &frmDocument::AutoSave_Timer);

    // An edit in the design view is a change of the document too.
    connect(Design, &DesignView::Changed, this, [this] { Modyfied->setText(QStringLiteral("1")); });
    // Not from inside the read's caller (a save may ask for a name next):
    // once it has returned.
    connect(Design, &DesignView::ReadDone, this, [this] {
        if (m_keptClose)
            AfterReturn::run(this, [this] { carryOutKeptClose(); });
    });
    connect(Design, &DesignView::DisplayChanged, this, &frmDocument::Design_DisplayChanged);
    connect(Design, &DesignView::onmousemove, this, &frmDocument::DynaLink);
    auto showTitle = [this] {
        if (DocumentHost *host = DocumentHost::instance())
            host->showDesignTitle(Design->DocumentTitle());
    };
    connect(Design, &DesignView::onmouseover, this, showTitle);
    connect(Design, &DesignView::onkeypress, this, showTitle);
    // The page loads after the switch to the design view has asked for its
    // title: show it once it is there.
    connect(Design, &DesignView::Loaded, this, [this, showTitle] {
        if (viewMode() == ViewMode::Design && isActiveDocument())
            showTitle();
    });
    connect(Design, &DesignView::GotFocus, this, [] {
        if (DocumentHost *host = DocumentHost::instance())
            host->designFocused();
    });
    connect(Design, &DesignView::ShowContextMenu, this, [](int, int) {
        if (DocumentHost *host = DocumentHost::instance())
            host->popupMenu(QStringLiteral("mnuEdit"), QCursor::pos());
    });

    // In split view the keyboard stays with this window's own source. Never
    // another window's: while the active document changes, the focus handed
    // to the other one would activate it again, and so on without end.
    connect(WebBrowser1, &PreviewBrowser::GotFocus, this, [this] {
        if (rtfText->isVisible())
            rtfText->SetFocus();
    });
    // A refresh that waited for the last one goes once that page's own text
    // is read and laid out, or the page got stuck, unless an edit since has
    // armed the timer again: then it keeps its delay after that edit.
    auto refreshAfterLoad = [this] {
        if (m_refreshWaits && !Refresher->isActive())
            Refresher_Timer();
    };
    connect(WebBrowser1, &PreviewBrowser::pageRead, this, refreshAfterLoad);
    // A page that stopped answering is loaded anew only for an edit made
    // since it was asked for: the same text would only be read again from
    // the start (a renderer busy with a large page answers again once it is
    // through), and Reload is there for the person who wants it.
    connect(WebBrowser1, &PreviewBrowser::stoppedAnswering, this, refreshAfterLoad);
    // Starting the renderer shared the memory of the editors' texts with it
    // until written: they are written now, between keys, not by the first
    // key after the page came in. So again once the page is in, should its
    // load have started another process.
    auto ownTextPages = [this] {
        QTimer::singleShot(0, this, [] { CodeHighlight::OwnTextPagesOfAll(); });
    };
    connect(WebBrowser1, &PreviewBrowser::rendererStarted, this, ownTextPages);
    connect(WebBrowser1, &PreviewBrowser::loadFinished, this, ownTextPages);
    connect(WebBrowser1, &PreviewBrowser::NavigateComplete2, this, [this](const QString &) {
        if (DocumentHost *host = DocumentHost::instance())
            host->setAddressText(lblAddress->text());
    });
    connect(WebBrowser1, &PreviewBrowser::StatusTextChange, this, [](const QString &text) {
        if (DocumentHost *host = DocumentHost::instance())
            host->showPreviewStatus(text);
    });
    // What the page's script says goes to the status bar the person sees.
    connect(WebBrowser1, &PreviewBrowser::ScriptMessage, this, &frmDocument::tellAboutPage);
    // So does what the preview gave up waiting for.
    connect(WebBrowser1, &PreviewBrowser::GaveUpWaiting, this, &frmDocument::tellAboutPage);

    resize(px(6000), px(4500));
    Form_Load();
}

frmDocument::~frmDocument() = default;

void frmDocument::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // A name the page has not been read from nor written to yet: what stands
    // there now is what the person gave the page, and its first save goes by it.
    if (isUntitled() || caption.isEmpty() || m_diskStamp.isFor(caption))
        m_givenName.reset();
    else if (!m_givenName || m_givenName->path() != QFileInfo(caption).absoluteFilePath())
        m_givenName = ChosenName::at(caption);
    // Saved under a name the person chose, the page is theirs: it loads what
    // it names as any of their pages does.
    if (!isUntitled())
        m_fromWeb = false;
    // A file opened into the new window is named after its activation: the
    // project folder must follow the name, or links resolve in the temp folder.
    if (isActiveDocument())
        syncProjectFolder();
    // The page stands at the document's own path from the moment it has one,
    // so the preview finds its images and style sheets beside it.
    if (!publishPage())
        return;
    if (viewMode() == ViewMode::Split && !rtfText->Loading()) {
        KeyDone = true;
        PreviewDirty = true;
        Refresher->setInterval(1);
    }
}

bool frmDocument::publishPage()
{
    const QString caption = Caption();
    // A file name without a "." has no page: its preview stays blank.
    const QUrl address = !DocumentPaths::HasExtension(caption)
        ? QUrl()
        : PageAddress::Address(caption, m_pageHost);
    if (address == m_pageAddress)
        return false;
    if (m_pageId)
        PageScheme::Withdraw(std::exchange(m_pageId, 0));
    const QUrl before = std::exchange(m_pageAddress, address);
    m_pageId = PublishPageAt(m_pageHost);
    // A preview that stood at the page's old address follows the page (a
    // saved untitled page, Save As): the old address now reads a file that
    // may not be there. A hidden preview loads it once it is shown.
    if (!before.isEmpty() && !address.isEmpty()
        && WebBrowser1->LocationURL() == before.toString(QUrl::FullyEncoded)) {
        m_shownVersion = m_textVersion;
        WebBrowser1->Navigate2(address.toString(QUrl::FullyEncoded));
    }
    return !address.isEmpty();
}

void frmDocument::setFromWeb(bool fromWeb)
{
    if (fromWeb == m_fromWeb)
        return;
    m_fromWeb = fromWeb;
    m_toldFromWeb = false;
    // Served anew with its new reach, which every request of its views
    // meets from now on.
    m_pageAddress = QUrl();
    publishPage();
    // The page is still on its way into the empty document made for it:
    // the preview has nothing to show before its text, and loads that once.
    if (fromWeb && rtfText->TextLength() == 0) {
        Refresher->setInterval(0);
        KeyDone = false;
    }
}

int frmDocument::PublishPageAt(const QString &host)
{
    if (m_pageAddress.isEmpty())
        return 0;
    QPointer<frmDocument> self = this;
    return PageScheme::Publish(host, Caption(), [self] { return self ? self->PageText() : QString(); }, pageReach());
}

PageScheme::Reach frmDocument::pageReach()
{
    PageScheme::Reach reach;
    reach.fromWeb = m_fromWeb;
    if (m_fromWeb) {
        QPointer<frmDocument> self = this;
        reach.refused = [self] {
            if (self && self->m_fromWeb && !self->m_toldFromWeb)
                self->m_toldFromWeb = self->tellAboutPage(
                    QStringLiteral("This page came from the web, so pictures and other files on this computer do not show in it."));
        };
    }
    return reach;
}

bool frmDocument::tellAboutPage(const QString &text)
{
    DocumentHost *host = DocumentHost::instance();
    if (!host || !isActiveDocument())
        return false;
    if (viewMode() == ViewMode::Preview)
        host->showPreviewStatus(text);
    else
        host->showNotice(text);
    return true;
}

QString frmDocument::PageText() const
{
    // In the design view the page is what the design view holds.
    if (viewMode() == ViewMode::Design && Des->text() == QLatin1String("1"))
        return Design->DocumentHTML();
    return rtfText->Text();
}

void frmDocument::syncProjectFolder()
{
    // The project list follows the document's folder.
    const QString caption = Caption();
    const qsizetype slash = caption.left(qMax<qsizetype>(0, caption.size() - 1)).lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        if (DocumentHost *host = DocumentHost::instance())
            host->setProjectFolder(caption.left(slash));
}

bool frmDocument::isActiveDocument() const
{
    DocumentHost *host = DocumentHost::instance();
    return host && host->activeDocument() == this;
}

bool frmDocument::isUntitled() const
{
    return DocumentPaths::IsUntitled(Caption(), TempDirectory);
}

bool frmDocument::isModified() const
{
    return Modyfied->text() == QLatin1String("1");
}

// ---------------------------------------------------------------------------
// Load, activation, closing

void frmDocument::Form_Load()
{
    Form_Resize();
    // The first switch runs with Status still empty: the main window's bars
    // get the source look and Load drops to "0".
    Status_Change();
    // The switch stores the source and the split view alone. Any other stored
    // mode (a hand-edited file) starts in the default view: never in none at
    // all, and never in the design view, which would show its page before
    // the file's text is read in, so that a save wrote what was typed there
    // over the whole page.
    const ViewMode stored = ViewModeFromText(GetSetting("Settings", "Mode", "Split"));
    Status->setText(ViewModeText(stored == ViewMode::Html ? ViewMode::Html : ViewMode::Split));
    applyWordWrap();
}

void frmDocument::applyWordWrap()
{
    rtfText->setMargin(settingNumber("Editor", "WordWrap", 0) == 0 ? 250000 : 0);
}

void frmDocument::Form_Activate()
{
    Modyfied_Change();
    if (raiseListsHook)
        raiseListsHook();
    DocumentHost *host = DocumentHost::instance();
    if (!host)
        return;

    syncProjectFolder();
    host->setAddressText(lblAddress->text());

    rtfText->CharCode(GetSetting("Editor", "Encoding", "windows-1250"));
    // The document tabs and the Active Documents list are rebuilt by the main
    // window's own watch on activation.
    applyWordWrap();
    applyModeToMainWindow(viewMode());

    // The design toolbar's borders and details buttons show this document's choice.
    host->showDesignToggles(Design->ShowBorders(), Design->ShowDetails());

    AutoSave->setInterval(settingNumber("Auto", "Save", 0) == 1 ? 60000 : 0);
}

bool frmDocument::QueryClose()
{
    // Only a design view that holds the document has edits of its own: one
    // that was left gave them to the source then.
    if (Des->text() == QLatin1String("1") && Design->IsDirty()) {
        // Edits in the design view count: bring them into the source first.
        Status->setText(QStringLiteral("HTML"));
        CopyDesignBack();
    } else if (!isModified()) {
        return true;
    }
    // The question names this window and uses its own state, also when the
    // main window closes every document and another one is active.
    const MsgResult answer = MsgBox(QStringLiteral("Do you want save ") + Caption() + QStringLiteral("?"),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, AppTitle(),
                                    MsgDefault::Third);
    if (answer == MsgResult::Cancel)
        return false;
    if (answer == MsgResult::No)
        return true;
    QString target = Caption();
    if (isUntitled()) {
        FileDialogRequest req;
        req.title = QStringLiteral("Save");
        req.filter = QStringLiteral("All Files (*)");
        const std::optional<QString> name = Prompts::instance().saveFile(req);
        // Cancelling the name keeps the window open with its work.
        if (!name || name->isEmpty())
            return false;
        target = *name;
    }
    // A failed save keeps the window open and the document modified.
    if (!SaveTo(target))
        return false;
    // A new name joins the recent files as it does when saved with Save.
    if (target != Caption())
        if (DocumentHost *host = DocumentHost::instance())
            host->documentSavedAs(target);
    return true;
}

QWidget *frmDocument::closingWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

void frmDocument::carryOutKeptClose()
{
    // A read begun meanwhile keeps it until its own end.
    if (Design->isSettling())
        return;
    if (QWidget *window = std::exchange(m_keptClose, nullptr))
        window->close();
}

bool frmDocument::agreesToClose()
{
    if (m_closeAgreed)
        return true;
    // While the design view's text is being read (a save, the close
    // question) the window stays: whatever asks for its close meanwhile
    // (another window, a timer, the program's close) would take it apart
    // under the read. The close is kept and carried out once the read and
    // what ran it are through, its question asked then as always.
    if (Design->isSettling()) {
        if (!m_keptClose)
            m_keptClose = closingWindow();
        return false;
    }
    const bool agreed = QueryClose();
    // A close kept meanwhile is answered by this one: the person said Cancel
    // to it, or the window goes. The program's close still goes on.
    if (!agreed || m_keptClose == closingWindow())
        m_keptClose = nullptr;
    if (!agreed)
        return false;
    // Nothing more is done for the page while the other windows are asked:
    // no refresh, and no automatic save of a page the person said No to.
    m_refreshAtClose = Refresher->isActive() ? Refresher->interval() : 0;
    m_autoSaveAtClose = AutoSave->isActive() ? AutoSave->interval() : 0;
    Refresher->setInterval(0);
    AutoSave->setInterval(0);
    m_closeAgreed = true;
    return true;
}

void frmDocument::closeGivenUp()
{
    if (!std::exchange(m_closeAgreed, false))
        return;
    Refresher->setInterval(m_refreshAtClose);
    AutoSave->setInterval(m_autoSaveAtClose);
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    if (!agreesToClose()) {
        event->ignore();
        return;
    }
    // The page is no longer served; the copy an outside browser was given goes too.
    if (m_pageId)
        PageScheme::Withdraw(std::exchange(m_pageId, 0));
    endsWithTheProgram();
    if (DocumentHost *host = DocumentHost::instance())
        host->documentClosed();
    event->accept();
}

void frmDocument::endsWithTheProgram()
{
    if (!m_browserCopy.isEmpty())
        QFile::remove(std::exchange(m_browserCopy, QString()));
}

void frmDocument::Modyfied_Change()
{
    DocumentHost *host = DocumentHost::instance();
    if (!host)
        return;
    // The status bar shows the active document's state.
    frmDocument *active = host->activeDocument();
    if (active && active != this)
        return;
    host->showModified(isModified());
}

void frmDocument::AutoSave_Timer()
{
    AutoSave->setInterval(settingNumber("Auto", "Save", 0) != 0 ? 60000 : 0);
    if (isUntitled() || Caption().isEmpty())
        return;
    if (!m_diskStamp.isFor(Caption())) {
        writeToGivenName(Caption(), false);
        return;
    }
    // A file another program changed or replaced, or a link put at its
    // place, is left for the person's own save, which asks or says why.
    const DiskLook look = DiskLook::at(m_diskStamp.target);
    if (look.kind == DiskLook::Kind::File && look.now.sameAs(m_diskStamp))
        writeText(Caption(), DocumentSaver::OwnFile{m_diskStamp.target, m_diskStamp.file, look.folder}, true);
}

bool frmDocument::writeText(const QString &path, const std::optional<DocumentSaver::OwnFile> &own, bool ours)
{
    const quint64 version = m_textVersion;
    const bool saved = rtfText->SaveFile(path, own);
    // A save that changed the text (a page's declaration made to name UTF-8)
    // changes the page the design view edits too, or its next edit would
    // bring the old text back.
    if (saved && m_textVersion != version && viewMode() == ViewMode::Design)
        Design->LoadPage(rtfText->Text(), Caption(), pageReach());
    if (saved) {
        // The file written from now on is the one this save left.
        m_diskStamp = m_saver->lastWritten();
        m_diskStamp.path = QFileInfo(path).absoluteFilePath();
        return true;
    }
    // A page written over in place has its old contents back (or what the
    // person was told) at a time of this program's making: still the file
    // as this window left it.
    if (ours && own && own->file == m_diskStamp.file) {
        const DiskLook look = DiskLook::at(own->target);
        if (look.kind == DiskLook::Kind::File && look.now.file == m_diskStamp.file) {
            m_diskStamp.size = look.now.size;
            m_diskStamp.modified = look.now.modified;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Loading, filling, saving

bool frmDocument::LoadDocumentFile(const QString &path, QString *error)
{
    QuietScope quiet(m_quiet);
    // A save of this file that ended half way is told before it is read.
    InterruptedSaveOffer::offerFor(path);
    std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Document, error);
    if (!read)
        return false;
    LoadDocumentBytes(path, std::move(*read));
    return true;
}

void frmDocument::LoadDocumentBytes(const QString &path, FileBytes read)
{
    QuietScope quiet(m_quiet);
    // Only a page is read by the code page it names.
    QString notice;
    const TextFormat format = TextFile::detect(read.bytes, &notice, TextFile::isMarkupFile(path));
    rtfText->LoadBytes(std::move(read.bytes), format, notice);
    // The stamp is of the very file read, whatever comes to its name after.
    m_diskStamp = read.stamp;
    Modyfied->setText(QStringLiteral("0"));
}

void frmDocument::FillText(const QString &text)
{
    QuietScope quiet(m_quiet);
    rtfText->setText(text);
}

bool frmDocument::FillFromFile(const QString &path, QString *error)
{
    QuietScope quiet(m_quiet);
    return rtfText->LoadFile(path, error, ReadBound::Template, LinkAtName::Refuse);
}

bool frmDocument::writeToGivenName(const QString &path, bool asks)
{
    const QString named = QFileInfo(path).absoluteFilePath();
    const ChosenName given = m_givenName && m_givenName->path() == named ? *m_givenName : ChosenName::at(path);
    const ChosenName::Save save = given.plan(asks);
    if (save.step == ChosenName::Save::Step::Refused)
        MsgBox("Can't save '" + path + "'\n\n" + save.refusal, MsgButtons::OkOnly, MsgIcon::Critical);
    if (save.step != ChosenName::Save::Step::Write
        || !writeText(path, DocumentSaver::OwnFile{save.target, save.file, save.folder, save.thing}, false))
        return false;
    if (m_givenName && m_givenName->path() == named)
        m_givenName.reset();
    return true;
}

bool frmDocument::SaveTo(const QString &path)
{
    // A name nothing of the page was read from or written to yet.
    if (!m_diskStamp.isFor(path)) {
        if (!writeToGivenName(path, true))
            return false;
        Modyfied->setText(QStringLiteral("0"));
        return true;
    }
    // The document's own file: only the file it read or last wrote is
    // written. A link put at its place (or at a folder's on the way) is
    // refused, naming where it leads; another program's change, or a file
    // it put there, is asked about.
    const DiskLook look = DiskLook::at(m_diskStamp.target);
    QString refusal = look.refusal(m_diskStamp.target);
    if (look.kind == DiskLook::Kind::Unreachable)
        refusal = look.error;
    if (!refusal.isEmpty()) {
        MsgBox("Can't save '" + path + "'\n\n" + refusal, MsgButtons::OkOnly, MsgIcon::Critical);
        return false;
    }
    const bool theirs = look.kind != DiskLook::Kind::File || !look.now.sameAs(m_diskStamp);
    if (theirs && !DocumentSaver::MayOverwriteChanged(path))
        return false;
    const std::optional<FileIdentity> file =
        look.kind == DiskLook::Kind::File ? std::optional<FileIdentity>(look.now.file) : std::nullopt;
    // Written in the very folder looked at: whatever comes to its path
    // meanwhile is not gone through.
    if (!writeText(path, DocumentSaver::OwnFile{m_diskStamp.target, file, look.folder}, !theirs))
        return false;
    Modyfied->setText(QStringLiteral("0"));
    return true;
}

void frmDocument::removeGeneratorLines()
{
    if (rtfText->Search(kGeneratorTag, 0) >= 0 && rtfText->SelText() == kGeneratorTag) {
        rtfText->setSelStart(rtfText->SelStart() + 2);
        SelectTagAtCaret(rtfText);
        rtfText->setSelText(QString());
    }
    if (rtfText->Search(kGeneratorLine, 0) >= 0)
        rtfText->setSelText(QString());
}

void frmDocument::CopyDesignBack()
{
    if (!Design->IsDirty())
        return;
    rtfText->setText(Design->DocumentHTML());
    Design->markClean();
    removeGeneratorLines();
    rtfText->setSelStart(0);
}

void frmDocument::EditSource(const std::function<void(CodeHighlight *)> &edit)
{
    const bool design = viewMode() == ViewMode::Design;
    // The text as it stands is a step of its own, whatever changed it last
    // (an insertion, typing, the design view): one Undo after the edit lands
    // exactly there. Undo records the edit's own text before it steps back.
    rtfText->AddUndo();
    if (design) {
        CopyDesignBack();
        rtfText->AddUndo();
    }
    edit(rtfText);
    if (design)
        Design->LoadPage(rtfText->Text(), Caption(), pageReach());
}

// ---------------------------------------------------------------------------
// Completion hooks

void frmDocument::RemoveLists()
{
    // The editor calls this when its text scrolls, which happens while the
    // person types elsewhere too (the live search scrolls the source to its
    // hit): the lists close and the keyboard stays where it is.
    if (removeListsHook)
        removeListsHook();
}

void frmDocument::rtfText_KeyDown(int &KeyCode, int Shift)
{
    if (keyDownHook)
        keyDownHook(KeyCode, Shift);
    else if (KeyCode == 27 && removeListsHook)
        removeListsHook();
}

// ---------------------------------------------------------------------------
// View modes

ViewMode frmDocument::viewMode() const
{
    return ViewModeFromText(Status->text());
}

void frmDocument::SetDesignMode()
{
    Status->setText(QStringLiteral("Design"));
}

void frmDocument::SetViewMode(int mode)
{
    switch (mode) {
    case 0: Status->setText(QStringLiteral("Split")); break;
    case 1: Status->setText(QStringLiteral("HTML")); break;
    case 2: Status->setText(QStringLiteral("Preview")); break;
    case 3:
        KeyDone = true;
        Status->setText(QStringLiteral("Design"));
        if (DocumentHost *host = DocumentHost::instance())
            host->showDesignTitle(Design->DocumentTitle());
        break;
    default: break;
    }
}

void frmDocument::updateToolbarButtons(ViewMode mode)
{
    int pressed = 2;
    if (mode == ViewMode::Design)
        pressed = 4;
    else if (mode == ViewMode::Preview)
        pressed = 3;
    else if (mode == ViewMode::Split)
        pressed = 1;
    const QList<QAction *> acts = Toolbar1->actions();
    for (int i = 0; i < acts.size(); ++i)
        acts[i]->setChecked(i + 1 == pressed);
    Toolbar1->update();
}

void frmDocument::applyModeToMainWindow(ViewMode mode)
{
    updateToolbarButtons(mode);
    if (DocumentHost *host = DocumentHost::instance())
        host->showMode(mode);
}

bool frmDocument::previewFromLocalFile() const
{
    // The preview bar's first button, "From Local File"; without a preview bar
    // the preview always shows the local copy.
    DocumentHost *host = DocumentHost::instance();
    return !host || host->previewFromLocalFile();
}

QString frmDocument::addressBoxText() const
{
    DocumentHost *host = DocumentHost::instance();
    return host ? host->addressText() : QString();
}

void frmDocument::navigateToAddressBox(const QString &emptyText)
{
    const QString address = addressBoxText();
    if (!address.trimmed().isEmpty())
        WebBrowser1->Navigate(address);
    else
        WebBrowser1->Navigate2(emptyText);
}

void frmDocument::Status_Change()
{
    const ViewMode mode = viewMode();
    Form_Resize();
    rtfText_Change();
    if (mode == ViewMode::Html || mode == ViewMode::Split)
        SaveSetting("Settings", "Mode", ViewModeText(mode));
    // The Escape handling of the editor's keys closes the lists.
    int escape = 27;
    rtfText_KeyDown(escape, 0);

    if (mode == ViewMode::Preview)
        WebBrowser1->setOffline(false);
    applyModeToMainWindow(mode);
    if (mode == ViewMode::Preview)
        if (DocumentHost *host = DocumentHost::instance())
            host->resetAddress(SettingsStore::GetSetting(LocalHostAppName(), "Settings", "LocalHost", DefaultLocalHost())
                               + DocumentPaths::FileName(Caption()));

    if (Load->text() == QLatin1String("1")) {
        Load->setText(QStringLiteral("0"));
        return;
    }
    const QString des = Des->text();
    if (mode == ViewMode::Design) {
        enterDesign();
    } else if (mode == ViewMode::Preview && des == QLatin1String("1")) {
        leaveDesignForPreview();
    } else if (des == QLatin1String("0") || (des.isEmpty() && mode == ViewMode::Preview)) {
        previewCurrentText();
    } else if (des == QLatin1String("1")) {
        leaveDesignForSource();
    }
}

void frmDocument::enterDesign()
{
    if (rtfText->Text().contains(QLatin1String("<frame"), Qt::CaseInsensitive)) {
        const MsgResult answer = MsgBox(
            QStringLiteral("It seems like your webpage contains frames. The design part of Tarnel does not "
                           "support frames (just floating frame). However, the rest of Tarnel supports frames "
                           "perfectly. Continuing can destroy your webpage if you not have saved it. Do you want "
                           "to continue?"),
            MsgButtons::YesNo, MsgIcon::Information, AppTitle());
        if (answer != MsgResult::Yes) {
            Status->setText(QStringLiteral("Split"));
            return;
        }
    }
    // The design view reads the text from memory, standing at the document's
    // own path: nothing is written beside the page.
    Design->LoadPage(rtfText->Text(), Caption(), pageReach());
    Des->setText(QStringLiteral("1"));
}

void frmDocument::leaveDesignForPreview()
{
    WebBrowser1->setOffline(false);
    if (!previewFromLocalFile()) {
        navigateToAddressBox(QStringLiteral("about:you have to write an address in the address field"));
        return;
    }
    Des->setText(QStringLiteral("0"));
    if (Design->IsDirty()) {
        // One undo step brings back the source as it was before the design edits.
        rtfText->AddUndo();
        rtfText->setText(Design->DocumentHTML());
        Design->markClean();
        rtfText->AddUndo();
    }
    Design->Reset();
    PreviewDirty = true;
    Refresher->setInterval(1);
}

void frmDocument::previewCurrentText()
{
    if (previewFromLocalFile()) {
        PreviewDirty = true;
        Refresher->setInterval(1);
    } else {
        navigateToAddressBox(QStringLiteral("about:You have to write an address in the address field"));
    }
}

void frmDocument::leaveDesignForSource()
{
    rtfText->AddUndo();
    Des->setText(QStringLiteral("0"));
    // Without an edit in the design view the source stays exactly as typed.
    if (Design->IsDirty()) {
        rtfText->setText(Design->DocumentHTML());
        Design->markClean();
        removeGeneratorLines();
        rtfText->setSelStart(0);
        // The text after the design edits is a snapshot too, so one Undo
        // lands exactly on the source as it was before them.
        rtfText->AddUndo();
    }
    rtfText_Change();
    if (!m_pageAddress.isEmpty())
        WebBrowser1->Navigate2(m_pageAddress.toString(QUrl::FullyEncoded));
    if (Sted != 0)
        rtfText->setSelStart(Sted);
}

// ---------------------------------------------------------------------------
// The editor's change, the preview

void frmDocument::rtfText_Change()
{
    publishPage();
    if (m_pageAddress.isEmpty()) {
        WebBrowser1->Navigate2(QStringLiteral("about:blank"));
    } else if (viewMode() == ViewMode::Split && !rtfText->Loading()
               && settingNumber("Auto", "Refresh", 1) == 1) {
        // The preview reads the text itself when it reloads: nothing is
        // written per change. A file still loading is shown once all of it is in.
        PreviewDirty = true;
        Refresher->setInterval(settingNumber("Auto", "RefreshNumber", 500));
    }
    focusActiveEditor();
}

void frmDocument::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    updatePreviewShown();
}

void frmDocument::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updatePreviewShown();
}

void frmDocument::watchWindow()
{
    // Another document's window maximized over this one covers its preview;
    // the area says when the window on top changes, each window when it is
    // maximized or restored.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (m_watching || !area)
        return;
    m_watching = true;
    auto everyDocument = [area] {
        for (QMdiSubWindow *w : area->subWindowList())
            if (auto *doc = qobject_cast<frmDocument *>(w->widget()))
                doc->updatePreviewShown();
    };
    connect(area, &QMdiArea::subWindowActivated, this, [this] { updatePreviewShown(); });
    connect(sub, &QMdiSubWindow::windowStateChanged, this, everyDocument);
}

void frmDocument::updatePreviewShown()
{
    // Asked once the window has settled: while the top window changes, one
    // is covered before the other shows.
    if (m_previewCheck)
        return;
    m_previewCheck = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_previewCheck = false;
            bool shown = WebBrowser1->isVisible();
            if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); shown && sub && sub->mdiArea()) {
                QMdiSubWindow *top = sub->mdiArea()->currentSubWindow();
                shown = !top || top == sub || !top->isMaximized();
            }
            WebBrowser1->setShown(shown);
        },
        Qt::QueuedConnection);
}

void frmDocument::focusActiveEditor()
{
    DocumentHost *host = DocumentHost::instance();
    if (!host)
        return;
    if (frmDocument *active = host->activeDocument())
        if (active->rtfText->isVisible())
            active->rtfText->SetFocus();
}

void frmDocument::Refresher_Timer()
{
    if (KeyDone && (settingNumber("Auto", "Refresh", 1) == 1 || PreviewDirty)) {
        // One refresh at a time: a large page takes the web engine seconds to
        // read and lay out, and a new load would throw that work away and
        // start it over. The refresh waits while the last page's own text is
        // read and laid out, never for what that page fetches (a picture from
        // a server that does not answer would hold it for good): the new
        // load cuts that short. Then it reads the text as it stands by then.
        if (WebBrowser1->isReading()) {
            Refresher->setInterval(0);
            m_refreshWaits = true;
            return;
        }
        const QString address = m_pageAddress.toString(QUrl::FullyEncoded);
        // A refresh that waited has nothing new to show when the last load
        // read the text as it stands.
        const bool news = !std::exchange(m_refreshWaits, false) || m_shownVersion != m_textVersion
            || WebBrowser1->LocationURL() != address;
        // The page as the document holds it now, never a file on disk.
        if (!m_pageAddress.isEmpty() && news) {
            m_shownVersion = m_textVersion;
            WebBrowser1->Navigate2(address);
        }
        if (DocumentHost *host = DocumentHost::instance())
            host->refreshProjectList();
        Refresher->setInterval(0);
        KeyDone = false;
        PreviewDirty = false;
    }
}

void frmDocument::lblAddress_Change()
{
    if (DocumentHost *host = DocumentHost::instance())
        host->setAddressText(lblAddress->text());
    WebBrowser1->Navigate2(lblAddress->text());
}

bool frmDocument::WritePreviewCopy()
{
    // Asked for by the person (a browser command): a copy that cannot be
    // written is reported every time.
    if (m_pageAddress.isEmpty()) {
        MsgBox(QStringLiteral("This document has no preview copy: give its file name an extension to view it in a browser."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
        return false;
    }
    static int serials = 0;
    if (m_serial == 0)
        m_serial = ++serials;
    const QString path = BrowserCopy::PathFor(m_serial, DocumentPaths::FileName(Caption()));
    const bool design = viewMode() == ViewMode::Design;
    // The copy lies in the program's own temporary folder; its base address
    // is the page's folder, so its links, images and style sheets still load.
    const QString html = BrowserCopy::WithBase(design ? Design->DocumentHTML() : rtfText->Text(),
                                               DocumentPaths::Folder(Caption()));
    // The byte-order mark tells the browser the copy is UTF-8 whatever the page declares.
    QString error;
    if (path.isEmpty() || !TextFile::write(path, Expected::ownFolder(), QByteArray("\xEF\xBB\xBF") + html.toUtf8(), &error)) {
        MsgBox(QStringLiteral("The preview copy '") + (path.isEmpty() ? BrowserCopy::Folder() : path)
                   + QStringLiteral("' could not be written") + (error.isEmpty() ? QString() : QStringLiteral(": ") + error)
                   + QStringLiteral("."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
        return false;
    }
    m_browserCopy = path;
    Banen->setText(path);
    return true;
}

// ---------------------------------------------------------------------------
// Design view events

void frmDocument::Design_DisplayChanged()
{
    if (DocumentHost *host = DocumentHost::instance())
        host->showDesignFormat(Design->ExecCommand(DesignView::GetFontName).toString(),
                               Design->ExecCommand(DesignView::GetBlockFormat).toString(),
                               Design->ExecCommand(DesignView::GetFontSize).toString());
    DynaLink();
}

void frmDocument::DynaLink()
{
    QWidget *target = Design->view() ? static_cast<QWidget *>(Design->view()) : Design;
    if (Design->hoverTag() == QLatin1String("a"))
        target->setToolTip(QStringLiteral("Link to : ") + Design->hoverHref());
    else
        target->setToolTip(QString());
}

// ---------------------------------------------------------------------------
// Pane layout and splitters

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    // The view mode decides whether the preview shows at all.
    updatePreviewShown();
    const double W = tw(width());
    const double H = tw(height());
    const int toolbarHeight = Toolbar1->sizeHint().height();
    const double T = tw(toolbarHeight);
    Toolbar1->setGeometry(0, height() - toolbarHeight, width(), toolbarHeight);
    Toolbar1->raise();

    bool isNumber = false;
    const double orientation = SplitHV->text().trimmed().toDouble(&isNumber);
    const PaneLayout l = PaneLayouts::Compute(viewMode(), isNumber ? int(orientation) : 0, W, H, T);
    if (!l.changed)
        return;
    rtfText->setVisible(l.editorVisible);
    Design->setVisible(l.designVisible);
    WebBrowser1->setVisible(l.browserVisible);
    if (l.designVisible)
        Design->raise();
    if (l.browserVisible && !l.editorVisible)
        WebBrowser1->raise();
    place(rtfText, l.editor);
    place(Design, l.design);
    place(WebBrowser1, l.browser);
    SplitH->setVisible(l.splitHPlaced);
    SplitV->setVisible(l.splitVPlaced);
    if (l.splitHPlaced) {
        place(SplitH, l.splitH);
        SplitH->raise();
    }
    if (l.splitVPlaced) {
        place(SplitV, l.splitV);
        SplitV->raise();
    }
    if (l.splitVAtLeftOnly)
        SplitV->move(0, SplitV->y());
    Toolbar1->raise();
}

bool frmDocument::dragging(QFrame *bar) const
{
    return bar->palette().color(QPalette::Window) == bar->palette().color(QPalette::Dark);
}

void frmDocument::splitterPress(QFrame *bar, QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (DocumentHost *host = DocumentHost::instance())
            host->popupMenu(QStringLiteral("mnuSplit"), event->globalPosition().toPoint());
        return;
    }
    // The bar's shadow colour is the drag state.
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    bar->setPalette(pal);
}

void frmDocument::splitterMove(QFrame *bar, QMouseEvent *event)
{
    if (!dragging(bar))
        return;
    const double H = tw(height());
    const double W = tw(width());
    const double T = tw(Toolbar1->height());
    if (bar == SplitH) {
        const double top = PaneLayouts::ClampBar(tw(bar->y()) + tw(qRound(event->position().y())), H - T);
        bar->move(bar->x(), px(top));
        WebBrowser1->setGeometry(0, 0, WebBrowser1->width(), px(top));
        const int editorHeight = px(H - top - PaneLayouts::EditorDragAllowance);
        if (editorHeight > 0)
            rtfText->setGeometry(0, px(top + PaneLayouts::BarThickness), rtfText->width(), editorHeight);
    } else {
        const double left = PaneLayouts::ClampBar(tw(bar->x()) + tw(qRound(event->position().x())), W);
        bar->move(px(left), bar->y());
        const int browserWidth = px(W - left - PaneLayouts::BarThickness);
        if (browserWidth > 0)
            WebBrowser1->setGeometry(px(left + PaneLayouts::BarThickness), 0, browserWidth, px(H - T));
        rtfText->setGeometry(0, 0, px(left), px(H - T));
    }
}

void frmDocument::splitterRelease(QFrame *bar)
{
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    bar->setPalette(pal);
    if (bar != SplitH)
        return;
    if (tw(rtfText->height()) < PaneLayouts::SwitchBelow) {
        updateToolbarButtons(ViewMode::Preview);
        Status->setText(QStringLiteral("Preview"));
    }
    if (tw(WebBrowser1->height()) < PaneLayouts::SwitchBelow) {
        updateToolbarButtons(ViewMode::Html);
        Status->setText(QStringLiteral("HTML"));
    }
}

bool frmDocument::eventFilter(QObject *watched, QEvent *event)
{
    auto *bar = qobject_cast<QFrame *>(watched);
    if (bar && (bar == SplitH || bar == SplitV)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            splitterPress(bar, static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            splitterMove(bar, static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
                splitterRelease(bar);
            return true;
        case QEvent::MouseButtonDblClick:
            if (bar == SplitH)
                Form_Resize();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDocument::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1:
        Status->setText(QStringLiteral("Split"));
        KeyDone = true;
        Refresher->setInterval(5);
        break;
    case 2:
        Status->setText(QStringLiteral("HTML"));
        break;
    case 3:
        Status->setText(QStringLiteral("Preview"));
        KeyDone = true;
        Refresher->setInterval(5);
        break;
    case 4:
        Sted = rtfText->SelStart();
        Status->setText(QStringLiteral("Design"));
        if (DocumentHost *host = DocumentHost::instance())
            host->showDesignTitle(Design->DocumentTitle());
        break;
    default: break;
    }
}
