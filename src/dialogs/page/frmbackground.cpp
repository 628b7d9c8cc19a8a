#include "dialogs/page/frmbackground.h"

#include "dialogs/page/backgroundpicture.h"
#include "dialogs/page/backgroundpreview.h"
#include "dialogs/elements/pagedialogparts.h"
#include "dialogs/elements/pickedfileaddress.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/webprofile.h"
#include "platform/atomicfile.h"
#include "platform/plainpicture.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include "widgets/wrappinglabel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <tuple>

namespace {

// A thumbnail: a picture stretched over its cell that reports clicks.
class Thumbnail : public QLabel
{
public:
    Thumbnail(QWidget *parent, std::function<void()> click)
        : QLabel(parent)
        , m_click(std::move(click))
    {
        setScaledContents(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_click)
            m_click();
        QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> m_click;
};

// What a list item keeps of its picture's reading: whether it was read, and
// why the reader refused it (empty when it did not).
constexpr int kRead = Qt::UserRole;
constexpr int kRefusal = Qt::UserRole + 1;

void noteRead(QListWidgetItem *item, const QString &refusal)
{
    item->setData(kRead, true);
    item->setData(kRefusal, refusal);
}

QFrame *selectionFrame(QWidget *canvas, const char *name)
{
    auto *shape = new QFrame(canvas);
    shape->setObjectName(QLatin1String(name));
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(2);
    shape->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #0000C0; background: transparent; }"));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

} // namespace

// One tab's thumbnail grid: its list of names, canvas, viewport, scroll bar,
// frame, selection label and the state of its fill.
struct frmBackground::Grid
{
    QList<QLabel *> *images = nullptr;
    const char *imageName = nullptr;
    QListWidget *list = nullptr;
    QWidget *canvas = nullptr;
    QFrame *viewport = nullptr;
    QScrollBar *bar = nullptr;
    QFrame *shape = nullptr;
    QLabel *selected = nullptr;
    int viewportHeight = 0; // twips
    int canvasHeight = 0;   // twips
    QString folder;
    int next = 0;
    int generation = 0;
    bool loading = false;
    bool own = false;
};

frmBackground::frmBackground(MainWindow *main, BackgroundPreview *preview)
    : InsertDialog(main, "frmBackground", QStringLiteral("Background"))
    , m_gallery(new Grid)
    , m_own(new Grid)
{
    setFixedSize(px(10110), px(7440));

    WebBrowser1 = preview ? preview : new WebBackgroundPreview;
    WebBrowser1->setParent(this);
    // The preview pane draws as a web view: the window is made for one from
    // the start, or it is made again, unseen, while its modal loop runs.
    if (!preview)
        PrepareForWebViews(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(px(240), px(240), px(2535), px(6375));

    SSTab2 = named(new QTabWidget(this), "SSTab2");
    SSTab2->setGeometry(px(2880), px(240), px(6855), px(6375));
    auto *galleryTab = new QWidget;
    auto *ownTab = new QWidget;
    SSTab2->addTab(galleryTab, QStringLiteral("Gallery"));
    SSTab2->addTab(ownTab, QStringLiteral("Own"));
    // The tab bar takes the place of the designed 360 twips above the grids.
    const int top = 120;

    Py = named(new QFrame(galleryTab), "Py");
    Py->setGeometry(px(120), px(top), px(6615), px(5895));
    SSTab1 = named(new QWidget(Py), "SSTab1");
    SSTab1->setGeometry(0, 0, px(6375), px(5895));
    VScroll1 = named(new QScrollBar(Qt::Vertical, Py), "VScroll1");
    VScroll1->setGeometry(px(6360), 0, px(255), px(5895));

    Picture1 = named(new QFrame(ownTab), "Picture1");
    Picture1->setGeometry(px(120), px(top), px(6615), px(5415));
    Picture2 = named(new QWidget(Picture1), "Picture2");
    Picture2->setGeometry(0, 0, px(6375), px(5415));
    VScroll2 = named(new QScrollBar(Qt::Vertical, Picture1), "VScroll2");
    VScroll2->setGeometry(px(6360), 0, px(255), px(5415));
    FButton2 = BrowseButton(ownTab, "FButton2");
    FButton2->setGeometry(px(120), px(top + 5640), FButton::sidePixels(), FButton::sidePixels());
    FButton2->setToolTip(QStringLiteral("Select folder"));
    // A long folder path wraps onto further lines rather than being cut.
    Label1 = named(new WrappingLabel(QDir::toNativeSeparators(QDir::homePath()), ownTab), "Label1");
    Label1->setGeometry(px(480), px(top + 5640), px(6015), px(255));

    List1 = named(new QListWidget(this), "List1");
    List1->hide();
    List2 = named(new QListWidget(this), "List2");
    List2->hide();
    L1 = named(new QLabel(QStringLiteral("0"), this), "L1");
    L1->hide();
    L2 = named(new QLabel(QStringLiteral("0"), this), "L2");
    L2->hide();

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, px(6720), px(10110), 2);
    Command5 = makeButton("Command5", QStringLiteral("&OK"));
    Command5->setGeometry(px(6720), px(6840), px(1455), px(375));
    Command4 = makeButton("Command4", QStringLiteral("&Cancel"));
    Command4->setGeometry(px(8280), px(6840), px(1455), px(375));

    for (auto [grid, images, name, list, canvas, viewport, bar, selected, height, own] :
         {std::tuple{m_gallery, &Image1, "Image1", List1, SSTab1, Py, VScroll1, L1, 5895, false},
          std::tuple{m_own, &Image2, "Image2", List2, Picture2, Picture1, VScroll2, L2, 5415, true}}) {
        grid->images = images;
        grid->imageName = name;
        grid->list = list;
        grid->canvas = canvas;
        grid->viewport = viewport;
        grid->bar = bar;
        grid->selected = selected;
        grid->viewportHeight = height;
        grid->canvasHeight = height;
        grid->own = own;
        bar->setSingleStep(100);
        bar->setPageStep(1000);
        bar->setEnabled(false);
        makeImage(*grid, 0);
        grid->shape = selectionFrame(canvas, own ? "Shape2" : "Shape1");
        const QPoint cell = ThumbnailGrid::cell(0);
        grid->shape->setGeometry(px(cell.x()), px(cell.y()), px(ThumbnailGrid::kCell), px(ThumbnailGrid::kCell));
        grid->shape->raise();
        Grid *g = grid;
        connect(bar, &QScrollBar::valueChanged, this, [g](int value) {
            g->canvas->move(0, px(ThumbnailGrid::canvasTop(g->canvasHeight, value)));
        });
    }

    Shape1 = m_gallery->shape;
    Shape2 = m_own->shape;

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, &frmBackground::Timer1_Timer);
    Timer1->start();

