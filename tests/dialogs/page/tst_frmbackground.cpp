// The Background dialog on real document windows: gallery and own grids, preview page and the body tag written on OK.
#include "dialogs/page/backgroundpreview.h"
#include "dialogs/page/frmbackground.h"
#include "dialogs/elements/pagedialogparts.h"
#include "document/designview.h"
#include "document/pageaddress.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

// Runs the Background dialog against a real main window and documents in a scratch folder. Each
// test writes pictures, opens a page where it needs one, creates the dialog, lets its grids fill
// from the event loop and then clicks. Answers to folder, save and message prompts must be queued
// before the click that brings them up, in the order in which the dialog asks. The results are
// read from the widgets, the preview page on disk, the copied files and the text of the document.
// The dialogs are created with new and held in a QPointer, which turns null once a dialog has
// deleted itself.
class TestFrmBackground : public QObject
{
    Q_OBJECT
private slots:
    void galleryGrid();
    void galleryScrolls();
    void clicksWhileLoading();
    void okGallery_data();
    void okGallery();
    void okOwn_data();
    void okOwn();
    void untitledPageGetsTheFullAddress_data();
    void untitledPageGetsTheFullAddress();
    void cancelLeavesThePage();
    void designView();
    void webPreview();
};

namespace {

// Milliseconds, for steps that wait on the grids or on the web engine.
constexpr int kWait = 30000;
// The dialog's layout is given in twips, whereas widget positions are in pixels, so expected
// values go through the same conversion as the program's.
int px(int twips) { return Units::twipsToPixels(twips); }

void writePicture(const QString &path, const char *format, QRgb colour = qRgb(200, 220, 240))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    // A failed check here leaves just this helper; the test goes on and is marked as failed.
    QVERIFY(image.save(path, format));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A gallery of count BMP pictures, named so they sort in number order.
void writeGallery(int count)
{
    const QString folder = frmBackground::GalleryFolder();
    for (int i = 0; i < count; ++i)
        writePicture(folder + QString("/tile%1.bmp").arg(i, 2, 10, QLatin1Char('0')), "BMP");
}

frmBackground *openDialog(frmMain *main)
{
    // The plain BackgroundPreview stands in for the web view the dialog makes by default, so these
    // tests don't have to load a page in the web engine.
    auto *dlg = new frmBackground(main, new BackgroundPreview);
    // A dialog still filling shows in the checks that follow.
    (void)QTest::qWaitFor([dlg] { return !dlg->filling(); }, kWait);
    return dlg;
}

// A saved page in scratch/site, so addresses are made relative to that folder.
frmDocument *sitePage(DocumentFixture &f, const QString &text)
{
    const QString path = f.env.writeFile("site/page.html", text.toUtf8());
    frmDocument *doc = f.main->OpenFileInNewDocument(path);
    // The caret is put at the start because a page without a body tag gets the new tag there, and
    // the expected texts rely on it.
    if (doc)
        doc->rtfText->setSelStart(0);
    return doc;
}

QString backPage()
{
    // A missing preview page gives an empty string, so the checks on its content fail instead of
    // stopping here.
    QFile f(frmBackground::PreviewPage());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

void TestFrmBackground::galleryGrid()
{
    DocumentFixture f;
    const QString folder = frmBackground::GalleryFolder();
    // Seven pictures: BMP, JPEG, one Qt cannot read; the PNG and the text are left out.
    for (const char *name : {"a.bmp", "B.bmp", "c.bmp", "d.bmp", "f.bmp"})
        writePicture(folder + "/" + name, "BMP");
    writePicture(folder + "/e.jpg", "JPG");
    // The ending says picture but the content can't be decoded. The file must still take its place
    // in the list and the grid, so that list rows and cells keep the same numbers.
    writeBytes(folder + "/g.bmp", "this is no picture");
    writePicture(folder + "/h.png", "PNG");
    writeBytes(folder + "/notes.txt", "x");

    QPointer<frmBackground> dlg = openDialog(f.main.get());
    QCOMPARE(dlg->windowTitle(), QString("Background"));
    QCOMPARE(dlg->SSTab2->tabText(0), QString("Gallery"));
    QCOMPARE(dlg->SSTab2->tabText(1), QString("Own"));
    QCOMPARE(dlg->SSTab2->currentIndex(), 0);
    QStringList names;
    for (int i = 0; i < dlg->List1->count(); ++i)
        names << dlg->List1->item(i)->text();
    // The names are sorted without regard to case, or "B.bmp" would come before "a.bmp". Cells 4
    // and 6 used below are therefore e.jpg and g.bmp.
    QCOMPARE(names, (QStringList{"a.bmp", "B.bmp", "c.bmp", "d.bmp", "e.jpg", "f.bmp", "g.bmp"}));
    QCOMPARE(dlg->Image1.size(), 7);
    // The labels on the canvas are counted as well, which shows that no cell exists beside those
    // in the Image1 list.
    QCOMPARE(dlg->SSTab1->findChildren<QLabel *>("Image1").size(), 7);
    // Cell 5 ends the first row at 120 + 5 * 955 = 4895 twips and cell 6 starts the second at 120
    // + 955 = 1075.
    QCOMPARE(dlg->Image1[5]->pos(), QPoint(px(4895), px(120)));
    QCOMPARE(dlg->Image1[6]->pos(), QPoint(px(120), px(1075)));
    QCOMPARE(dlg->Image1[0]->size(), QSize(px(855), px(855)));
    QVERIFY(!dlg->Image1[4]->pixmap().isNull());
    QVERIFY(dlg->Image1[6]->pixmap().isNull()); // unreadable: an empty cell
    QVERIFY(!dlg->VScroll1->isEnabled());

    // Opened on the first picture.
    auto *pane = qobject_cast<BackgroundPreview *>(dlg->WebBrowser1);
    QCOMPARE(pane->shownPage(), frmBackground::PreviewPage());
    QVERIFY(backPage().contains(QUrl::fromLocalFile(folder + "/a.bmp").toString(QUrl::FullyEncoded)));
    // L1 holds the number of the chosen picture as text, counted from 0, and Shape1 is the frame
    // laid over its cell.
    QCOMPARE(dlg->L1->text(), QString("0"));
    QCOMPARE(dlg->Shape1->pos(), dlg->Image1[0]->pos());

    // A click moves the frame and the preview; an empty cell can be picked too.
    QTest::mouseClick(dlg->Image1[6], Qt::LeftButton);
    QCOMPARE(dlg->L1->text(), QString("6"));
    QCOMPARE(dlg->Shape1->pos(), dlg->Image1[6]->pos());
    // The closing quote is part of the search, so the name must be the very end of the address.
    QVERIFY(backPage().contains("/g.bmp\""));
    dlg->close();
}

void TestFrmBackground::galleryScrolls()
{
    DocumentFixture f;
    // Six full rows hold 36 pictures and still fit, so 37 is the smallest number that makes the
    // gallery scroll.
    writeGallery(37);
    QPointer<frmBackground> dlg = openDialog(f.main.get());
    QCOMPARE(dlg->Image1.size(), 37);
    QCOMPARE(dlg->Image1[36]->pos(), QPoint(px(120), px(5850)));
    QVERIFY(dlg->VScroll1->isEnabled());
    // The bar works in negative twips: its minimum is minus the canvas height of 6705, where the
    // canvas stands at the top, and its maximum is -(5895 - 150) = -5745.
    QCOMPARE(dlg->VScroll1->minimum(), -6705);
    QCOMPARE(dlg->VScroll1->maximum(), -5745);
    QCOMPARE(dlg->VScroll1->value(), -6705);
    QCOMPARE(dlg->VScroll1->singleStep(), 100);
    QCOMPARE(dlg->VScroll1->pageStep(), 1000);
    QCOMPARE(dlg->SSTab1->height(), px(6705));
    QCOMPARE(dlg->SSTab1->y(), 0);
    dlg->VScroll1->setValue(dlg->VScroll1->maximum());
    // Going from -6705 to -5745 is a way of 960 twips, and the canvas moves up by that much.
    QCOMPARE(dlg->SSTab1->y(), px(-960));
    dlg->close();
}

void TestFrmBackground::clicksWhileLoading()
{
    DocumentFixture f;
    writeGallery(20);
    const QString own = f.env.scratch() + "/own";
    for (int i = 0; i < 3; ++i)
        writePicture(own + QString("/p%1.bmp").arg(i), "BMP");
    // The dialog is made directly and not through openDialog, which would wait until the grid was
    // full.
    QPointer<frmBackground> dlg = new frmBackground(f.main.get(), new BackgroundPreview);
    // The timer's handler is called by hand to start the filling at a known moment, so exactly one
    // thumbnail exists when it returns.
    dlg->Timer1_Timer();
    // One thumbnail per turn of the event loop.
    QCOMPARE(dlg->Image1.size(), 1);
    QVERIFY(dlg->filling());
    // The turns of the event loop add more cells, as cell 1 must exist before it can be clicked.
    // The check after them makes sure that the filling is still under way at that click.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(dlg->Image1.size() < 20);
    QTest::mouseClick(dlg->Image1[1], Qt::LeftButton);
    QCOMPARE(dlg->L1->text(), QString("1"));

    // Turning to the own tab fills it while the gallery goes on.
    f.prompts.expectFolder(own);
    // The folder answer is already queued here, as the button handler below asks for it at once.
    dlg->SSTab2->setCurrentIndex(1);
    dlg->FButton2_Click();
    QCOMPARE(dlg->Label1->text(), QDir::toNativeSeparators(own));
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), kWait);
    // Both grids must end up complete, and the choice made during the filling must not be reset
    // when the last thumbnails arrive.
    QCOMPARE(dlg->Image1.size(), 20);
    QCOMPARE(dlg->Image2.size(), 3);
    QCOMPARE(dlg->L1->text(), QString("1"));
    dlg->close();
}

