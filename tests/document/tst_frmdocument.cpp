#include "document/documentpaths.h"
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/panelayout.h"
#include "tst_frmdocument_fixture.h"

#include "document/previewbrowser.h"
#include "app/frmend.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QListWidget>
#include <QToolBar>
#include <QSignalSpy>
#include <QTest>

// The document window: naming, the modified rule, closing with its save question, the page the preview reads, layout.
class TestFrmDocument : public QObject
{
    Q_OBJECT
private slots:
    void untitledNamesCountUp();
    void everyChangeMarksModified();
    void closeAsks_data();
    void closeAsks();
    void mainWindowCloseAsksEachDocumentByItsOwnName();
    void theProgramsCloseAsksEveryDocumentBeforeAnyGoes_data();
    void theProgramsCloseAsksEveryDocumentBeforeAnyGoes();
    void previewServesTheTextWithoutACopy();
    void filesBesideThePageAreNeverTouched();
    void hasExtension_data();
    void hasExtension();
    void paneLayout_data();
    void paneLayout();
    void framesQuestionNoStaysInSplit();
    void wordWrapFromSettings_data();
    void wordWrapFromSettings();
    void sourceModesAreStored();
    void unknownStoredModeStartsSplit_data();
    void unknownStoredModeStartsSplit();
    void previewAddressFollowsTheFileAtOnce_data();
    void previewAddressFollowsTheFileAtOnce();
};

void TestFrmDocument::untitledNamesCountUp()
{
    DocumentFixture f;
    const QString base = TempDirectory + "/Document";
    QCOMPARE(f.newDocument()->Caption(), base + "1.html");
    frmDocument *second = f.newDocument();
    QCOMPARE(second->Caption(), base + "2.html");
    QCOMPARE(f.newDocument()->Caption(), base + "3.html");
    QVERIFY(second->isUntitled());
    QVERIFY(f.windowOf(second)->close()); // unchanged: closes without a question
    QCOMPARE(f.openCount(), 2);
    // Numbers are never reused.
    QCOMPARE(f.newDocument()->Caption(), base + "4.html");
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestFrmDocument::everyChangeMarksModified()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QCOMPARE(doc->Modyfied->text(), QString());
    doc->FillText("<html></html>"); // a skeleton fill is no change
    QCOMPARE(doc->Modyfied->text(), QString());
    doc->rtfText->setSelStart(6);
    doc->rtfText->setSelText("x"); // what a dialog or macro writes, without touching the flag
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    const QString page = f.fixture("page.html");
    QVERIFY(doc->LoadDocumentFile(page));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    doc->rtfText->setSelection(0, 6);
    doc->rtfText->setSelText(QString());
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

void TestFrmDocument::closeAsks_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");      // -1: no question expected
    QTest::addColumn<QString>("saveName"); // "-": no save dialog; "": dialog cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    const int none = -1;
    QTest::newRow("unchanged") << false << false << none << "-" << true << false;
    QTest::newRow("cancel keeps it") << false << true << int(MsgResult::Cancel) << "-" << false << false;
    QTest::newRow("no drops the change") << false << true << int(MsgResult::No) << "-" << true << false;
    QTest::newRow("yes saves to its path") << false << true << int(MsgResult::Yes) << "-" << true << true;
    QTest::newRow("untitled unchanged") << true << false << none << "-" << true << false;
    QTest::newRow("untitled yes, dialog cancelled") << true << true << int(MsgResult::Yes) << "" << false << false;
    QTest::newRow("untitled yes, named") << true << true << int(MsgResult::Yes) << "named.html" << true << true;
}