    connect(SSTab2, &QTabWidget::currentChanged, this, &frmBackground::SSTab2_Click);
    connect(FButton2, &FButton::Click, this, &frmBackground::FButton2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmBackground::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    fixClientSize(10110, 7440);
    fitOwnFolder();
}

void frmBackground::fitOwnFolder()
{
    // The folder takes as many lines as its path needs.
    Label1->resize(Label1->width(), qMax(px(255), Label1->heightForWidth(Label1->width())));
    // The own tab's page lies below the tab row and inside the tab frame: when
    // the folder row reaches past it, the tabs, and the window with them,
    // grow by the difference, and what stands below the tabs moves down.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab2);
    const int page = SSTab2->height() - SSTab2->tabBar()->sizeHint().height() - 2 * frame;
    const int needed = qMax(Label1->geometry().bottom(), FButton2->geometry().bottom()) + 1 + px(120);
    const int grow = needed - page;
    if (grow <= 0)
        return;
    const int tabsBottom = SSTab2->geometry().bottom();
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && w->y() > tabsBottom)
            w->move(w->x(), w->y() + grow);
    }
    SSTab2->resize(SSTab2->width(), SSTab2->height() + grow);
    setFixedSize(width(), height() + grow);
}

frmBackground::~frmBackground()
{
    delete m_gallery;
    delete m_own;
}

QString frmBackground::GalleryFolder()
{
    return ProgramFolder::resolve(QStringLiteral("Backgrounds"));
}