void TestFrmBackground::okGallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    const QString v = "background=\"img/sea.jpeg\"";
    QTest::newRow("body") << "<html>\r\n<body>\r\n<p>x</p>\r\n</body>"
                          << "<html>\r\n<body " + v + ">\r\n<p>x</p>\r\n</body>";
    // The attribute is replaced where it stands and its name is written in small letters, while
    // the tag name keeps its capitals.
    QTest::newRow("body with background") << "<BODY Background=\"old.gif\" text=red>"
                                          << "<BODY " + v + " text=red>";
    QTest::newRow("unquoted background") << "<body background=old.gif>" << "<body " + v + ">";
    QTest::newRow("background in style")
        << "<body style=\"background:url(x.gif)\">" << "<body style=\"background:url(x.gif)\" " + v + ">";
    QTest::newRow("no body: at the caret") << "<p>x</p>" << "<body " + v + "><p>x</p>";
    // That makes 9 + 250 + 3 = 262 characters of attributes, so the end of the tag lies beyond
    // 201.
    const QString attrs = " onload=\"" + QString(250, QLatin1Char('f')) + "()\"";
    QTest::newRow("body tag over 201 characters")
        << "<head></head><body" + attrs + "><p>" << "<head></head><body" + attrs + " " + v + "><p>";
}

