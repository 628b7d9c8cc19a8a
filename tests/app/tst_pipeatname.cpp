// What a road reads may be no page: a named pipe, a sparse file of 64 GB, a file that never ends, the kernel's messages. Each road ends at once, says which file it left, and neither waits on it nor reads it whole.
#include "commands/globalsearch.h"
#include "dialogs/page/backgroundpreview.h"
#include "dialogs/page/frmbackground.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/rtfbox.h"
#include "support/hugefile.h"
#include "support/memorycap.h"
#include "support/pipewatch.h"
#include "support/whenmodal.h"
#include "tools/tidyscript.h"
#include "web/frmrtf.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

class TestPipeAtName : public QObject
{
    Q_OBJECT
private slots:
    void roadEndsAndTellsTheFileItLeft_data();
    void roadEndsAndTellsTheFileItLeft();
};

namespace {

enum class Road { SearchStage, Open, CommandLine, Template, ImportPresetfile, ConvertRtf, LoadClipboard, Background };

// What stands at the name: a named pipe; a sparse file of 64 GB (a disk
// image or a video among a site's files); a file that never ends, through a
// link (where the name came from a folder's listing the link leads to
// /dev/zero, elsewhere to /proc/self/pagemap, which says it holds nothing);
// a link to the kernel's messages, whose read waits for the next one (only
// root may open it).
enum class Kind { Pipe, Huge, Endless, KernelMessages };

// The pages of a folder searched, each holding the text looked for.
const QStringList kPages = {"a.html", "b.html", "c.html"};

// Whether the road takes the name from a folder's listing: there a link is
// not followed at all.
bool listed(Road road)
{
    return road == Road::SearchStage || road == Road::Template || road == Road::Background;
}

// Puts what kind names at path, in place of whatever stands there, in one
// step as another program would do it.
bool putAt(Kind kind, const QString &path, bool fromListing)
{
    if (kind == Kind::Pipe)
        return PutPipeAt(path);
    const QString next = path + ".next";
    QFile::remove(next);
    bool made = false;
    if (kind == Kind::Huge)
        made = PutHugeFileAt(next, kSixtyFourGigabytes);
    else if (kind == Kind::Endless)
        made = QFile::link(fromListing ? QStringLiteral("/dev/zero") : QString::fromLatin1(kEndlessFile), next);
    else
        made = QFile::link(QString::fromLatin1(kKernelMessages), next);
    return made && std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
}

// The words that tell what stood at the name, in what the road said.
QString telling(Kind kind, bool fromListing)
{
    switch (kind) {
    case Kind::Pipe:
        return "pipe";
    case Kind::Huge:
        return "It is 64 GB, more than the ";
    case Kind::Endless:
        return fromListing ? "It is a link to '/dev/zero'" : "It goes on past the ";
    case Kind::KernelMessages:
        return fromListing ? "It is a link to '/proc/kmsg'" : "reading it would wait";
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Kind)

void TestPipeAtName::roadEndsAndTellsTheFileItLeft_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    // The search stage's file comes between the listing and the read, as
    // another member of a shared folder swaps it in; the others stand at
    // the name when the person's choice is read.
    const struct
    {
        const char *row;
        Road road;
        const char *name;
    } roads[] = {
        {"search stage, page swapped after the listing", Road::SearchStage, "b.html"},
        {"open", Road::Open, "page.html"},
        {"open from the command line", Road::CommandLine, "page.html"},
        {"template swapped after the list was made", Road::Template, "plain.html"},
        {"import presetfile", Road::ImportPresetfile, "all.tps"},
        {"convert rtf to html", Road::ConvertRtf, "letter.rtf"},
        {"load clipboard", Road::LoadClipboard, "clips.clp"},
        {"background, own folder", Road::Background, "k.jpg"},
    };
    const struct
    {
        const char *row;
        Kind kind;
    } kinds[] = {
        {"pipe", Kind::Pipe},
        {"sparse file of 64 GB", Kind::Huge},
        {"endless file", Kind::Endless},
        {"kernel messages", Kind::KernelMessages},
    };
    for (const auto &k : kinds)
        for (const auto &r : roads)
            QTest::addRow("%s: %s", k.row, r.row) << r.road << QString(r.name) << k.kind;
}

void TestPipeAtName::roadEndsAndTellsTheFileItLeft()
{
    QFETCH(Road, road);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    if (kind == Kind::KernelMessages && !MayOpenKernelMessages())
        QSKIP("The row puts the kernel's messages (/proc/kmsg) at the name, which only root may open: run the test as root.");
    DocumentFixture f;
    const QString folder = f.env.scratch() + "/site";
    QDir().mkpath(folder);
    const QString pipe = (road == Road::Template ? f.env.programFolder() + "/Templates" : folder) + "/" + name;
    const bool fromListing = listed(road);
    auto putThere = [&] { return putAt(kind, pipe, fromListing); };
    QStringList told;  // what the road said: report lines or messages
    {
        // Held until the road is over: a road that waits on the pipe is
        // freed after the bound and the row fails, instead of hanging.
        PipeWatch watch(pipe);
        // A road that read the 64 GB file or the endless one whole fails
        // the row at once, instead of filling the machine.
        MemoryCap cap;
        QVERIFY(cap.holds());
        switch (road) {
        case Road::SearchStage: {
            for (const QString &page : kPages)
                f.env.writeFile("site/" + page, "<p>word</p>\n");
            GlobalSearchRun run;
            run.search = "word";
            run.replacement = "text";
            run.folderText = folder;
            run.pattern = "*.html";
            run.report = [&told](const QString &line) { told << line; };
            // Called before each listed file is read: the second one becomes
            // a pipe just before its turn.
            int turn = 0;
            run.pump = [&] {
                if (++turn == 2)
                    QVERIFY(putThere());
            };
            const int found = RunGlobalSearch(run);
            QCOMPARE(found, 2);
            QCOMPARE(DocumentFixture::read(folder + "/a.html"), QByteArray("<p>text</p>\n"));
            QCOMPARE(DocumentFixture::read(folder + "/c.html"), QByteArray("<p>text</p>\n"));
            break;
        }
        case Road::Open:
            QVERIFY(putThere());
            f.prompts.expectMessage(MsgResult::Ok, "Can't open '" + pipe + "'");
            QVERIFY(!f.main->OpenFileInNewDocument(pipe));
            break;
        case Road::CommandLine:
            QVERIFY(putThere());
            f.prompts.expectMessage(MsgResult::Ok, "Can't open '" + pipe + "'");
            f.main->LoadNewDoc();
            f.main->ActiveLoadFile(pipe);
            break;
        case Road::Template: {
            QFile plain(pipe);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.write("<p>t</p>");
            plain.close();
            f.main->RefreshTemplateList();
            QCOMPARE(f.main->List3->count(), 1);
            f.main->List3->setCurrentRow(0);
            QVERIFY(putThere());
            f.prompts.expectMessage(MsgResult::Ok, "'" + name + "'");
            f.main->List3_DblClick();
            QCOMPARE(f.main->ActiveForm()->rtfText->Text(), QString());
            break;
        }
        case Road::ImportPresetfile: {
            QVERIFY(putThere());
            f.main->menuItem("mnuTidyTools")->trigger();
            auto *w = qobject_cast<TidyScript *>(f.main->loadedWindow("TidyScript"));
            QVERIFY(w);
            f.prompts.expectOpenFile(pipe).expectMessage(MsgResult::Ok, pipe);
            w->mnuImport->trigger();
            break;
        }
        case Road::ConvertRtf: {
            QVERIFY(putThere());
            f.prompts.expectOpenFile(pipe).expectMessage(MsgResult::Ok, name);
            bool opened = false;
            whenModalOpens<frmRTF>([&opened](frmRTF *dlg) {
                opened = true;
                QTest::keyClicks(dlg->RTF, "kept");
                dlg->mnuOpen->trigger();
                QCOMPARE(dlg->RTF->toPlainText(), QString("kept"));
                dlg->close();
            });
            f.main->menuItem("mnuRTF2HTML")->trigger();
            QVERIFY(opened);
            break;
        }
        case Road::LoadClipboard:
            QVERIFY(putThere());
            f.prompts.expectOpenFile(pipe).expectMessage(MsgResult::Ok, name);
            f.main->menuItem("LoadClipboard")->trigger();
            break;
        case Road::Background: {
            // Pictures around it are shown as ever; its cell and, once it is
            // picked, the preview say why it is not.
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QVERIFY(picture.save(folder + "/a.bmp", "BMP") && picture.save(folder + "/z.bmp", "BMP"));
            QVERIFY(putThere());
            QVERIFY(f.main->OpenFileInNewDocument(f.env.writeFile("site/page.html", "<body>")));
            QPointer<frmBackground> dlg = new frmBackground(f.main.get(), new BackgroundPreview);
            f.prompts.expectFolder(folder);
            dlg->SSTab2->setCurrentIndex(1);
            dlg->FButton2->Click();
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), 30000);
            QCOMPARE(dlg->List2->count(), 3);
            QCOMPARE(dlg->List2->item(1)->text(), name);
            for (QLabel *cell : dlg->findChildren<QLabel *>())
                if (cell->toolTip().contains("is not shown"))
                    told << cell->toolTip();
            QCOMPARE(told.size(), 1);
            dlg->Image2_Click(1);
            QFile page(frmBackground::PreviewPage());
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QString back = QString::fromUtf8(page.readAll());
            QVERIFY2(back.contains("is not shown") && back.contains(name), qPrintable(back));
            delete dlg;
            break;
        }
        }
        QVERIFY2(!watch.waited(), "the road waited on the pipe");
    }
    QVERIFY(f.prompts.allAnswered());
    if (road != Road::SearchStage && road != Road::Background)
        told = f.prompts.messages();
    // Said, naming the file and what stood there.
    const QStringList naming = told.filter(name);
    QVERIFY2(!naming.isEmpty(), qPrintable(told.join('\n')));
    QVERIFY2(naming.first().contains(telling(kind, fromListing)), qPrintable(naming.first()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (road == Road::Open || road == Road::CommandLine)
        QCOMPARE(f.openCount(), 0);
}

TARNEL_TEST_MAIN(TestPipeAtName)
#include "tst_pipeatname.moc"
