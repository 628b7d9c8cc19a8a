// The frameset dialog on real document windows: its pages and defaults, the split direction, dragging the splitter, frame names, picking addresses, Build with Files.dat, and Cancel.
#include "dialogs/elements/addresscombo.h"
#include "dialogs/elements/dialogtesting.h"
#include "dialogs/elements/framesetmarkup.h"
#include "dialogs/elements/framesplitter.h"
#include "dialogs/elements/frmframe.h"
#include "dialogs/elements/recentaddresses.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Drives the frameset dialog on real document windows, partly through its handlers and partly with
// real clicks and keys. Option1 splits the preview side by side and Option2 one above the other;
// the splitter is Label1, whose place in Picture1 becomes Text1 and Text2, in percent or, with
// Check1 off, in screen pixels. Build writes the choices into the document at the caret and adds
// both addresses to Files.dat, from which the address boxes are filled. Tests that need old
// addresses write that file before they build the dialog.
class TestFrmFrame : public QObject
{
    Q_OBJECT
private slots:
    void opensWithDefaults();
    void direction();
    void verticalBound_data();
    void verticalBound();
    void horizontalClamp();
    void pixelModeFillsTheScreen();
    void dragWithTheMouse();
    void frameNames();
    void browse_data();
    void browse();
    void buildFromTheMenu();
    void framesOnly();
    void cancelTouchesNothing();
};

namespace {

// Drags the splitter by delta along its axis, as the mouse handlers see it.
void drag(frmFrame &dlg, int delta)
{
    // The handlers need this order: a move with no button held is ignored. The move is an offset
    // along the axis of the checked option, with zero on the other axis.
    dlg.Label1_MouseDown();
    if (dlg.Option1->isChecked())
        dlg.Label1_MouseMove(delta, 0);
    else
        dlg.Label1_MouseMove(0, delta);
    dlg.Label1_MouseUp();
}

} // namespace

void TestFrmFrame::opensWithDefaults()
{
    DocumentFixture f;
    WriteFilesDat(f, "b.html\r\nA.html\r\nA.html\r\n");
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Frame"));
    QCOMPARE(dlg.SSTab1->count(), 3);
    QCOMPARE(dlg.SSTab1->tabText(0), QString("Frame Split"));
    QCOMPARE(dlg.SSTab1->tabText(1), QString("Frame info"));
    QCOMPARE(dlg.SSTab1->tabText(2), QString("No Frames"));
    QVERIFY(dlg.Option2->isChecked());
    QVERIFY(dlg.Check1->isChecked());
    QCOMPARE(dlg.Text1->text(), QString("50"));
    QCOMPARE(dlg.Text2->text(), QString("50"));
    // The splitter's own text is its pressed flag, 0 for up and 1 for held, as dragWithTheMouse()
    // shows.
    QCOMPARE(dlg.Label1->text(), QString("0"));
    QCOMPARE(dlg.Label6->text(), QString("Page1"));
    QCOMPARE(dlg.Label18->text(), QString("Page1  "));
    for (QComboBox *box : {dlg.Text5, dlg.Text10}) {
        QCOMPARE(ComboItems(box), (QStringList{"A.html", "b.html"}));
        QCOMPARE(box->currentText(), QString());
    }
    QCOMPARE(dlg.Combo1->currentText(), QString("Auto"));
    QCOMPARE(ComboItems(dlg.Combo2), (QStringList{"Auto", "Yes", "No"}));
    QCOMPARE(dlg.Check2->text(), QString("No rezise"));
    // The text edit gives back plain line feeds, so the CRLF pairs of the default text are turned
    // into them before comparing.
    QCOMPARE(dlg.Text11->toPlainText(), DefaultNoFramesText().replace("\r\n", "\n"));
    QCOMPARE(dlg.Check4->text(), QString("&Insert  frames only (Not frameset)"));
    QCOMPARE(dlg.Command4->text(), QString("&Build"));
    QVERIFY(!dlg.findChild<QPushButton *>("Command6"));
    dlg.close();
}

