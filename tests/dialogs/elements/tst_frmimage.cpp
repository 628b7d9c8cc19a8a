// The image dialog on real document windows: recent addresses, picking and measuring pictures, the size marking, the composed alternative text, the picture viewer, insert and edit modes, Cancel and Help.
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "dialogs/elements/addresscombo.h"
#include "dialogs/elements/dialogtesting.h"
#include "dialogs/elements/frmimage.h"
#include "dialogs/elements/pictureviewer.h"
#include "dialogs/elements/recentaddresses.h"
#include "platform/programfolder.h"
#include "support/pipewatch.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Works the image dialog through its own widgets and checks the tag it writes, the sizes it
// measures and the addresses it remembers. Pictures are created on disk by the tests, always 100
// by 50, and are reached through addresses relative to a document placed at site/page.html, or by
// full path when the document is untitled. Queued answers stand in for file pickers and messages,
// and have to be queued before the click that needs them. Modal windows, the dialog itself or its
// picture viewer, are handled in callbacks registered before they open.
class TestFrmImage : public QObject
{
    Q_OBJECT
private slots:
    void opensInInsertMode();
    void measure_data();
    void measure();
    void measureFailure_data();
    void measureFailure();
    void browseWhileUntitled();
    void browseLinkTarget();
    void autoGenerate();
    void viewer_data();
    void viewer();
    void insertFromTheMenu();
    void editTag_data();
    void editTag();
    void cancelTouchesNothing();
    void help();
};

namespace {

// A 100 by 50 picture in the given format, written where the test says.
QString writePicture(const QString &path, const char *format)
{
    // QImage::save does not create folders, so the path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The two sides differ, so a mix-up of width and height shows in the tests that read them
    // back.
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0xC0));
    // An empty string means the picture could not be written, for example because the format has
    // no writer. Callers check for it so that a missing file is not blamed on the dialog.
    return image.save(path, format) ? path : QString();
}

} // namespace

void TestFrmImage::opensInInsertMode()
{
    DocumentFixture f;
    // Both address boxes are filled from this one list. It is stored unsorted with A.html twice,
    // and comes out as A.html, b.gif, c.jpg, sorted without regard to case.
    WriteFilesDat(f, "b.gif\r\nA.html\r\nA.html\r\nc.jpg\r\n");
    f.newDocument();
    frmImage dlg(f.main.get());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Insert Image"));
    QVERIFY(!dlg.EditT());
    // There is no tag to read in insert mode, so the timer stays off. cancelTouchesNothing() waits
    // for it to stop before it fills the boxes.
    QVERIFY(!dlg.Timer1->isActive());
    QCOMPARE(dlg.Combo2->currentText(), QString("(None)"));
    QCOMPARE(ComboItems(dlg.Combo2), (QStringList{"(None)", "Left", "Right", "Top", "Middle", "Bottom"}));
    QCOMPARE(dlg.Combo1->count(), 16);
    QCOMPARE(dlg.Combo1->currentText(), QString());
    for (QComboBox *box : {dlg.Text1, dlg.Combo3}) {
        QCOMPARE(ComboItems(box), (QStringList{"A.html", "b.gif", "c.jpg"}));
        QCOMPARE(box->currentText(), QString());
    }
    // A new picture can be wrapped in a link, so the link box and its browse button are available.
    // In edit mode the box is disabled and the button hidden, as editTag() checks.
    QVERIFY(dlg.Combo3->isEnabled());
    QVERIFY(dlg.FButton1->isVisible());
    QVERIFY(!dlg.Text5->isVisible() && !dlg.Text6->isVisible());
    QCOMPARE(dlg.Command5->text(), QString("<"));
    QCOMPARE(dlg.Command5->toolTip(), QString("Auto generate"));
    QCOMPARE(dlg.ActiveButton2->toolTip(), QString("Calculate original size"));
    QCOMPARE(dlg.Command4->toolTip(), QString("Resize image"));
    dlg.close();
}

void TestFrmImage::measure_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bmp") << QByteArray("BMP");
    // JPEG does not keep exact colours, but the test looks at the size alone.
    QTest::newRow("jpeg") << QByteArray("JPG");
}