void TestFrmDocument::closeAsks()
{
    QFETCH(bool, untitled);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, saveName);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    const QByteArray original = f.read(page);
    frmDocument *doc = untitled ? f.newDocument() : f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    if (modified) {
        doc->rtfText->setSelStart(0);
        doc->rtfText->setSelText("<!-- edit -->");
    }
    const QString caption = doc->Caption();
    if (answer >= 0)
        f.prompts.expectMessage(MsgResult(answer), "Do you want save " + caption + "?");
    const QString target = f.env.scratch() + "/" + saveName;
    if (saveName != "-")
        f.prompts.expectSaveFile(saveName.isEmpty() ? std::nullopt : std::optional<QString>(target));

    QPointer<frmDocument> guard(doc);
    const bool closed = f.windowOf(doc)->close();
    QCOMPARE(closed, closes);
    QVERIFY(f.prompts.allAnswered());
    // Enter on the question cancels the close.
    if (answer >= 0)
        QCOMPARE(int(f.prompts.lastMessageDefault), int(MsgDefault::Third));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(guard.isNull(), closes);
    if (!closes)
        QCOMPARE(doc->Modyfied->text(), QString("1"));
    if (!untitled)
        QCOMPARE(f.read(page) != original, written);
    else if (!saveName.isEmpty() && saveName != "-")
        QVERIFY(f.read(target).startsWith("<!-- edit -->"));
    // A document saved under a new name joins the recent files as a Save
    // would add it; one saved to its own name was there already.
    const bool named = untitled && written;
    QCOMPARE(GetSetting("Recent", "Recent1") == target, named);
    if (named)
        QVERIFY(!f.main->List1->findItems("named", Qt::MatchContains).isEmpty());
}

void TestFrmDocument::mainWindowCloseAsksEachDocumentByItsOwnName()
{
    DocumentFixture f;
    const QString page = f.fixture("page.html");
    frmDocument *changed = f.main->OpenFileInNewDocument(page);
    changed->rtfText->setSelText("x");
    frmDocument *clean = f.newDocument();
    QCOMPARE(f.main->ActiveForm(), clean);
    // The changed document is not the active one, yet its own name and state are asked about.
    f.prompts.expectMessage(MsgResult::Cancel, "Do you want save " + page + "?");
    QVERIFY(!f.main->close());
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.openCount(), 2);
}

void TestFrmDocument::theProgramsCloseAsksEveryDocumentBeforeAnyGoes_data()
{
    // The answers to the questions about the second and the third document
    // (the first is unchanged and not asked); -1: not asked.
    QTest::addColumn<int>("secondAnswer");
    QTest::addColumn<int>("lastAnswer");
    QTest::newRow("every one agrees") << int(MsgResult::No) << int(MsgResult::No);
    QTest::newRow("No, then Cancel") << int(MsgResult::No) << int(MsgResult::Cancel);
    QTest::newRow("Yes, then Cancel") << int(MsgResult::Yes) << int(MsgResult::Cancel);
    QTest::newRow("Cancel at the first question") << int(MsgResult::Cancel) << -1;
}

