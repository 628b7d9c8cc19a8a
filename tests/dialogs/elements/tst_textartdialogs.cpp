// The faded text and wave text dialogs on a real document window.
#include "dialogs/elements/frmfader.h"
#include "dialogs/elements/frmwave.h"
#include "dialogs/elements/textartbox.h"
#include "document/insertroutines.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the faded text and wave text dialogs as a user would and checks what reaches the
// document. A test builds a DocumentFixture, gives it a document with a known caret, opens a
// dialog on the main window, fills its boxes and clicks a button. Tests that only look at the
// dialog keep it on the stack. Those that close it create it on the heap and watch it through a
// QPointer, because it deletes itself.
class TestTextArtDialogs : public QObject
{
    Q_OBJECT
private slots:
    void faderStartsWithPrompt();
    void promptSelectedOnFocus();
    void faderColours();
    void faderInserts_data();
    void faderInserts();
    void waveStart();
    void waveInserts_data();
    void waveInserts();
    void cancelInsertsNothing_data();
    void cancelInsertsNothing();
    void menuItemsOpenTheirDialogs();
};

namespace {

// Fills the document first and then sets the caret, since the caret has to fall inside the new
// text. The fixture must outlive the returned pointer.
frmDocument *documentWith(DocumentFixture &f, const QString &text, int caret)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    doc->rtfText->setSelStart(caret);
    return doc;
}

// Sends a mouse press and release two pixels in from the top left corner, so the button's own
// event handling runs.
void clickFButton(FButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

// Reads the colour from the label's palette. A swatch painted in another way, by a style sheet for
// example, would not be seen here.
QColor swatch(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

} // namespace

void TestTextArtDialogs::faderStartsWithPrompt()
{
    DocumentFixture f;
    frmFader dlg(f.main.get());
    QCOMPARE(dlg.windowTitle(), QString("Faded Text"));
    QCOMPARE(dlg.Text1->toPlainText(), QString("Write your text here!"));
    QCOMPARE(dlg.Text2->text(), QString("#000000"));
    QCOMPARE(dlg.Text3->text(), QString("#FFFFFF"));
    QCOMPARE(swatch(dlg.Label2), QColor(Qt::black));
    QCOMPARE(swatch(dlg.Label3), QColor(Qt::white));
}

void TestTextArtDialogs::promptSelectedOnFocus()
{
    DocumentFixture f;
    frmWave dlg(f.main.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The focus goes elsewhere first, so that Text1 receives a real change of focus even if it
    // already held it when the window opened.
    dlg.Combo2->setFocus();
    dlg.Text1->setFocus();
    QCOMPARE(dlg.Text1->textCursor().selectedText(), QString("Write your text here!"));
    // The prompt is still selected, so the first key replaces it; without the selection the keys
    // would be added to the prompt.
    QTest::keyClicks(dlg.Text1, "xy");
    QCOMPARE(dlg.Text1->toPlainText(), QString("xy"));
    // Any other text is left alone when the box takes the focus again.
    dlg.Combo2->setFocus();
    // The box now holds "xy" and not the prompt, so taking the focus must select nothing, or the
    // next key would wipe out what was typed.
    dlg.Text1->setFocus();
    QVERIFY(dlg.Text1->textCursor().selectedText().isEmpty());
}

void TestTextArtDialogs::faderColours()
{
    DocumentFixture f;
    frmFader dlg(f.main.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    // The answer is queued before the click, because the click is what asks for the colour.
    f.prompts.expectColor(QColor(0x12, 0x34, 0x56));
    clickFButton(dlg.FButton1);
    QCOMPARE(dlg.Text2->text(), QString("#123456"));
    QCOMPARE(swatch(dlg.Label2), QColor(0x12, 0x34, 0x56));

    // Cancelled: the text and the swatch stay.
    f.prompts.expectColor(std::nullopt);
    clickFButton(dlg.FButton2);
    QCOMPARE(dlg.Text3->text(), QString("#FFFFFF"));
    QCOMPARE(swatch(dlg.Label3), QColor(Qt::white));

    // A typed colour leaves the swatch as the colour dialog set it.
    QTest::keyClicks(dlg.Text2, "X");
    QCOMPARE(swatch(dlg.Label2), QColor(0x12, 0x34, 0x56));
    // Both queued answers must have been used, the cancelled one included; otherwise FButton2
    // could pass by doing nothing at all.
    QVERIFY(f.prompts.allAnswered());
}

void TestTextArtDialogs::faderInserts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("inserted");
    // The end colour is typed without its hash and must still fade to blue.
    QTest::newRow("ab, red to blue") << "ab" << "#FF0000" << "0000FF"
                                     << "<font color=\"#AA0055\">a</font><font color=\"#5500AA\">b</font>";
    // The typed "\n" becomes two characters, so the four elements step by 51, or 33 in hex.
    QTest::newRow("two lines") << "a\nb" << "#000000" << "#FFFFFF"
                               << "<font color=\"#333333\">a</font><font color=\"#666666\">\r</font>"
                                  "<font color=\"#999999\">\n</font><font color=\"#CCCCCC\">b</font>";
    QTest::newRow("empty text") << "" << "#000000" << "#FFFFFF" << "";
}

void TestTextArtDialogs::faderInserts()
{
    QFETCH(QString, typed);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, inserted);
    DocumentFixture f;
    // The caret stands between the brackets, so the result shows both where the markup went and
    // that the text around it stayed.
    frmDocument *doc = documentWith(f, "[]", 1);
    QPointer<frmFader> dlg = new frmFader(f.main.get());
    dlg->show();
    dlg->Text1->setPlainText(typed);
    dlg->Text2->setText(start);
    dlg->Text3->setText(end);
    // The box gives its line break as CR LF: one element for each.
    QCOMPARE(dlg->markup(), inserted);
    // markup() has to be read before this click, since the dialog goes away after it.
    dlg->Command1->click();
    // The markup holds CR and LF apart, each in its own element, so the expected text goes through
    // ToCrLf() as well before it is compared.
    QCOMPARE(doc->rtfText->Text(), "[" + InsertText::ToCrLf(inserted) + "]");
    // The dialog may be deleted later from the event loop; QTRY_VERIFY keeps that loop running
    // until the QPointer turns null.
    QTRY_VERIFY(dlg.isNull());
}

void TestTextArtDialogs::waveStart()
{
    DocumentFixture f;
    frmWave dlg(f.main.get());
    QCOMPARE(dlg.windowTitle(), QString("Wave Text"));
    QCOMPARE(dlg.Text1->toPlainText(), QString("Write your text here!"));
    QCOMPARE(dlg.Combo1->currentText(), QString("7"));
    QCOMPARE(dlg.Combo2->currentText(), QString("3"));
    // With fixed lists the user can only pick a size, so the wave never starts from typed text.
    QVERIFY(!dlg.Combo1->isEditable());
    QVERIFY(!dlg.Combo2->isEditable());
    QCOMPARE(dlg.Combo2->count(), 7);
}

void TestTextArtDialogs::waveInserts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("abcd, defaults") << "abcd" << 7 << 3
                                    << "<font size=\"3\"><big>a<small>b<small>c<big>d</big></big></small></small></font>";
    // The amplitude box changes nothing.
    QTest::newRow("abcd, amplitude 1") << "abcd" << 1 << 3
                                       << "<font size=\"3\"><big>a<small>b<small>c<big>d</big></big></small></small></font>";
    QTest::newRow("start 5") << "ab" << 7 << 5 << "<font size=\"5\"><big>a<big>b</big></big></font>";
    // An empty text still inserts the outer font pair, unlike the fader, which inserts nothing for
    // it.
    QTest::newRow("empty") << "" << 7 << 3 << "<font size=\"3\"></font>";
}