void TestFrmFrame::direction()
{
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    const QSize preview = dlg.Picture1->size();
    dlg.Check1->setChecked(false);
    // Takes the first size off 50, so that the reset to 50 can be seen.
    dlg.Text1->setText("10");
    // The click lands on the radio circle near the left edge; the middle of a wide radio button
    // can lie outside the part that answers clicks.
    QTest::mouseClick(dlg.Option1, Qt::LeftButton, {}, QPoint(6, dlg.Option1->height() / 2));
    QVERIFY(dlg.Option1->isChecked());
    // Both sizes go back to 50, in pixel mode too.
    QCOMPARE(dlg.Text1->text(), QString("50"));
    QCOMPARE(dlg.Text2->text(), QString("50"));
    QCOMPARE(dlg.Label1->y(), 0);
    QCOMPARE(dlg.Label1->height(), preview.height());
    QVERIFY(qAbs(dlg.Label1->x() + dlg.Label1->width() / 2 - preview.width() / 2) <= 1);
    QCOMPARE(dlg.Label1->cursor().shape(), Qt::SizeHorCursor);
    // Label6 fills the space left of the splitter and Label7 the rest, splitter included, so the
    // two widths add up to the preview's.
    QCOMPARE(dlg.Label6->width(), dlg.Label1->x());
    QCOMPARE(dlg.Label7->x(), dlg.Label1->x());
    QCOMPARE(dlg.Label7->x() + dlg.Label7->width(), preview.width());

    QTest::mouseClick(dlg.Option2, Qt::LeftButton, {}, QPoint(6, dlg.Option2->height() / 2));
    QCOMPARE(dlg.Label1->x(), 0);
    QCOMPARE(dlg.Label1->width(), preview.width());
    QCOMPARE(dlg.Label1->cursor().shape(), Qt::SizeVerCursor);
    // Split one above the other, each caption starts halfway down its part: with the splitter at
    // 100 in a preview 200 high, that is 50 and 150.
    QCOMPARE(dlg.Label6->y(), dlg.Label1->y() / 2);
    QCOMPARE(dlg.Label7->y(), (dlg.Label1->y() + preview.height()) / 2);
    dlg.close();
}

void TestFrmFrame::verticalBound_data()
{
    QTest::addColumn<double>("share"); // of the preview's width, where the splitter is asked to go
    QTest::addColumn<bool>("moves");
    // The shares keep a little clear of 2 and 98 %, because the target is rounded to whole pixels
    // and the exact limits would hang on the preview's width.
    QTest::newRow("30 %") << 0.30 << true;
    QTest::newRow("just inside 2 %") << 0.021 << true;
    QTest::newRow("below 2 %") << 0.015 << false;
    QTest::newRow("just inside 98 %") << 0.979 << true;
    QTest::newRow("beyond 98 %") << 0.985 << false;
    QTest::newRow("left of the preview") << -0.2 << false;
}

void TestFrmFrame::verticalBound()
{
    QFETCH(double, share);
    QFETCH(bool, moves);
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    dlg.Option1_Click();
    const int width = dlg.Picture1->width();
    const int start = dlg.Label1->x();
    const int target = qRound(share * width);
    drag(dlg, target - start);
    if (!moves) {
        // A refused move changes neither the bar nor the sizes: the bar does not stop at the
        // limit.
        QCOMPARE(dlg.Label1->x(), start);
        QCOMPARE(dlg.Text1->text(), QString("50"));
        return;
    }
    QCOMPARE(dlg.Label1->x(), target);
    const int percent = dlg.Text1->text().toInt();
    // The percentage comes from the bar's whole-pixel place, not from the share asked for, and the
    // second size is what is left of 100.
    QCOMPARE(percent, qRound(100.0 * target / width));
    QCOMPARE(dlg.Text2->text().toInt(), 100 - percent);
    QCOMPARE(dlg.Label6->width(), target);
    // Without a button held a move does nothing.
    dlg.Label1_MouseMove(-5, 0);
    QCOMPARE(dlg.Label1->x(), target);
    dlg.close();
}

void TestFrmFrame::horizontalClamp()
{
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    const int height = dlg.Picture1->height();
    // Taking off the present y makes the target absolute: the bar ends at -30 wherever it started.
    // The bar itself may leave the preview; only the percentages are held between 0 and 100.
    drag(dlg, -dlg.Label1->y() - 30);
    QCOMPARE(dlg.Label1->y(), -30);
    QCOMPARE(dlg.Text1->text(), QString("0"));
    QCOMPARE(dlg.Text2->text(), QString("100"));
    drag(dlg, height + 60);
    QCOMPARE(dlg.Text1->text(), QString("100"));
    QCOMPARE(dlg.Text2->text(), QString("0"));

    // Pixel mode is not held: above the preview the first size is negative.
    dlg.Option2_Click();
    dlg.Check1->setChecked(false);
    drag(dlg, -dlg.Label1->y() - 30);
    QVERIFY(dlg.Text1->text().toInt() < 0);
    // The second size exceeds the screen by as much as the first is below zero: on a screen 900
    // high, -90 goes with 990.
    QCOMPARE(dlg.Text1->text().toInt() + dlg.Text2->text().toInt(), dlg.screenPixels().height());
    dlg.close();
}