QString frmBackground::PreviewPage()
{
    return ProgramFolder::resolve(QStringLiteral("Back.html"));
}

QString frmBackground::picturePath(const QString &folder, const QString &name)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(folder) + QLatin1Char('/') + name);
}

bool frmBackground::filling() const
{
    return m_gallery->loading || m_own->loading || Timer1->isActive();
}

QLabel *frmBackground::makeImage(Grid &grid, int index)
{
    Grid *g = &grid;
    auto *image = new Thumbnail(grid.canvas, [this, g, index] { select(*g, index); });
    image->setObjectName(QLatin1String(grid.imageName));
    const QPoint cell = ThumbnailGrid::cell(index);
    image->setGeometry(px(cell.x()), px(cell.y()), px(ThumbnailGrid::kCell), px(ThumbnailGrid::kCell));
    grid.images->append(image);
    return image;
}

void frmBackground::Timer1_Timer()
{
    Timer1->stop();
    startFill(*m_gallery, GalleryFolder());
}

void frmBackground::SSTab2_Click()
{
    if (SSTab2->tabText(SSTab2->currentIndex()) == QLatin1String("Own"))
        FillOwnFolder();
}

void frmBackground::FButton2_Click()
{
    if (const std::optional<QString> folder = Prompts::instance().folder(QStringLiteral("Select folder:"), Label1->text()))
        Label1->setText(QDir::toNativeSeparators(*folder));
    FillOwnFolder();
}

void frmBackground::FillOwnFolder()
{
    fitOwnFolder();
    startFill(*m_own, Label1->text());
}

void frmBackground::startFill(Grid &grid, const QString &folder)
{
    // A fill still running for this grid stops at its next turn.
    ++grid.generation;
    grid.list->clear();
    while (grid.images->size() > 1)
        delete grid.images->takeLast();
    grid.images->first()->clear();
    const QPoint cell = ThumbnailGrid::cell(0);
    grid.shape->move(px(cell.x()), px(cell.y()));
    grid.selected->setText(QStringLiteral("0"));
    grid.canvasHeight = grid.viewportHeight;
    grid.canvas->resize(grid.canvas->width(), px(grid.canvasHeight));
    grid.bar->setValue(grid.bar->minimum());
    grid.canvas->move(0, 0);

    grid.folder = folder;
    grid.list->addItems(BackgroundPictures(QDir::fromNativeSeparators(folder)));
    grid.next = 0;
    grid.loading = true;
    const int generation = grid.generation;
    Grid *g = &grid;
    // One thumbnail per turn of the event loop: clicks, tab changes and OK
    // go on working while a large folder loads.
    QTimer::singleShot(0, this, [this, g, generation] { loadNext(*g, generation); });
}

void frmBackground::loadNext(Grid &grid, int generation)
{
    if (generation != grid.generation)
        return;
    const int i = grid.next;
    if (i >= grid.list->count()) {
        grid.loading = false;
        return;
    }
    QLabel *image = i == 0 ? grid.images->first() : makeImage(grid, i);
    // A picture Qt cannot read leaves its cell empty; it can still be picked.
    // Read as a plain file within a picture's bound, and as the file the
    // listing showed: a pipe, a video or a link put among the pictures is
    // neither waited on nor read, and the cell says why.
    QListWidgetItem *item = grid.list->item(i);
    QString error;
    bool refused = false;
    const QImage picture =
        PlainPicture::read(picturePath(grid.folder, item->text()), true, &error, &refused, LinkAtName::Refuse);
    noteRead(item, refused ? error : QString());
    image->setToolTip(refused ? QStringLiteral("'%1' is not shown. %2").arg(item->text(), error) : QString());
    if (!picture.isNull())
        image->setPixmap(QPixmap::fromImage(picture.scaled(image->size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation)));
    image->show();
    grid.shape->raise();
    if (i == 0) {
        preview(grid, 0);
    } else {
        grid.canvasHeight = ThumbnailGrid::canvasHeight(i + 1, grid.viewportHeight);
        grid.canvas->resize(grid.canvas->width(), px(grid.canvasHeight));
        const ThumbnailGrid::Range range = ThumbnailGrid::scrollRange(grid.canvasHeight, grid.viewportHeight);
        if (range.enabled) {
            grid.bar->setRange(range.minimum, range.maximum);
            grid.bar->setValue(range.minimum);
            grid.bar->setEnabled(true);
            grid.canvas->move(0, px(ThumbnailGrid::canvasTop(grid.canvasHeight, grid.bar->value())));
        }
    }
    grid.next = i + 1;
    Grid *g = &grid;
    QTimer::singleShot(0, this, [this, g, generation] { loadNext(*g, generation); });
}

