// End to end on a real X server: a page of hundreds of small pictures beside it shows every one of them in the split view, each its own colour, at its first load and after a word typed, while the program and its renderers hold only so many of them open, and nothing of them a second after its document is closed, or its preview given back, halfway through its load; a page whose head asks a slow server for a new address at each load is given up once and shows, not loaded again and again.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/pagepass.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_processes.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <memory>

namespace {

// A page of hundreds of pictures may take minutes on a loaded machine: its
// renderer gives way to everything else.
constexpr int kWait = 240000;
constexpr int kPictures = 600;
// Each picture's cell in the page, in pixels, and the columns of the grid.
constexpr int kCell = 12;
constexpr int kColumns = 30;

// Waits for condition as the program waits for anything: in an event loop,
// which runs whatever is posted to it as soon as it comes. QTest's waits run
// only what was posted before each pass and then sleep 10 ms; the web
// engine's own side of a view runs in this thread a step at a time, posting
// each next step, so under them it takes each request of a page through its
// several steps here at about a hundred steps a second. A page of hundreds
// of pictures then loads in minutes, its renderer idle, waiting for this
// thread. Condition is asked every everyMs, never while it is being asked.
template<typename Condition>
bool InEventLoop(Condition condition, int timeoutMs, int everyMs = 100)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setSingleShot(true);
    bool met = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            met = true;
            loop.quit();
        } else {
            check.start(everyMs);
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(everyMs);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return met || condition();
}

// The colour of the n-th picture: nine steps of each channel, so that no
// two pictures look alike and none is near the white of the page.
QColor colourOf(int n)
{
    return QColor((n % 9) * 30, (n / 9 % 9) * 30, (n / 81 % 9) * 30);
}

// A gallery beside the page: a small picture of one colour for each cell,
// in a folder of its own, laid out in a grid the view shows whole.
QString writeGallery(const TestEnv &env)
{
    QString cells;
    for (int n = 0; n < kPictures; ++n) {
        QImage picture(kCell, kCell, QImage::Format_RGB32);
        picture.fill(colourOf(n));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        env.writeFile(QStringLiteral("gallery/p/%1.png").arg(n, 3, 10, QLatin1Char('0')), png);
        cells += QStringLiteral("<img src=\"p/%1.png\">").arg(n, 3, 10, QLatin1Char('0'));
    }
    return env.writeFile(QStringLiteral("gallery/index.html"),
                         QStringLiteral("<html><head><style>body { margin: 4px; background: white; font: 16px sans-serif }"
                                        " #g { display: grid; grid-template-columns: repeat(%1, %2px); gap: 2px }"
                                        " #g img { width: %2px; height: %2px; display: block }</style></head>"
                                        "<body><p id=\"t\">start</p><div id=\"g\">%3</div></body></html>")
                             .arg(kColumns)
                             .arg(kCell)
                             .arg(cells)
                             .toUtf8());
}

// The cells of the grid whose picture the screen does not show in its own
// colour, by number. The page's layout says where each cell stands; the
// pixels there are the screen's.
QList<int> cellsNotShown(PreviewBrowser *preview)
{
    QList<int> missing;
    QWebEngineView *view = preview->view();
    const QVariantList boxes =
        view ? RunInPage(view,
                         QStringLiteral("Array.from(document.querySelectorAll('#g img')).map(function (i) {"
                                        " var b = i.getBoundingClientRect();"
                                        " return [Math.ceil(b.left), Math.ceil(b.top), Math.floor(b.right), Math.floor(b.bottom)]; })"),
                         5000)
                   .toList()
             : QVariantList();
    const QImage screen = OnScreen(preview);
    for (int n = 0; n < kPictures; ++n) {
        const QVariantList b = boxes.value(n).toList();
        // Inside the cell, clear of its edges.
        const QRect inner = b.size() == 4 ? QRect(QPoint(b[0].toInt(), b[1].toInt()), QPoint(b[2].toInt() - 1, b[3].toInt() - 1))
                                                .adjusted(2, 2, -2, -2)
                                          : QRect();
        if (inner.width() < 4 || inner.height() < 4 || !screen.rect().contains(inner)
            || PixelsOf(screen, inner, colourOf(n), 12) * 10 < inner.width() * inner.height() * 9)
            missing << n;
    }
    return missing;
}

QString listed(const QList<int> &cells)
{
    QStringList names;
    for (int n : cells.mid(0, 20))
        names << QString::number(n);
    return QStringLiteral("%1 of %2 not shown: %3").arg(cells.size()).arg(kPictures).arg(names.join(QLatin1Char(' ')));
}