void TestFrmImage::measure()
{
    QFETCH(QByteArray, format);
    DocumentFixture f;
    SavedDocument(f, "site/page.html", "");
    const QString picture = writePicture(f.env.scratch() + "/site/pics/a." + format.toLower(), format.constData());
    QVERIFY(!picture.isEmpty());
    frmImage dlg(f.main.get());
    dlg.show();
    // The address is resolved against the document's folder, so pics/a.bmp means site/pics/a.bmp
    // below the scratch folder.
    dlg.Text1->setEditText("pics/a." + format.toLower());
    QTest::mouseClick(dlg.ActiveButton2, Qt::LeftButton);
    QCOMPARE(dlg.Text3->text(), QString("100"));
    QCOMPARE(dlg.Text4->text(), QString("50"));
    // Plain type means that the box agrees with the measured size. Bold marks a size that would
    // stretch the picture.
    QVERIFY(!dlg.Text3->font().bold());
    QVERIFY(!dlg.Text4->font().bold());

    // Selecting the old number first makes the keys replace it; otherwise they would be added to
    // it. 120 differs from the measured 100 and turns bold, and typing 100 again turns it plain.
    // The height is judged on its own and stays plain.
    dlg.Text3->selectAll();
    QTest::keyClicks(dlg.Text3, "120");
    QVERIFY(dlg.Text3->font().bold());
    QVERIFY(!dlg.Text4->font().bold());
    dlg.Text3->selectAll();
    QTest::keyClicks(dlg.Text3, "100");
    QVERIFY(!dlg.Text3->font().bold());
    // An empty box does not agree with the measured 50 either, so it is marked as well.
    dlg.Text4->setText("");
    QVERIFY(dlg.Text4->font().bold());
    dlg.close();
}

void TestFrmImage::measureFailure_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("content"); // written as source when not empty
    QTest::addColumn<QString>("said");       // after the message, when something is
    // The file exists and has a picture's extension, so the failure has to come from reading its
    // content.
    QTest::newRow("no picture") << "page.gif" << QByteArray("<html>no picture</html>") << "";
    QTest::newRow("missing") << "missing.jpg" << QByteArray() << "";
    QTest::newRow("empty source") << "" << QByteArray() << "";
    // Measured without waiting on it, and told.
    QTest::newRow("pipe") << "logo.gif" << QByteArray("<pipe>")
                          << "\n\nIt is a pipe, not a plain file: it was not read.";
}

void TestFrmImage::measureFailure()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    DocumentFixture f;
    SavedDocument(f, "site/page.html", "");
    const QString path = f.env.scratch() + "/site/" + source;
    // "<pipe>" is a marker and not file content: it asks for a named pipe at this path. Rows with
    // empty content write nothing, so their source is missing.
    if (content == "<pipe>")
        QVERIFY(PutPipeAt(path));
    else if (!content.isEmpty())
        f.env.writeFile("site/" + source, content);
    // This matches the start of the message. The full text is compared further down, which also
    // shows that the first three rows add nothing after the source.
    f.prompts.expectMessage(MsgResult::Ok, "Unable to calculate width and height for the file: " + source);
    frmImage dlg(f.main.get());
    dlg.show();
    dlg.Text1->setEditText(source);
    // Sizes typed beforehand must outlive the failure, so the boxes get values that no measurement
    // here would give.
    dlg.Text3->setText("7");
    dlg.Text4->setText("8");
    {
        // Opening a pipe for reading can block until something writes to it, which would freeze
        // the dialog. The watch covers just the measuring call and reports whether it had to wait.
        PipeWatch watch(path);
        dlg.ActiveButton2_Click();
        QVERIFY2(!watch.waited(), "the measuring waited on a pipe");
    }
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().value(0),
             QString("Unable to calculate width and height for the file: ") + source + said);
    QCOMPARE(dlg.Text3->text(), QString("7"));
    QCOMPARE(dlg.Text4->text(), QString("8"));
    dlg.close();
}