void TestFrmFrame::pixelModeFillsTheScreen()
{
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    const QSize screen = dlg.screenPixels();
    QVERIFY(screen.width() > 0 && screen.height() > 0);
    dlg.Check1->setChecked(false);
    for (bool vertical : {true, false}) {
        // Choosing a direction puts the splitter back in the middle, so each direction starts
        // afresh. The three drags then add up to -37, -26 and +3 pixels from the middle.
        vertical ? dlg.Option1_Click() : dlg.Option2_Click();
        for (int delta : {-37, 11, 29}) {
            drag(dlg, delta);
            const int whole = vertical ? screen.width() : screen.height();
            QCOMPARE(dlg.Text1->text().toInt() + dlg.Text2->text().toInt(), whole);
            const int at = vertical ? dlg.Label1->x() : dlg.Label1->y();
            const int extent = vertical ? dlg.Picture1->width() : dlg.Picture1->height();
            // The first size is the bar's share of the screen to the nearest pixel: 50 of 200 on a
            // 1000-pixel screen gives 250.
            QVERIFY(qAbs(dlg.Text1->text().toInt() - double(at) / extent * whole) <= 0.5);
        }
    }
    dlg.close();
}

void TestFrmFrame::dragWithTheMouse()
{
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const int startY = dlg.Label1->y();
    QTest::mousePress(dlg.Label1, Qt::LeftButton, {}, QPoint(10, 1));
    QCOMPARE(dlg.Label1->text(), QString("1"));
    // Positions are relative to the bar, so 1 - 24 = -23 lies above it. The bar moves by that -23
    // and not by the -24 between press and move.
    QTest::mouseMove(dlg.Label1, QPoint(10, 1 - 24));
    // The release only ends the drag. Its point is given relative to the bar, which has already
    // moved, and must not move it again.
    QTest::mouseRelease(dlg.Label1, Qt::LeftButton, {}, QPoint(10, 1 - 24));
    QCOMPARE(dlg.Label1->text(), QString("0"));
    // The pointer's place on the bar is what the bar moves by.
    QCOMPARE(dlg.Label1->y(), startY + 1 - 24);
    QCOMPARE(dlg.Text1->text(), QString::number(qRound(100.0 * (startY - 23) / dlg.Picture1->height())));
    dlg.close();
}

void TestFrmFrame::frameNames()
{
    DocumentFixture f;
    f.newDocument();
    frmFrame dlg(f.main.get());
    dlg.show();
    // The line and the caption's preferred width are measured together: a longer name has to
    // shorten the line by just as much.
    const int lineEnd = dlg.Shape2->width() + dlg.Label18->sizeHint().width();
    dlg.Text3->clear();
    // An emptied name falls back to Page1 plus a blank; the header adds its usual two blanks,
    // which makes three.
    QCOMPARE(dlg.Label6->text(), QString("Page1 "));
    QCOMPARE(dlg.Label18->text(), QString("Page1   "));
    QTest::keyClicks(dlg.Text4, "X");
    QCOMPARE(dlg.Label7->text(), QString("Page2X"));
    QCOMPARE(dlg.Label17->text(), QString("Page2X  "));
    dlg.Text4->clear();
    QCOMPARE(dlg.Label7->text(), QString("Page2 "));
    dlg.Text3->setText("A much longer frame name");
    // The header's line always ends at the same place.
    QCOMPARE(dlg.Shape2->width() + dlg.Label18->sizeHint().width(), lineEnd);
    dlg.close();
}

void TestFrmFrame::browse_data()
{
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("address"); // * stands for the picked file's path
    // A document saved in site gets the address relative to its own folder; an untitled one has no
    // folder to start from, so the full path goes in.
    QTest::newRow("saved, frame 1") << false << false << "frames/menu.html";
    QTest::newRow("saved, frame 2") << false << true << "frames/menu.html";
    QTest::newRow("untitled") << true << false << "file://*";
}