void TestFrmBackground::okGallery()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    DocumentFixture f;
    // This picture sorts first and is the one chosen on opening. The test picks the second, so
    // ignoring the click would give the wrong name and the wrong bytes.
    writePicture(frmBackground::GalleryFolder() + "/river.bmp", "BMP", qRgb(1, 2, 3));
    writePicture(frmBackground::GalleryFolder() + "/sea.jpeg", "JPG");
    frmDocument *doc = sitePage(f, page);
    QVERIFY(doc);
    // The address is written relative to this folder, so a target in site/img becomes
    // "img/sea.jpeg".
    QCOMPARE(ProjectFolder(f.main.get()), QFileInfo(doc->Caption()).absolutePath());

    QPointer<frmBackground> dlg = openDialog(f.main.get());
    QTest::mouseClick(dlg->Image1[1], Qt::LeftButton);
    const QString target = f.env.scratch() + "/site/img/sea.jpeg";
    // The folder has to exist beforehand, since the copy doesn't create it.
    QDir().mkpath(QFileInfo(target).absolutePath());
    f.prompts.expectSaveFile(target);
    dlg->Command5->click();
    // The dialog isn't gone as soon as the click returns; its deletion needs the event loop, hence
    // the waiting check.
    QTRY_VERIFY(!dlg);
    QCOMPARE(f.prompts.lastFileRequest.fileName, QString("sea.jpeg"));
    // The filter takes the last three letters of "sea.jpeg", which are "peg".
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("PEG format (*.peg)"));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(target), TestEnv::readFile(frmBackground::GalleryFolder() + "/sea.jpeg"));
    QCOMPARE(doc->rtfText->Text(), expected);
    QVERIFY(doc->isModified());
    // A single undo must bring the whole page back, so the tag has to be written as one step.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), page);
}

void TestFrmBackground::okOwn_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The page is in site and the picture in its neighbour pics, so the address climbs one folder.
    // A copy saved beside the page needs just its name.
    QTest::newRow("No: used where it is") << false << "wall.bmp" << "../pics/wall.bmp";
    QTest::newRow("Yes: copied") << true << "wall.bmp" << "wall.bmp";
    // The value is written as the file is named, a double quote as &quot; so
    // the tag stays whole; the preview page escapes it.
    QTest::newRow("a name with a quote") << false << "a\"b<i>.bmp" << "../pics/a\"b<i>.bmp";
}