void TestFrmImage::browseWhileUntitled()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QVERIFY(doc->isUntitled());
    const QString picture = writePicture(f.env.scratch() + "/elsewhere/b.bmp", "BMP");
    // The order matters: the picker is answered first, and the message comes once a file was
    // chosen for a document without a folder.
    f.prompts.expectOpenFile(picture).expectMessage(MsgResult::Ok, "You should save your document before using");
    frmImage dlg(f.main.get());
    dlg.show();
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    // Every picture pattern stands on its own, so BMP, WMF, EMF and DIB files show.
    const QString filter = f.prompts.lastFileRequest.filter;
    QVERIFY(filter.contains("*.bmp *.wmf"));
    QVERIFY(filter.contains("*.emf *.dib"));
    QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("Internet picture files (*.jpg *.jpeg *.gif)"));
    QCOMPARE(dlg.Text1->currentText(), "file://" + picture);
    QCOMPARE(dlg.Text3->text(), QString("100"));
    QCOMPARE(dlg.Text4->text(), QString("50"));
    dlg.close();
}

void TestFrmImage::browseLinkTarget()
{
    DocumentFixture f;
    SavedDocument(f, "site/page.html", "");
    const QString target = f.env.writeFile("site/more/next.html", "<p>");
    // The first answer serves the mouse click, the second the direct call below.
    f.prompts.expectOpenFile(target).expectOpenFile(std::nullopt);
    frmImage dlg(f.main.get());
    dlg.show();
    dlg.Text1->setEditText("a.gif");
    QTest::mouseClick(dlg.FButton1, Qt::LeftButton);
    QCOMPARE(dlg.Combo3->currentText(), QString("more/next.html"));
    // Both browse buttons fill an address box, so this checks that the link button leaves the
    // picture's address alone.
    QCOMPARE(dlg.Text1->currentText(), QString("a.gif"));
    QVERIFY(f.prompts.lastFileRequest.filter.contains("Web pages (*.html *.htm *.asp)"));
    // Cancelling the pick changes nothing.
    dlg.FButton1_Click();
    QCOMPARE(dlg.Combo3->currentText(), QString("more/next.html"));
    QVERIFY(f.prompts.allAnswered());
    dlg.close();
}

void TestFrmImage::autoGenerate()
{
    DocumentFixture f;
    f.newDocument();
    frmImage dlg(f.main.get());
    dlg.show();
    // This picture does not exist on disk. The text is put together from the three boxes as they
    // stand, as "Image: ", the address, and the size in brackets, and it replaces the old text.
    dlg.Text1->setEditText("pics/a.gif");
    dlg.Text3->setText("100");
    dlg.Text4->setText("50");
    dlg.Text2->setText("old");
    QTest::mouseClick(dlg.Command5, Qt::LeftButton);
    QCOMPARE(dlg.Text2->text(), QString("Image: pics/a.gif (100x50)"));
    dlg.close();
}

void TestFrmImage::viewer_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<int>("expectedWidth");  // -1: as designed
    QTest::addColumn<int>("expectedHeight");
    QTest::newRow("200 by 100") << "200" << "100" << 200 << 100;
    // Each side is decided separately: the height becomes 80 while the width falls back to the
    // designed one.
    QTest::newRow("no width") << "" << "80" << -1 << 80;
    // Text that is not a number is treated like an empty box and not as a size of 0.
    QTest::newRow("no number for the height") << "150" << "tall" << 150 << -1;
}

void TestFrmImage::viewer()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(int, expectedWidth);
    QFETCH(int, expectedHeight);
    DocumentFixture f;
    SavedDocument(f, "site/page.html", "");
    QVERIFY(!writePicture(f.env.scratch() + "/site/a.bmp", "BMP").isEmpty());
    frmImage dlg(f.main.get());
    dlg.show();
    dlg.Text1->setEditText("a.bmp");
    dlg.Text3->setText(width);
    dlg.Text4->setText(height);
    bool seen = false;
    // Capturing everything by reference is allowed because the click below does not return until
    // the viewer has closed, so the locals outlive the callback.
    whenModalOpens<PictureViewer>([&](PictureViewer *viewer) {
        seen = true;
        QCOMPARE(viewer->windowTitle(), QString("Picture Viewer"));
        QCOMPARE(viewer->parentWidget(), &dlg);
        const QSize designed(InsertDialog::px(4005), InsertDialog::px(3915));
        // A number sets the outer size; a side without one keeps its designed client size.
        if (expectedWidth < 0)
            QCOMPARE(viewer->width(), designed.width());
        else
            QCOMPARE(viewer->frameGeometry().width(), expectedWidth);
        if (expectedHeight < 0)
            QCOMPARE(viewer->height(), designed.height());
        else
            QCOMPARE(viewer->frameGeometry().height(), expectedHeight);
        // The picture is stretched over the whole client area.
        QCOMPARE(viewer->Image1->geometry(), viewer->rect());
        QVERIFY(viewer->Image1->hasScaledContents());
        // The pixmap keeps its own 100 by 50; the label does the stretching when it paints.
        QCOMPARE(viewer->Image1->pixmap().size(), QSize(100, 50));
        // Without this the modal viewer would stay open and the mouse click would not return.
        viewer->close();
    });
    QTest::mouseClick(dlg.Command4, Qt::LeftButton);
    QVERIFY(seen);
    dlg.close();
}