// The program's close asks each document, and only once every one agreed
// does anything go: no document window is taken from the screen before the
// closing window's tick ends the program. A Cancel at any question leaves
// every document open as it was: one answered No still holds its change,
// one answered Yes is saved, and the next close asks them again.
void TestFrmDocument::theProgramsCloseAsksEveryDocumentBeforeAnyGoes()
{
    QFETCH(int, secondAnswer);
    QFETCH(int, lastAnswer);
    const bool ends = secondAnswer != int(MsgResult::Cancel) && lastAnswer != int(MsgResult::Cancel);
    DocumentFixture f;
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    frmDocument *clean = f.main->OpenFileInNewDocument(f.fixture("page.html", "one.html"));
    const QString secondFile = f.fixture("page.html", "two.html");
    frmDocument *second = f.main->OpenFileInNewDocument(secondFile);
    frmDocument *last = f.main->OpenFileInNewDocument(f.fixture("page.html", "three.html"));
    QVERIFY(clean && second && last);
    const QByteArray secondOnDisk = DocumentFixture::read(secondFile);
    second->rtfText->setSelText("x");
    last->rtfText->setSelText("y");
    const QString secondText = second->rtfText->Text();
    const QList<QPointer<frmDocument>> docs{clean, second, last};
    QList<QPointer<QMdiSubWindow>> windows;
    for (frmDocument *doc : docs)
        windows << DocumentFixture::windowOf(doc);
    QList<QRect> places;
    for (const auto &w : windows)
        places << w->geometry();

    int ticks = 0;
    bool allOnScreen = false;
    frmEnd::setEnding([&] {
        ++ticks;
        allOnScreen = f.main->isVisible()
                      && std::all_of(windows.cbegin(), windows.cend(), [](const auto &w) { return w && w->isVisible(); })
                      && std::all_of(docs.cbegin(), docs.cend(), [](const auto &d) { return d && d->isVisible(); });
        // The closing window going ends the main window's wait for the
        // tick; leaving every loop would leave the next row's at once too.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEnd")
                w->deleteLater();
    });
    f.prompts.expectMessage(MsgResult(secondAnswer), "Do you want save " + second->Caption() + "?");
    if (lastAnswer >= 0)
        f.prompts.expectMessage(MsgResult(lastAnswer), "Do you want save " + last->Caption() + "?");
    const bool closed = f.main->close();
    QCOMPARE(closed, ends);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), lastAnswer >= 0 ? 2 : 1);
    QCOMPARE(ticks, ends ? 1 : 0);
    QCOMPARE(allOnScreen, ends);
    if (ends) {
        frmEnd::setEnding({});
        return;
    }
    // Everything stays as it was: every window open where it stood, the page
    // answered No still changed and its file as it was, the one answered Yes
    // saved and open, the one that cancelled with its work.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.main->isVisible());
    QCOMPARE(f.openCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(docs[i] && windows[i] && docs[i]->isVisible());
        QCOMPARE(windows[i]->geometry(), places[i]);
    }
    QCOMPARE(second->rtfText->Text(), secondText);
    const bool saved = secondAnswer == int(MsgResult::Yes);
    QCOMPARE(second->isModified(), !saved);
    QCOMPARE(DocumentFixture::read(secondFile) == secondOnDisk, !saved);
    QVERIFY(last->isModified());
    QVERIFY(!clean->isModified());

    // The next close asks again whatever is still changed, and ends.
    if (!saved)
        f.prompts.expectMessage(MsgResult::No, "Do you want save " + second->Caption() + "?");
    f.prompts.expectMessage(MsgResult::No, "Do you want save " + last->Caption() + "?");
    QVERIFY(f.main->close());
    frmEnd::setEnding({});
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(ticks, 1);
}

namespace {
// Every file below folder, relative to it.
QStringList filesIn(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}
} // namespace

void TestFrmDocument::previewServesTheTextWithoutACopy()
{
    DocumentFixture f("Split");
    const QString page = f.fixture("page.html", "site/page.html");
    const QStringList before = filesIn(f.env.scratch());
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QCOMPARE(doc->Status->text(), QString("Split"));
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelText("<!-- a -->");
    // The preview reads the page at the document's own path, from the
    // document: its text (as UTF-8, marked as such).
    const QUrl address = doc->PreviewAddress();
    QCOMPARE(PageAddress::FileOf(address), std::optional<QString>(page));
    QVERIFY(PageAddress::HostOf(address).startsWith("preview-"));
    const QByteArray served = QByteArray("\xEF\xBB\xBF") + doc->rtfText->Text().toUtf8();
    QCOMPARE(PageScheme::Read(address), std::optional<QByteArray>(served));
    // Nothing was written anywhere: not beside the page, not in the
    // temporary folder.
    QCOMPARE(filesIn(f.env.scratch()), before);
    QVERIFY(doc->Banen->text().isEmpty());
    // Closed, the page is no longer served from the document.
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    QVERIFY(f.windowOf(doc)->close());
    QCOMPARE(PageScheme::Read(address), std::optional<QByteArray>(DocumentFixture::read(page)));
    QCOMPARE(filesIn(f.env.scratch()), before);
}