void TestFrmBackground::okOwn()
{
    QFETCH(bool, copy);
    QFETCH(QString, name);
    QFETCH(QString, value);
    DocumentFixture f;
    const QString pics = f.env.scratch() + "/pics";
    writePicture(pics + "/" + name, "BMP");
    frmDocument *doc = sitePage(f, "<body>");
    QVERIFY(doc);

    QPointer<frmBackground> dlg = openDialog(f.main.get());
    f.prompts.expectFolder(pics);
    dlg->SSTab2->setCurrentIndex(1);
    dlg->FButton2->Click();
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), kWait);
    QCOMPARE(dlg->List2->count(), 1);
    QCOMPARE(dlg->L2->text(), QString("0"));
    const QString back = backPage();
    // Two quotes and two "<" belong to the page's own markup. The row with a quote and "<i>" in
    // the name would raise these counts if the name weren't escaped.
    QCOMPARE(back.count('"'), 2);
    QCOMPARE(back.count('<'), 2);

    // The question comes before the Save dialog, so it is queued first. Its wording has to match
    // what the dialog shows, spelling included.
    f.prompts.expectMessage(copy ? MsgResult::Yes : MsgResult::No, "more suiteble folder");
    const QString target = f.env.scratch() + "/site/" + name;
    if (copy)
        f.prompts.expectSaveFile(target);
    dlg->Command5->click();
    QTRY_VERIFY(!dlg);
    QVERIFY(f.prompts.allAnswered());
    // With No, nothing may be written into the page's folder.
    QCOMPARE(QFile::exists(target), copy);
    // The expected tag escapes the quote but leaves "<" and ">" of the name as they are.
    QCOMPARE(doc->rtfText->Text(), "<body background=\"" + QString(value).replace("\"", "&quot;") + "\">");
}

// An untitled page stands in the program's temporary folder until it is
// saved somewhere else: an address from there would lead nowhere then. It
// gets the picture's full address, as the Image dialog gives it, and is told
// so; from either tab, copied or not.
void TestFrmBackground::untitledPageGetsTheFullAddress_data()
{
    QTest::addColumn<bool>("gallery");
    QTest::addColumn<bool>("copy");
    // A gallery picture has no row without a copy, because the question whether to copy is asked
    // for the own tab alone.
    QTest::newRow("gallery, copied") << true << true;
    QTest::newRow("own, copied") << false << true;
    QTest::newRow("own, where it is") << false << false;
}

void TestFrmBackground::untitledPageGetsTheFullAddress()
{
    QFETCH(bool, gallery);
    QFETCH(bool, copy);
    DocumentFixture f;
    const QString pics = f.env.scratch() + "/pages";
    writePicture(frmBackground::GalleryFolder() + "/Star.bmp", "BMP");
    // Both folders hold a picture of the same name, so the full address is what tells which file
    // was used. The capital S must survive in it.
    writePicture(pics + "/Star.bmp", "BMP");
    frmDocument *doc = f.newDocument();
    QVERIFY(doc);
    QVERIFY(doc->isUntitled());
    doc->rtfText->setText("<html><body>\r\n<p>x</p>");

    QPointer<frmBackground> dlg = openDialog(f.main.get());
    if (!gallery) {
        f.prompts.expectFolder(pics);
        dlg->SSTab2->setCurrentIndex(1);
        dlg->FButton2->Click();
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), kWait);
        f.prompts.expectMessage(copy ? MsgResult::Yes : MsgResult::No, "more suiteble folder");
    }
    // Without a copy the address must point at the picture in its own folder; with one, at the
    // place it was saved to.
    const QString target = copy ? f.env.scratch() + "/site/img/Star.bmp" : pics + "/Star.bmp";
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (copy)
        f.prompts.expectSaveFile(target);
    // This notice is the last prompt, after the question and the Save dialog, and comes whether
    // the picture was copied or not.
    f.prompts.expectMessage(MsgResult::Ok, "will insert the absolute path");
    dlg->Command5->click();
    QTRY_VERIFY(!dlg);
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(QFile::exists(target));
    QCOMPARE(doc->rtfText->Text(), "<html><body background=\"file://" + target + "\">\r\n<p>x</p>");
}