void frmBackground::Image1_Click(int index)
{
    select(*m_gallery, index);
}

void frmBackground::Image2_Click(int index)
{
    select(*m_own, index);
}

void frmBackground::select(Grid &grid, int index)
{
    if (index < 0 || index >= grid.images->size())
        return;
    grid.shape->move(grid.images->at(index)->pos());
    preview(grid, index);
    grid.selected->setText(QString::number(index));
}

void frmBackground::preview(Grid &grid, int index)
{
    if (index < 0 || index >= grid.list->count())
        return;
    const QString page = PreviewPage();
    QListWidgetItem *item = grid.list->item(index);
    const QString picture = picturePath(grid.folder, item->text());
    // A picture picked before its cell was filled is judged as the fill
    // judges it: the preview shows no picture the reader refused.
    if (!item->data(kRead).toBool()) {
        QString error;
        bool refused = false;
        TextFile::readPlain(picture, ReadBound::Picture, &error, &refused, LinkAtName::Refuse);
        noteRead(item, refused ? error : QString());
    }
    const QString refusal = item->data(kRefusal).toString();
    // When the page cannot be written the pane keeps what it showed: it is
    // written at every pick, and the dialog goes on without it.
    const QByteArray bytes =
        (refusal.isEmpty() ? BackgroundPreviewPage(picture) : BackgroundRefusedPage(item->text(), refusal)).toUtf8();
    if (!AtomicFile::writeWhole(page, Expected::ownFolder(), bytes))
        return;
    WebBrowser1->showPage(page);
}

void frmBackground::Command5_Click()
{
    frmDocument *doc = activeDocument();
    if (!doc) {
        close();
        return;
    }
    const bool gallery = SSTab2->tabText(SSTab2->currentIndex()) == QLatin1String("Gallery");
    Grid &grid = gallery ? *m_gallery : *m_own;
    const int index = grid.selected->text().toInt();
    const QString name = index >= 0 && index < grid.list->count() ? grid.list->item(index)->text() : QString();
    const QString source = picturePath(grid.folder, name);

    bool copy = gallery;
    if (!gallery) {
        copy = Prompts::instance().message(
                   QStringLiteral("Press 'Yes' if you want to copy the file to a more suiteble folder"),
                   MsgButtons::YesNo, MsgIcon::None)
               == MsgResult::Yes;
    }
    QString target = source;
    if (copy) {
        FileDialogRequest req;
        req.fileName = name;
        req.filter = BackgroundSaveFilter(name);
        const std::optional<QString> chosen = Prompts::instance().saveFile(req);
        // A cancelled Save dialog or a failed copy leaves the page as it was;
        // a failed copy says why.
        if (!chosen || chosen->isEmpty()) {
            close();
            return;
        }
        QString error;
        if (!CopyBackgroundPicture(source, *chosen, &error)) {
            if (!error.isEmpty())
                MsgBox(QStringLiteral("Tarnel can't copy the background picture. ") + error, MsgButtons::OkOnly,
                       MsgIcon::Critical);
            close();
            return;
        }
        target = *chosen;
    } else if (name.isEmpty() || !QFileInfo(source).isFile()) {
        close();
        return;
    }

    // An untitled page has no folder of its own yet (its name stands in the
    // program's temporary folder): like the Image dialog, it gets the
    // picture's full address, which holds wherever the page is saved later.
    const QString value = AddressOfPickedFile(m_main, target);
    doc->EditSource([&](CodeHighlight *editor) {
        editor->FinishLoading();
        ApplySourceEdits(editor, {BodyBackgroundEdit(editor->Text(), value, editor->SelStart(), editor->SelLength())});
    });
    close();
}
