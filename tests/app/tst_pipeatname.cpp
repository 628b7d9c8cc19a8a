// A named pipe at the name a road reads: each road ends at once, says which file it left, and never waits on the pipe.
#include "commands/globalsearch.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/rtfbox.h"
#include "support/pipewatch.h"
#include "support/whenmodal.h"
#include "tools/tidyscript.h"
#include "web/frmrtf.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

class TestPipeAtName : public QObject
{
    Q_OBJECT
private slots:
    void roadEndsAndTellsTheFileItLeft_data();
    void roadEndsAndTellsTheFileItLeft();
};

namespace {

enum class Road { SearchStage, Open, CommandLine, Template, ImportPresetfile, ConvertRtf, LoadClipboard };

// The pages of a folder searched, each holding the text looked for.
const QStringList kPages = {"a.html", "b.html", "c.html"};

} // namespace

Q_DECLARE_METATYPE(Road)

void TestPipeAtName::roadEndsAndTellsTheFileItLeft_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<QString>("name");
    // The search stage's pipe comes between the listing and the read, as
    // another member of a shared folder swaps it in; the others stand at
    // the name when the person's choice is read.
    QTest::newRow("search stage, page swapped after the listing") << Road::SearchStage << "b.html";
    QTest::newRow("open") << Road::Open << "page.html";
    QTest::newRow("open from the command line") << Road::CommandLine << "page.html";
    QTest::newRow("template swapped after the list was made") << Road::Template << "plain.html";
    QTest::newRow("import presetfile") << Road::ImportPresetfile << "all.tps";
    QTest::newRow("convert rtf to html") << Road::ConvertRtf << "letter.rtf";
    QTest::newRow("load clipboard") << Road::LoadClipboard << "clips.clp";
}

void TestPipeAtName::roadEndsAndTellsTheFileItLeft()
{
    QFETCH(Road, road);
    QFETCH(QString, name);
    DocumentFixture f;
    const QString folder = f.env.scratch() + "/site";
    QDir().mkpath(folder);
    const QString pipe = (road == Road::Template ? f.env.programFolder() + "/Templates" : folder) + "/" + name;
    QStringList told;  // what the road said: report lines or messages
    {
        // Held until the road is over: a road that waits on the pipe is
        // freed after the bound and the row fails, instead of hanging.
        PipeWatch watch(pipe);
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
                    QVERIFY(PutPipeAt(pipe));
            };
            const int found = RunGlobalSearch(run);
            QCOMPARE(found, 2);
            QCOMPARE(DocumentFixture::read(folder + "/a.html"), QByteArray("<p>text</p>\n"));
            QCOMPARE(DocumentFixture::read(folder + "/c.html"), QByteArray("<p>text</p>\n"));
            break;
        }
        case Road::Open:
            QVERIFY(PutPipeAt(pipe));
            f.prompts.expectMessage(MsgResult::Ok, "Can't open '" + pipe + "'");
            QVERIFY(!f.main->OpenFileInNewDocument(pipe));
            break;
        case Road::CommandLine:
            QVERIFY(PutPipeAt(pipe));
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
            QVERIFY(PutPipeAt(pipe));
            f.prompts.expectMessage(MsgResult::Ok, "'" + name + "'");
            f.main->List3_DblClick();
            QCOMPARE(f.main->ActiveForm()->rtfText->Text(), QString());
            break;
        }
        case Road::ImportPresetfile: {
            QVERIFY(PutPipeAt(pipe));
            f.main->menuItem("mnuTidyTools")->trigger();
            auto *w = qobject_cast<TidyScript *>(f.main->loadedWindow("TidyScript"));
            QVERIFY(w);
            f.prompts.expectOpenFile(pipe).expectMessage(MsgResult::Ok, pipe);
            w->mnuImport->trigger();
            break;
        }
        case Road::ConvertRtf: {
            QVERIFY(PutPipeAt(pipe));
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
            QVERIFY(PutPipeAt(pipe));
            f.prompts.expectOpenFile(pipe).expectMessage(MsgResult::Ok, name);
            f.main->menuItem("LoadClipboard")->trigger();
            break;
        }
        QVERIFY2(!watch.waited(), "the road waited on the pipe");
    }
    QVERIFY(f.prompts.allAnswered());
    if (road != Road::SearchStage)
        told = f.prompts.messages();
    // Said, naming the file and what stood there.
    const QStringList naming = told.filter(name);
    QVERIFY2(!naming.isEmpty(), qPrintable(told.join('\n')));
    QVERIFY2(naming.first().contains("pipe"), qPrintable(naming.first()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (road == Road::Open || road == Road::CommandLine)
        QCOMPARE(f.openCount(), 0);
}

TARNEL_TEST_MAIN(TestPipeAtName)
#include "tst_pipeatname.moc"