// Waits until the screen shows every cell of the gallery; fails naming those it does not.
bool everyCellShows(PreviewBrowser *preview, QString &why)
{
    QList<int> missing;
    const bool shows = InEventLoop(
        [&] {
            missing = cellsNotShown(preview);
            return missing.isEmpty();
        },
        kWait, 500);
    why = listed(missing);
    return shows;
}

// The descriptors the test program (the program itself) and its renderers
// hold open: all of them, and those of files below folder.
struct Held
{
    int all = 0;
    int below = 0;
};

Held descriptorsHeld(const QString &folder)
{
    Held held;
    QList<qint64> pids = RendererPids();
    pids.prepend(QCoreApplication::applicationPid());
    for (qint64 pid : std::as_const(pids)) {
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            ++held.all;
            if (QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget().startsWith(folder + QLatin1Char('/')))
                ++held.below;
        }
    }
    return held;
}

// The names the run's folder of files handed to the engine holds now for
// files below folder.
int namesPassed(const QString &folder)
{
    int names = 0;
    const QDir temp(QDir::tempPath());
    const QStringList runs = temp.entryList({QStringLiteral("tarnel-pass-%1-*").arg(QCoreApplication::applicationPid())},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &run : runs) {
        QDirIterator it(temp.filePath(run), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            if (QFileInfo(name).isSymLink() && name.contains(folder + QLatin1Char('/')))
                ++names;
        }
    }
    return names;
}

// The split view as a fresh user has it, started on page.
struct Split
{
    TestEnv env;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;
    frmDocument *doc = nullptr;
    PreviewBrowser *preview = nullptr;
    QStringList told;

    ~Split() { fMainForm = nullptr; }

    bool start(const QString &page)
    {
        PlainStartSettings();
        SaveSetting("Settings", "Mode", "Split");
        SaveSetting("Auto", "Refresh", "1");
        SaveSetting("Auto", "RefreshNumber", "500");
        main = std::make_unique<frmMain>();
        if (!StartOnPage(*main, page))
            return false;
        main->resize(1400, 1000);
        doc = SplitDocument(*main, told);
        if (!doc)
            return false;
        preview = doc->WebBrowser1;
        return true;
    }

    // Types text at the end of the paragraph "t", at a person's pace.
    bool type(const QString &text)
    {
        doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(QLatin1String("</p>")));
        main->activateWindow();
        doc->rtfText->SetFocus();
        QPlainTextEdit *rich = doc->rtfText->richControl();
        if (!QTest::qWaitFor([rich] { return rich->hasFocus(); }, kEventWait))
            return false;
        TypeSlowly(rich, text, 150);
        return true;
    }

    QString shownText() const
    {
        return preview->view()
            ? RunInPage(preview->view(), QStringLiteral("document.getElementById('t').textContent"), 1000).toString()
            : QString();
    }
};

} // namespace

class TestPreviewGallery : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureOfALargeGalleryShows();
    void aGalleryThatGoesWhileItLoadsKeepsNothing_data();
    void aGalleryThatGoesWhileItLoadsKeepsNothing();
    void aSlowServerAskedAnewAtEachLoadIsGivenUpOnce();
};

void TestPreviewGallery::everyPictureOfALargeGalleryShows()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    Split s;
    QVERIFY(s.start(writeGallery(s.env)));
    const QString folder = QFileInfo(s.env.scratch() + QStringLiteral("/gallery")).canonicalFilePath();
    QString why;
    QVERIFY2(everyCellShows(s.preview, why), qPrintable(why));
    QVERIFY(PreviewSettles(s.preview, kWait));
    // Of the pictures read, the program and its renderers keep only so many open.
    const Held first = descriptorsHeld(folder);
    QVERIFY2(first.below > 0 && first.below <= PagePass::MostKept,
             qPrintable(QStringLiteral("%1 pictures held open").arg(first.below)));

    // Each word typed loads the page anew, which reads every picture again
    // and holds no more open.
    for (const QString &word : {QStringLiteral(" one"), QStringLiteral(" two")}) {
        const int loads = s.preview->loadCount();
        QVERIFY(s.type(word));
        QTRY_VERIFY_WITH_TIMEOUT(s.preview->loadCount() > loads && s.shownText().endsWith(word), kWait);
        QVERIFY2(everyCellShows(s.preview, why), qPrintable(why));
        QVERIFY(PreviewSettles(s.preview, kWait));
    }
    const Held last = descriptorsHeld(folder);
    QVERIFY2(last.below <= PagePass::MostKept, qPrintable(QStringLiteral("%1 pictures held open").arg(last.below)));
    QVERIFY2(last.all <= first.all + 64,
             qPrintable(QStringLiteral("%1 descriptors after the first load, %2 after two more").arg(first.all).arg(last.all)));
}