void TestFrmDocument::filesBesideThePageAreNeverTouched()
{
    // A file of the person's where the old preview copy used to lie, and
    // untitled documents in the program's temporary folder.
    DocumentFixture f("Split");
    const QString page = f.fixture("page.html");
    const QString beside = f.env.scratch() + "/page_.html";
    {
        QFile foreign(beside);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("somebody else's file");
    }
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    doc->rtfText->setSelText("a");
    frmDocument *untitled = f.newDocument();
    untitled->FillText("<p>new</p>");
    untitled->rtfText->setSelText("b");
    QVERIFY(PageScheme::Read(untitled->PreviewAddress())->contains("<p>new</p>"));
    // No question, nothing written or removed.
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(f.read(beside), QByteArray("somebody else's file"));
    QCOMPARE(filesIn(TempDirectory), QStringList());
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    QVERIFY(f.windowOf(doc)->close());
    QVERIFY(f.windowOf(untitled)->close());
    QCOMPARE(f.read(beside), QByteArray("somebody else's file"));
}

void TestFrmDocument::hasExtension_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("extension");
    QTest::newRow("page") << "/web/page.html" << true;
    QTest::newRow("dot in folder only") << "/a.b/file" << false;
    QTest::newRow("two dots") << "/w/my.page.htm" << true;
    QTest::newRow("no caption") << "" << false;
}

void TestFrmDocument::hasExtension()
{
    QFETCH(QString, caption);
    QFETCH(bool, extension);
    QCOMPARE(DocumentPaths::HasExtension(caption), extension);
}

void TestFrmDocument::paneLayout_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("splitHV");
    QTest::addColumn<QRectF>("editor");
    QTest::addColumn<QRectF>("browser");
    QTest::addColumn<QRectF>("design");
    // W 6000, H 4400, toolbar 400: A = 4000.
    QTest::newRow("split horizontal") << "Split" << 0 << QRectF(0, 2030, 6000, 1970) << QRectF(0, 0, 6000, 1970) << QRectF();
    QTest::newRow("split vertical") << "Split" << 1 << QRectF(0, 0, 2970, 4000) << QRectF(3030, 0, 2970, 4000) << QRectF();
    QTest::newRow("source") << "HTML" << 0 << QRectF(0, 0, 6000, 4000) << QRectF() << QRectF();
    QTest::newRow("preview") << "Preview" << 0 << QRectF() << QRectF(0, 0, 6000, 4000) << QRectF();
    QTest::newRow("design") << "Design" << 0 << QRectF() << QRectF() << QRectF(0, 0, 6000, 4000);
}

void TestFrmDocument::paneLayout()
{
    QFETCH(QString, status);
    QFETCH(int, splitHV);
    QFETCH(QRectF, editor);
    QFETCH(QRectF, browser);
    QFETCH(QRectF, design);
    const PaneLayout l = PaneLayouts::Compute(ViewModeFromText(status), splitHV, 6000, 4400, 400);
    QVERIFY(l.changed);
    QCOMPARE(l.editor, editor);
    QCOMPARE(l.browser, browser);
    QCOMPARE(l.design, design);
    QCOMPARE(l.editorVisible, !editor.isNull());
    if (status == "Split" && splitHV == 0)
        QCOMPARE(l.splitH, QRectF(0, 1970, 6000, 60));
    QVERIFY(!PaneLayouts::Compute(ViewModeFromText("PreviewW"), 0, 6000, 4400, 400).changed);
    QCOMPARE(PaneLayouts::ClampBar(300, 4000), 600.0);
    QCOMPARE(PaneLayouts::ClampBar(3900, 4000), 3400.0);
}

void TestFrmDocument::framesQuestionNoStaysInSplit()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<FRAMESET cols=\"50%,50%\"></FRAMESET>");
    f.prompts.expectMessage(MsgResult::No, "contains frames");
    doc->Toolbar1_ButtonClick(4);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->Status->text(), QString("Split"));
    QCOMPARE(doc->Des->text(), QString());
}

void TestFrmDocument::wordWrapFromSettings_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("margin");
    QTest::newRow("missing") << QString() << 250000;
    QTest::newRow("0") << "0" << 250000;
    QTest::newRow("1") << "1" << 0;
}