void TestFrmImage::insertFromTheMenu()
{
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "1");
    WriteFilesDat(f, "z.html\r\nold.gif\r\n");
    // Position 3 lies between the opening and the closing p tag, which is where the picture has to
    // appear.
    frmDocument *doc = SavedDocument(f, "site/page.html", "<p></p>", 3);
    QVERIFY(!writePicture(f.env.scratch() + "/site/logo.bmp", "BMP").isEmpty());
    QVERIFY(f.main->menuItem("mnuInsertImage")->isEnabled());
    bool seen = false;
    whenModalOpens<frmImage>([&seen](frmImage *dlg) {
        seen = true;
        QVERIFY(!dlg->EditT());
        dlg->Text1->setEditText("logo.bmp");
        // Measuring fills in 100 and 50, which reappear as width and height in the tag below.
        dlg->ActiveButton2_Click();
        dlg->Text2->setText("Logo");
        dlg->Combo1->setEditText("0");
        dlg->Combo2->setCurrentText("Middle");
        dlg->Combo3->setEditText("Index.html");
        dlg->Command1->click();
    });
    f.main->menuItem("mnuInsertImage")->trigger();
    QVERIFY(seen);
    // Because the link box was filled, the picture is wrapped in an a tag. The attributes follow a
    // fixed order with height before width, whatever order the boxes were filled in.
    QCOMPARE(doc->rtfText->Text(),
             QString("<p><a href=\"Index.html\"><img src=\"logo.bmp\" alt=\"Logo\" border=\"0\" height=\"50\" "
                     "width=\"100\" align=\"Middle\"></a></p>"));
    QVERIFY(doc->isModified());
    // The picture and the link target both join the two old addresses, and the whole list is
    // written back sorted, although it was seeded with z.html first.
    QCOMPARE(DocumentFixture::read(FilesDatOf(f)), QByteArray("Index.html\r\nlogo.bmp\r\nold.gif\r\nz.html\r\n"));
}

void TestFrmImage::editTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("written"); // after the width is changed to 64

    // The tag is written anew in the dialog's own order, so height moves in front of width. "left"
    // is matched to the offered "Left" without regard to case and is written back that way.
    QTest::newRow("lower case")
        << "<img src=\"a.gif\" alt=\"A\" border=\"1\" width=\"100\" height=\"50\" align=\"left\">"
        << "a.gif" << "A" << "1" << "100" << "50" << "Left"
        << "<img src=\"a.gif\" alt=\"A\" border=\"1\" height=\"50\" width=\"64\" align=\"Left\">";
    // Values are read without quotes and in single quotes too. The missing border is written as an
    // empty attribute, while the missing height is left out. Attributes the dialog has no box for
    // follow at the end, just as they were written.
    QTest::newRow("capitals, unquoted, extra attributes")
        << "<IMG SRC=Pics/B.gif ALT='Big one' WIDTH=\"30\" ALIGN=MIDDLE class=\"pic\" id=b ISMAP>"
        << "Pics/B.gif" << "Big one" << "" << "30" << "" << "Middle"
        << "<img src=\"Pics/B.gif\" alt=\"Big one\" border=\"\" width=\"64\" align=\"Middle\" class=\"pic\" id=b ISMAP>";
    // "center" is not among the choices, so the box shows (None) and the attribute is gone after
    // OK. The onclick value contains single quotes, which must not be taken for its end.
    QTest::newRow("alignment not offered")
        << "<img src=\"c.gif\" align=\"center\" onclick=\"go('x')\">" << "c.gif" << "" << "" << "" << "" << "(None)"
        << "<img src=\"c.gif\" alt=\"\" border=\"\" width=\"64\" onclick=\"go('x')\">";
}