void TestPreviewGallery::aGalleryThatGoesWhileItLoadsKeepsNothing_data()
{
    QTest::addColumn<bool>("close");
    // The person closes the document (Ctrl+F4).
    QTest::newRow("document closed") << true;
    // The person goes to the source view (F7): the preview nobody sees
    // gives its memory back.
    QTest::newRow("preview given back") << false;
}

void TestPreviewGallery::aGalleryThatGoesWhileItLoadsKeepsNothing()
{
    // The preview still loads the pictures when its page goes: a second
    // later neither a name for the engine nor a descriptor of a picture is
    // left, in the program or its renderers, nor later from what the page
    // still waited for.
    QFETCH(bool, close);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    Split s;
    QVERIFY(s.start(writeGallery(s.env)));
    const QString folder = QFileInfo(s.env.scratch() + QStringLiteral("/gallery")).canonicalFilePath();
    const QString host = s.doc->PreviewAddress().host();
    QPointer<frmDocument> doc = s.doc;
    s.main->activateWindow();
    s.doc->rtfText->SetFocus();
    QPlainTextEdit *rich = s.doc->rtfText->richControl();
    QVERIFY(QTest::qWaitFor([rich] { return rich->hasFocus(); }, kEventWait));
    // Pictures handed over that the engine has not opened yet.
    QTRY_VERIFY_WITH_TIMEOUT(PagePass::Unread(host) > 0, kWait);
    QElapsedTimer gone;
    if (close) {
        QTest::keyClick(rich, Qt::Key_F4, Qt::ControlModifier);
        gone.start();
        QTRY_VERIFY_WITH_TIMEOUT(!doc, kEventWait);
        s.doc = nullptr;
        s.preview = nullptr;
    } else {
        QTest::keyClick(rich, Qt::Key_F7);
        QTRY_COMPARE_WITH_TIMEOUT(s.doc->Status->text(), QString("HTML"), kEventWait);
        QTRY_VERIFY_WITH_TIMEOUT(!s.preview->view(), PreviewBrowser::GiveBackMs + kEventWait);
        gone.start();
    }
    QTest::qWait(int(std::max<qint64>(1000 - gone.elapsed(), 0)));
    QCOMPARE(PagePass::Kept(host), 0);
    QCOMPARE(namesPassed(folder), 0);
    QCOMPARE(descriptorsHeld(folder).below, 0);
    QTest::qWait(2000);
    QCOMPARE(namesPassed(folder), 0);
    QCOMPARE(descriptorsHeld(folder).below, 0);
}

void TestPreviewGallery::aSlowServerAskedAnewAtEachLoadIsGivenUpOnce()
{
    // A script in the head asks the server for a new address at each load
    // (a number against caches), and the server answers each after four
    // seconds: the page is given up waiting for it once, and shows.
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    LocalHttpServer::Answer slow;
    slow.body = "var slow = 1;";
    slow.headers = {{"Content-Type", "text/javascript"}};
    slow.delay = 4000;
    server.setAnswer(QStringLiteral("/slow.js"), slow);
    Split s;
    const QString page = s.env.writeFile(
        QStringLiteral("site/slow.html"),
        QStringLiteral("<html><head><script>document.write('<script src=\"%1?' + Date.now() + '-' + Math.random()"
                       " + '\"></' + 'script>');</script><style>body { font: 20px/28px sans-serif; color: black;"
                       " background: white } p { margin: 0; white-space: nowrap }</style></head>"
                       "<body><p id=\"t\">start</p><p id=\"like\">start</p></body></html>")
            .arg(server.url(QStringLiteral("/slow.js")))
            .toUtf8());
    QVERIFY(s.start(page));
    const auto asked = [&server] { return int(server.requestedPaths().count(QStringLiteral("/slow.js"))); };
    QTRY_VERIFY_WITH_TIMEOUT(asked() > 0, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(s.told.size(), 1, kWait);
    VERIFY_SCREEN_WITHIN(ShowsAs(s.preview, s.preview->view(), "t", "like"), kWait);
    // Long enough for a give-up and a load again twice over: the page stays
    // as it shows, and the server is asked no more.
    const int loads = s.preview->loadCount();
    const int before = asked();
    QTest::qWait(8000);
    QCOMPARE(asked(), before);
    QCOMPARE(s.preview->loadCount(), loads);
    QCOMPARE(s.told.size(), 1);
    QVERIFY(ShowsAs(s.preview, s.preview->view(), "t", "like"));

    // A word typed loads the page anew without waiting for the server.
    QVERIFY(s.type(QStringLiteral(" word")));
    VERIFY_SCREEN_WITHIN(s.shownText() == QStringLiteral("start word"), 8000);
    QCOMPARE(asked(), before);
}

TARNEL_TEST_MAIN(TestPreviewGallery)
#include "tst_previewgallery.moc"