void TestFrmDocument::wordWrapFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(int, margin);
    DocumentFixture f;
    if (!setting.isNull())
        SaveSetting("Editor", "WordWrap", setting);
    QCOMPARE(f.newDocument()->rtfText->Margin(), margin);
}

void TestFrmDocument::sourceModesAreStored()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QCOMPARE(doc->Status->text(), QString("HTML"));
    doc->Toolbar1_ButtonClick(1);
    QCOMPARE(GetSetting("Settings", "Mode"), QString("Split"));
    QVERIFY(doc->Toolbar1->actions()[0]->isChecked());
    QVERIFY(!doc->Toolbar1->actions()[1]->isChecked());
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(GetSetting("Settings", "Mode"), QString("HTML"));
    QVERIFY(doc->rtfText->isVisibleTo(doc));
    QVERIFY(!doc->WebBrowser1->isVisibleTo(doc));
    // The next window starts in the mode used last.
    QCOMPARE(f.newDocument()->Status->text(), QString("HTML"));
}

// A stored view mode the program does not know starts the default split
// view with the editor at its full height, not squeezed into no view at all.
void TestFrmDocument::unknownStoredModeStartsSplit_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mode");
    QTest::newRow("unknown word") << "Bogus" << "Split";
    QTest::newRow("empty") << "" << "Split";
    QTest::newRow("passing preview text") << "PreviewW" << "Split";
    QTest::newRow("known, other case") << "html" << "Split";
    QTest::newRow("known") << "HTML" << "HTML";
    // The program stores the source and split views alone. A window started
    // in design view would show its page before the file's text is read in,
    // and a save then writes what was typed over the whole page.
    QTest::newRow("design, written by hand") << "Design" << "Split";
    QTest::newRow("preview, written by hand") << "Preview" << "Split";
}

void TestFrmDocument::unknownStoredModeStartsSplit()
{
    QFETCH(QString, stored);
    QFETCH(QString, mode);
    DocumentFixture f(stored);
    f.main->resize(1000, 800);
    f.main->show();
    frmDocument *doc = f.newDocument();
    QTRY_VERIFY(doc->rtfText->isVisible());
    QTRY_VERIFY2(doc->rtfText->height() > 200, qPrintable(QString::number(doc->rtfText->height())));
    QCOMPARE(doc->Status->text(), mode);
}

void TestFrmDocument::previewAddressFollowsTheFileAtOnce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("source") << "HTML";
    QTest::newRow("split") << "Split";
}

void TestFrmDocument::previewAddressFollowsTheFileAtOnce()
{
    // Right after opening and after Save As, before any edit, the page stands
    // at the file's own path, never in the program's own temporary folder.
    QFETCH(QString, mode);
    DocumentFixture f(mode);
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    QCOMPARE(PageAddress::FileOf(doc->PreviewAddress()), std::optional<QString>(f.env.scratch() + "/page.html"));
    const QString other = f.env.scratch() + "/site/other.html";
    QDir().mkpath(f.env.scratch() + "/site");
    f.prompts.expectSaveFile(other);
    f.main->mnuFileSaveAs_Click();
    QCOMPARE(PageAddress::FileOf(doc->PreviewAddress()), std::optional<QString>(other));
    QCOMPARE(PageScheme::Read(doc->PreviewAddress()),
             std::optional<QByteArray>(QByteArray("\xEF\xBB\xBF") + doc->rtfText->Text().toUtf8()));
    QCOMPARE(filesIn(f.env.scratch() + "/site"), QStringList{"other.html"});
    // A name without an extension has no page: the preview stays blank.
    f.prompts.expectSaveFile(f.env.scratch() + "/site/README");
    f.main->mnuFileSaveAs_Click();
    QVERIFY(doc->PreviewAddress().isEmpty());
}

TARNEL_TEST_MAIN(TestFrmDocument)
#include "tst_frmdocument.moc"