void TestFrmImage::editTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, src);
    QFETCH(QString, alt);
    QFETCH(QString, border);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, align);
    QFETCH(QString, written);
    DocumentFixture f;
    WriteFilesDat(f, "x.html\r\n");
    frmDocument *doc = f.newDocument();
    doc->FillText("<p>" + tag + "</p>");
    // Position 6 is inside the word img, behind "<p><im". No selection is needed, because the
    // command finds the tag around the caret.
    doc->rtfText->setSelStart(6);
    bool seen = false;
    whenModalOpens<frmImage>([&](frmImage *dlg) {
        seen = true;
        QVERIFY(dlg->EditT());
        // The tag is read once the dialog is up.
        QTRY_VERIFY(!dlg->Combo3->isEnabled());
        QVERIFY(!dlg->FButton1->isVisible());
        QCOMPARE(dlg->Text1->currentText(), src);
        QCOMPARE(dlg->Text2->text(), alt);
        QCOMPARE(dlg->Combo1->currentText(), border);
        QCOMPARE(dlg->Text3->text(), width);
        QCOMPARE(dlg->Text4->text(), height);
        QCOMPARE(dlg->Combo2->currentText(), align);
        // A filled size box shows bold until it is next changed.
        QCOMPARE(dlg->Text3->font().bold(), !width.isEmpty());
        // A disabled box still accepts text from code. The tag written below has no link around
        // it, so this entry is ignored for the page.
        dlg->Combo3->setEditText("ignored.html");
        dlg->Text3->setText("64");
        dlg->Command1->click();
    });
    f.main->menuItem("mnuEditTag")->trigger();
    QVERIFY(seen);
    QCOMPARE(doc->rtfText->Text(), "<p>" + written + "</p>");
    QVERIFY(doc->isModified());
    // The link box's text is remembered too, though no link is written.
    QStringList remembered{"ignored.html", src, "x.html"};
    // Where the source belongs depends on the row: a.gif comes before ignored.html, but Pics/B.gif
    // after it. Sorting the expectation without regard to case handles both.
    std::sort(remembered.begin(), remembered.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(RecentAddresses::read(), remembered);
}

void TestFrmImage::cancelTouchesNothing()
{
    DocumentFixture f;
    // The list is unsorted on purpose. Saving would sort it, so even rewriting the same addresses
    // would show in the byte comparison at the end.
    const QByteArray old("b.gif\r\na.gif\r\n");
    WriteFilesDat(f, old);
    frmDocument *doc = f.newDocument();
    doc->FillText("<img src=\"a.gif\">");
    // The whole tag is 17 characters long. The pass in edit mode reads it from this selection.
    doc->rtfText->setSelection(0, 17);
    for (bool edit : {false, true}) {
        QPointer<frmImage> dlg = new frmImage(f.main.get(), edit);
        dlg->show();
        // In edit mode the tag is read after the dialog has opened. Waiting for the timer keeps
        // that late reading from overwriting the values set next.
        QTRY_VERIFY(!dlg->Timer1->isActive());
        dlg->Text1->setEditText("changed.gif");
        dlg->Text3->setText("9");
        dlg->Command2->click();
        QTRY_VERIFY(!dlg);
    }
    QCOMPARE(doc->rtfText->Text(), QString("<img src=\"a.gif\">"));
    // FillText does not mark the document as modified, so a set flag would have come from the
    // dialog.
    QVERIFY(!doc->isModified());
    QCOMPARE(DocumentFixture::read(FilesDatOf(f)), old);
}

void TestFrmImage::help()
{
    DocumentFixture f;
    ProgramFolder::seed();
    frmImage dlg(f.main.get());
    dlg.show();
    dlg.Command6->click();
    HelpWindow *w = f.main->hHelp()->HHWndHandle();
    QVERIFY(w && w->isVisible());
    // The keyword and the page it leads to are compared one by one, so a failure shows which of
    // the two is wrong.
    QCOMPARE(f.main->hHelp()->HHKeyword(), QString("IMAGE"));
    QCOMPARE(w->currentUrl().fileName(), QString("image.html"));
    w->close();
    dlg.close();
}

// The class is declared in this .cpp file, so its moc output has to be included after it or the
// test does not link.
TARNEL_TEST_MAIN(TestFrmImage)
#include "tst_frmimage.moc"