void TestFrmBackground::cancelLeavesThePage()
{
    DocumentFixture f;
    writePicture(frmBackground::GalleryFolder() + "/river.bmp", "BMP");
    frmDocument *doc = sitePage(f, "<body>");
    QVERIFY(doc);

    // A cancelled Save dialog.
    QPointer<frmBackground> dlg = openDialog(f.main.get());
    // An answer of nullopt stands for leaving the Save dialog without choosing a file.
    f.prompts.expectSaveFile(std::nullopt);
    dlg->Command5->click();
    QTRY_VERIFY(!dlg);

    // A copy that fails: the target folder does not exist, which is told.
    dlg = openDialog(f.main.get());
    f.prompts.expectSaveFile(f.env.scratch() + "/no/such/folder/river.bmp")
        .expectMessage(MsgResult::Ok, "Tarnel can't copy the background picture. '" + f.env.scratch()
                                          + "/no/such/folder/river.bmp' could not be written: The folder '"
                                          + f.env.scratch() + "/no/such/folder' does not exist.");
    dlg->Command5->click();
    QTRY_VERIFY(!dlg);
    QVERIFY(f.prompts.allAnswered());

    // A copy onto the picture itself keeps the picture and uses it where it is.
    const QByteArray before = TestEnv::readFile(frmBackground::GalleryFolder() + "/river.bmp");
    dlg = openDialog(f.main.get());
    dlg->Command4->click();
    QTRY_VERIFY(!dlg);
    // The document is shared by all the dialogs in this test, so this covers the three before it:
    // the cancelled save, the failed copy and the cancel button. The step that does change the
    // page has to come last.
    QCOMPARE(doc->rtfText->Text(), QString("<body>"));
    QVERIFY(!doc->isModified());

    dlg = openDialog(f.main.get());
    f.prompts.expectSaveFile(frmBackground::GalleryFolder() + "/river.bmp");
    dlg->Command5->click();
    QCOMPARE(TestEnv::readFile(frmBackground::GalleryFolder() + "/river.bmp"), before);
    // The start and the end of the address are compared separately, because the part between
    // depends on where the gallery folder lies.
    QVERIFY(doc->rtfText->Text().startsWith("<body background=\""));
    QVERIFY(doc->rtfText->Text().endsWith("/Backgrounds/river.bmp\">"));
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmBackground::designView()
{
    DocumentFixture f;
    writePicture(frmBackground::GalleryFolder() + "/river.bmp", "BMP");
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("metatags.html", "site/page.html"));
    QVERIFY(doc);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    // The design view loads asynchronously, and the dialog must not be opened before it is ready.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);

    QPointer<frmBackground> dlg = openDialog(f.main.get());
    // The picture is saved beside the page, so the address in the source is the bare name.
    f.prompts.expectSaveFile(f.env.scratch() + "/site/river.bmp");
    dlg->Command5->click();
    QTRY_VERIFY(!dlg);
    QVERIFY(doc->rtfText->Text().contains("<body background=\"river.bmp\">"));
    // The page already had a body tag; a count of two would mean that a second had been inserted
    // instead of the first being changed.
    QCOMPARE(doc->rtfText->Text().count("<body"), 1);
    QCOMPARE(doc->Status->text(), QString("Design"));
    // Writing the tag has to reach the design view as well, which takes a moment: first it must be
    // ready, then its own HTML must show the new picture.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains("river.bmp"), kWait);
}

void TestFrmBackground::webPreview()
{
    DocumentFixture f;
    writePicture(frmBackground::GalleryFolder() + "/river.bmp", "BMP");
    // Without a second argument the dialog makes its own preview, the one that shows the page in a
    // web view.
    QPointer<frmBackground> dlg = new frmBackground(f.main.get());
    auto *pane = qobject_cast<WebBackgroundPreview *>(dlg->WebBrowser1);
    QVERIFY(pane);
    // The spy is attached before the event loop runs again, so the end of the first load can't be
    // missed.
    QSignalSpy loaded(pane->view(), &QWebEngineView::loadFinished);
    dlg->show();
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kWait);
    QCOMPARE(loaded.first().first().toBool(), true);
    // Read through the program's page scheme, as the preview reads a page.
    QCOMPARE(PageAddress::FileOf(pane->view()->url()), std::optional<QString>(frmBackground::PreviewPage()));
    dlg->close();
}

TARNEL_TEST_MAIN(TestFrmBackground)
#include "tst_frmbackground.moc"