void TestFrmFrame::browse()
{
    QFETCH(bool, untitled);
    QFETCH(bool, second);
    QFETCH(QString, address);
    DocumentFixture f;
    const QString file = f.env.writeFile("site/frames/menu.html", "<p>");
    address.replace("*", file);
    if (untitled) {
        f.newDocument();
    } else {
        frmDocument *doc = f.newDocument();
        // The caption carries the document's path, from which the relative address is worked out.
        doc->setCaption(f.env.scratch() + "/site/index.html");
    }
    // No message: the address simply goes in.
    f.prompts.expectOpenFile(file).expectOpenFile(std::nullopt);
    frmFrame dlg(f.main.get());
    dlg.show();
    dlg.activateWindow();
    FButton *button = second ? dlg.Command3 : dlg.Command2;
    QComboBox *box = second ? dlg.Text10 : dlg.Text5;
    QComboBox *other = second ? dlg.Text5 : dlg.Text10;
    dlg.SSTab1->setCurrentIndex(1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("HTML file (*.html *.htm)"));
    QCOMPARE(box->currentText(), address);
    QCOMPARE(other->currentText(), QString());
    // A cancelled pick keeps the address.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(box->currentText(), address);
    QVERIFY(f.prompts.allAnswered());
    dlg.close();
}

void TestFrmFrame::buildFromTheMenu()
{
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "1");
    WriteFilesDat(f, "z.html\r\nb.html\r\n");
    frmDocument *doc = f.newDocument();
    doc->FillText("<body></body>");
    // Offset 6 is right after the opening body tag.
    doc->rtfText->setSelStart(6);
    QVERIFY(f.main->menuItem("mnuInsertframe")->isEnabled());
    bool seen = false;
    whenModalOpens<frmFrame>([&seen](frmFrame *dlg) {
        seen = true;
        // Must come before the sizes are set, since choosing a direction puts both back to 50.
        dlg->Option1_Click();
        dlg->Text1->setText("30");
        dlg->Text2->setText("70");
        dlg->Text3->setText("menu");
        dlg->Text5->setEditText("Menu.html");
        dlg->Text10->setEditText("a.html");
        dlg->Text6->setText("5");
        dlg->Combo2->setCurrentText("No");
        dlg->Check3->setChecked(true);
        // The line feed typed here must come out as CRLF in the document.
        dlg->Text11->setPlainText("Old browser.\nSorry.");
        dlg->Command4->click();
    });
    f.main->menuItem("mnuInsertframe")->trigger();
    QVERIFY(seen);
    QCOMPARE(doc->rtfText->Text(),
             QString("<body><frameset cols=\"30,70\" rows=\"0%\">\r\n"
                     "    <frame name=\"menu\" src=\"Menu.html\" scrolling=\"Auto\" marginwidth=5>\r\n"
                     "    <frame name=\"Page2\" src=\"a.html\" scrolling=\"No\" noresize>\r\n"
                     "</frameset>\r\n<noframes>Old browser.\r\nSorry.</noframes></body>"));
    QVERIFY(doc->isModified());
    // Both addresses are remembered, with what was there, in one case-blind order.
    QCOMPARE(DocumentFixture::read(FilesDatOf(f)), QByteArray("a.html\r\nb.html\r\nMenu.html\r\nz.html\r\n"));
}

void TestFrmFrame::framesOnly()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QPointer<frmFrame> dlg = new frmFrame(f.main.get());
    dlg->show();
    dlg->Check4->setChecked(true);
    dlg->Command4->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), QString("    <frame name=\"Page1\" src=\"\" scrolling=\"Auto\">\r\n"
                                           "    <frame name=\"Page2\" src=\"\" scrolling=\"Auto\">\r\n"));
    // Empty addresses are written too; reading drops them again.
    QCOMPARE(DocumentFixture::read(FilesDatOf(f)), QByteArray("\r\n\r\n"));
    QCOMPARE(RecentAddresses::read(), QStringList());
}

void TestFrmFrame::cancelTouchesNothing()
{
    DocumentFixture f;
    // Not in sorted order, so even a rewrite with the same addresses, sorted, would be noticed.
    const QByteArray old("b.html\r\na.html\r\n");
    WriteFilesDat(f, old);
    frmDocument *doc = f.newDocument();
    doc->FillText("<p></p>");
    QPointer<frmFrame> dlg = new frmFrame(f.main.get());
    dlg->show();
    dlg->Text5->setEditText("x.html");
    dlg->Text3->setText("y");
    dlg->Command1->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), QString("<p></p>"));
    QVERIFY(!doc->isModified());
    QCOMPARE(DocumentFixture::read(FilesDatOf(f)), old);
}

TARNEL_TEST_MAIN(TestFrmFrame)
#include "tst_frmframe.moc"