void TestTextArtDialogs::waveInserts()
{
    QFETCH(QString, typed);
    QFETCH(int, amplitude);
    QFETCH(int, start);
    QFETCH(QString, inserted);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    QPointer<frmWave> dlg = new frmWave(f.main.get());
    dlg->show();
    dlg->Text1->setPlainText(typed);
    // The lists start at 1 and indexes at 0, so size 3 is index 2. An index outside the list would
    // leave no size selected.
    dlg->Combo1->setCurrentIndex(amplitude - 1);
    dlg->Combo2->setCurrentIndex(start - 1);
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), inserted);
    // This holds for the empty row too, because the font pair alone already changes the document.
    QVERIFY(doc->isModified());
    QTRY_VERIFY(dlg.isNull());
}

void TestTextArtDialogs::cancelInsertsNothing_data()
{
    QTest::addColumn<bool>("fader");
    QTest::newRow("faded text") << true;
    QTest::newRow("wave text") << false;
}

void TestTextArtDialogs::cancelInsertsNothing()
{
    QFETCH(bool, fader);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "text", 2);
    // The pointer has the common base type, so one test body serves both dialogs.
    QPointer<InsertDialog> dlg;
    if (fader)
        dlg = new frmFader(f.main.get());
    else
        dlg = new frmWave(f.main.get());
    dlg->show();
    // The button is looked up by object name, as the base pointer gives no access to the dialogs'
    // own members. Renaming Command2 would fail the check below before the null pointer is used.
    auto *command2 = dlg->findChild<QPushButton *>("Command2");
    QVERIFY(command2);
    command2->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("text"));
    // This also relies on FillText() leaving the document unmodified, since nothing resets the
    // flag in between.
    QVERIFY(!doc->isModified());
}

void TestTextArtDialogs::menuItemsOpenTheirDialogs()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    f.main->show();
    // Each pair gives the menu item's name and the object name of the dialog it must open. The
    // order matters, because both dialogs insert into the same document.
    const QList<QPair<QString, QString>> items{{"mnuFadedText", "frmFader"}, {"mnuWave", "frmWave"}};
    for (const auto &[item, window] : items) {
        QAction *action = f.main->menuItem(item);
        // The null check comes first, so a missing item is reported by name and not dereferenced.
        QVERIFY2(action && action->isEnabled(), qPrintable(item));
        QString seen;
        // The handler is set up before the action is triggered, because it has to be waiting when
        // the dialog appears. It works through object names, so it fits both dialogs.
        whenModalOpens<QDialog>([&seen](QDialog *dlg) {
            seen = dlg->objectName();
            auto *text1 = dlg->findChild<TextArtBox *>("Text1");
            // A failed check inside the lambda leaves only the lambda; the failure is recorded,
            // but the test function itself goes on.
            QVERIFY(text1);
            text1->setPlainText("a");
            auto *command1 = dlg->findChild<QPushButton *>("Command1");
            QVERIFY(command1);
            command1->click();
        });
        action->trigger();
        QCOMPARE(seen, window);
        // Waits until the main window has let go of this dialog before the next item opens another
        // one.
        QTRY_VERIFY(!f.main->loadedWindow(window));
    }
    // The second insertion lands directly after the first one's opening tag, so the wave markup
    // stands in front of the faded a. The colour 7F7F7F is halfway from black to white, the fade
    // of a single character.
    QCOMPARE(doc->rtfText->Text(),
             QString("<font color=\"#7F7F7F\"><font size=\"3\"><big>a</big></font>a</font>"));
}

TARNEL_TEST_MAIN(TestTextArtDialogs)
#include "tst_textartdialogs.moc"
