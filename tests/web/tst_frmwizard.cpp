// The new page wizard on a real main window: page flow, colour schemes, saved schemes and Finish.
#include "document/textutils.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/programfolder.h"
#include "support/childproperty.h"
#include "web/frmwizard.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// Drives the wizard through its own widgets on a real main window, with the dialogs it raises
// answered from a script. Each test builds its own DocumentFixture, opens the wizard by
// openWizard, acts with pick, click or mouse clicks, and compares what boxes and previews read
// back. Box texts and preview values are kept apart because they can differ, and saving a scheme
// stores the preview. Color.dat in the program folder is the shared state: a test that needs saved
// schemes writes it before opening the wizard, and dialog answers are queued before the click that
// asks for them.
class TestFrmWizard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnceOnTheTitlePage();
    void nextBackCaptionsAndHeadings();
    void redirectBoxesFollowTheCheckBox();
    void builtInSchemes_data();
    void builtInSchemes();
    void colourButtons();
    void savingMineAppendsOneLine();
    void savingAfterWindowsStoresThePreview();
    void savedSchemesAreListedAndApplied();
    void readOnlySchemeFileIsTold();
    void finishFillsTheDocumentItMade();
    void cancelMakesNothing();
};

namespace {

// Goes the user's way, a double click on the main window's list entry, then finds the window by
// name. The cast gives null if no such window is loaded. Calling it again while the wizard is open
// returns the same object.
frmWizard *openWizard(DocumentFixture &f)
{
    f.main->List2_DblClick("New Page Wizard");
    return qobject_cast<frmWizard *>(f.main->loadedWindow("frmWizard"));
}

// Setting the index from code does not emit activated, which Qt keeps for a user's choice, so the
// signal is emitted by hand. With duplicate names findText stops at the first, so a later twin can
// be reached by index alone.
void pick(frmWizard *w, const QString &name)
{
    const int index = w->Combo1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(name));
    w->Combo1->setCurrentIndex(index);
    emit w->Combo1->activated(index);
}

// Index 0 is Text2 and index 4 is Text6, the same order as the preview slots.
QStringList boxes(frmWizard *w)
{
    QStringList texts;
    for (int i = 2; i <= 6; ++i)
        texts << w->findChild<QLineEdit *>("Text" + QString::number(i))->text();
    return texts;
}

// The preview values are numbers with red in the lowest byte; ColorToHtml turns them into the form
// the boxes use, so both lists can be compared with the same kind of text.
QStringList previews(frmWizard *w)
{
    QStringList texts;
    for (int slot = 0; slot < 5; ++slot)
        texts << "#" + ColorToHtml(w->previewValue(slot));
    return texts;
}

void click(FButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Opening for writing empties the file first, and without text mode the CR LF pairs reach the disk
// as given. The file is closed when f goes out of scope, before the caller opens the wizard.
void writeSchemeFile(const QByteArray &bytes)
{
    QFile f(ProgramFolder::path() + "/Color.dat");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The order is that of the list box. Its size is also the index of the first scheme read from the
// file: with ten names, saved schemes start at index 10.
const QStringList kDesigned{"80's", "Costum", "Forest", "Rusty", "Tarnel", "Slate", "Standard", "Storm", "Wheat",
                            "Windows"};

} // namespace

// Runs before each test function and each data row. Day 13 cannot be taken for a month, so a
// swapped day and month in the generated date would show.
void TestFrmWizard::init()
{
    frmWizard::setClock([] { return QDate(2026, 12, 13); });
}

// Runs after a failed test too, so the fixed date is withdrawn whatever the outcome.
void TestFrmWizard::cleanup()
{
    frmWizard::setClock(nullptr);
}

void TestFrmWizard::opensOnceOnTheTitlePage()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->parentWidget(), f.main.get());
    QCOMPARE(w->windowTitle(), QString("New Document Wizard"));
    QCOMPARE(w->Pages->currentWidget(), w->P[0]);
    QCOMPARE(ChildProperty(w, "Label3"), QString("Page Title"));
    QCOMPARE(ChildProperty(w, "Command2"), QString("&Cancel"));
    QCOMPARE(w->Text10->text(), QString("5"));
    QCOMPARE(w->Text11->text(), QString("http://"));
    QVERIFY(!w->Check3->isChecked());
    QVERIFY(!w->Check1->isChecked());
    QCOMPARE(w->Combo1->currentText(), QString("Standard"));
    QStringList listed;
    for (int i = 0; i < w->Combo1->count(); ++i)
        listed << w->Combo1->itemText(i);
    QCOMPARE(listed, kDesigned);
    // A second opening must hand back the window already there, not build another beside it.
    QCOMPARE(openWizard(f), w);
    // Opening the wizard makes no document; that waits for Finish.
    QCOMPARE(f.openCount(), 0);
}

// Walks the three pages forward and back. Command1 reads Finish on the last page and must return
// to Next on the way back, while Back is off on the first page alone. The walk stops short of
// pressing Finish, so no document may appear.
void TestFrmWizard::nextBackCaptionsAndHeadings()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    auto *next = w->findChild<QPushButton *>("Command1");
    auto *back = w->findChild<QPushButton *>("Command3");
    auto *heading = w->findChild<QLabel *>("Label18");
    auto *sub = w->findChild<QLabel *>("Label19");
    QVERIFY(next && back && heading && sub);
    QCOMPARE(heading->text(), QString("Page Title"));
    QCOMPARE(sub->text(), QString("Enter a title for the new page"));
    QCOMPARE(next->text(), QString("&Next"));
    QVERIFY(!back->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(w->Pages->currentWidget(), w->P[1]);
    QCOMPARE(heading->text(), QString("Select Colors"));
    // The spelling has to match the label letter for letter, as it stands here.
    QCOMPARE(sub->text(), QString("Select wich colors the page will have"));
    QCOMPARE(next->text(), QString("&Next"));
    QVERIFY(back->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(w->Pages->currentWidget(), w->P[2]);
    QCOMPARE(heading->text(), QString("Advanced option"));
    QCOMPARE(sub->text(), QString("Enter your name and the page's description"));
    QCOMPARE(next->text(), QString("&Finish"));

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(next->text(), QString("&Next"));
    QCOMPARE(w->Pages->currentWidget(), w->P[1]);
    QCOMPARE(heading->text(), QString("Select Colors"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(w->page(), 0);
    QVERIFY(!back->isEnabled());
    QCOMPARE(heading->text(), QString("Page Title"));
    QCOMPARE(f.openCount(), 0);
}

// Unticking the box greys the two fields but keeps what was typed: the 9 is still there, yet
// answers() reports no redirect. Whoever builds the page must therefore go by the flag and not by
// the text.
void TestFrmWizard::redirectBoxesFollowTheCheckBox()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    QVERIFY(!w->Text10->isEnabled() && !w->Text11->isEnabled());
    w->Check1->click();
    QVERIFY(w->Text10->isEnabled() && w->Text11->isEnabled());
    w->Text10->setText("9");
    w->Check1->click();
    QVERIFY(!w->Text10->isEnabled() && !w->Text11->isEnabled());
    QCOMPARE(w->Text10->text(), QString("9"));
    QVERIFY(!w->answers().redirect);
}

// Each row holds a name, the five box texts and the five preview colours. Where both lists agree,
// the helper same enters one list twice. Standard differs in slot 3 (#FF00FF against #C000C0) and
// Windows in slot 0 (#408080 against #4B9898).
void TestFrmWizard::builtInSchemes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("box");
    QTest::addColumn<QStringList>("preview");
    const auto same = [](const QString &name, const QStringList &c) { QTest::newRow(qPrintable(name)) << name << c << c; };
    QTest::newRow("Standard") << "Standard" << QStringList{"#FFFFFF", "#000000", "#0000FF", "#FF00FF", "#FF0000"}
                              << QStringList{"#FFFFFF", "#000000", "#0000FF", "#C000C0", "#FF0000"};
    QTest::newRow("Windows") << "Windows" << QStringList{"#408080", "#000000", "#0000FF", "#0000FF", "#0000FF"}
                             << QStringList{"#4B9898", "#000000", "#0000FF", "#0000FF", "#0000FF"};
    same("Rusty", {"#B1381F", "#FF8000", "#FBB688", "#FBB688", "#FBB688"});
    same("Tarnel", {"#067697", "#000000", "#000000", "#000000", "#000000"});
    same("Wheat", {"#004000", "#808000", "#9C9C4E", "#A6A600", "#AEAE00"});
    same("Storm", {"#000000", "#B122C6", "#0000FF", "#800040", "#800040"});
    same("Forest", {"#004000", "#008000", "#009F00", "#586B14", "#7D8550"});
    same("Slate", {"#464E59", "#9DB9C8", "#558097", "#558097", "#558097"});
    same("80's", {"#FF0080", "#800040", "#FFFF00", "#0000FF", "#400080"});
}

void TestFrmWizard::builtInSchemes()
{
    QFETCH(QString, name);
    QFETCH(QStringList, box);
    QFETCH(QStringList, preview);
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    // Another scheme is picked first so that the one under test has to change something; Standard
    // is already selected on opening and could otherwise pass without being applied.
    pick(w, name == "Standard" ? "Slate" : "Standard");
    pick(w, name);
    QCOMPARE(boxes(w), box);
    QCOMPARE(previews(w), preview);
    // The sample painting follows the preview colours.
    QCOMPARE(w->Picture4->palette().color(QPalette::Window).name().toUpper(), preview[0]);
    // For Standard this tells the two lists apart: the label must show #C000C0, not the box's
    // #FF00FF.
    QCOMPARE(w->Label12->palette().color(QPalette::WindowText).name().toUpper(), preview[3]);
    // "Costum" carries no colours.
    pick(w, "Costum");
    QCOMPARE(boxes(w), box);
    QCOMPARE(previews(w), preview);
}

// The three answers are used up in order: white, blue, then a cancelled dialog. Choosing a colour
// changes its own box and moves the list to Costum, since the colours no longer match the named
// scheme.
void TestFrmWizard::colourButtons()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    f.prompts.expectColor(QColor(255, 255, 255)).expectColor(QColor(0, 0, 255)).expectColor(std::nullopt);
    pick(w, "Slate");
    click(w->colourButtons[0]);
    QCOMPARE(boxes(w)[0], QString("#FFFFFF"));
    QCOMPARE(w->Combo1->currentText(), QString("Costum"));
    click(w->colourButtons[2]);
    QCOMPARE(boxes(w)[2], QString("#0000FF"));
    // 16711680 is 255 times 65536, so with red lowest this is pure blue, the number form of
    // #0000FF.
    QCOMPARE(w->previewValue(2), quint32(16711680));
    // Cancel changes nothing, not even the list.
    pick(w, "Rusty");
    click(w->colourButtons[1]);
    QCOMPARE(boxes(w)[1], QString("#FF8000"));
    QCOMPARE(w->Combo1->currentText(), QString("Rusty"));
    QVERIFY(f.prompts.allAnswered());
}

// Saving asks for a description, appends a line, tells the user and puts the new name in the list.
// The colours are those of Standard, selected on opening.
void TestFrmWizard::savingMineAppendsOneLine()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    f.prompts.expectInput(QString("Mine")).expectMessage(MsgResult::Ok, "Your scheme is now saved!");
    click(w->FButton1);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().first().text, QString("Type a short description"));
    QCOMPARE(f.prompts.messages().last(),
             QString("Your scheme is now saved! You can access it just the same way that you access your old "
                     "schemes."));
    // Five decimal preview values follow the name: 12583104 is #C000C0 and 255 is #FF0000. The
    // last value has a blank on both sides, and the line ends in CR LF.
    QCOMPARE(TestEnv::readFile(ProgramFolder::path() + "/Color.dat"),
             QByteArray("Mine|16777215|0|16711680|12583104| 255 \r\n"));
    // A scheme just saved goes to the top of the list, whereas one read from the file on opening
    // comes after the built-in names.
    QCOMPARE(w->Combo1->itemText(0), QString("Mine"));
    QCOMPARE(w->Combo1->currentIndex(), 0);
    // The stored line is applied at once: every box shows its preview colour.
    QCOMPARE(boxes(w), QStringList({"#FFFFFF", "#000000", "#0000FF", "#C000C0", "#FF0000"}));

    // Cancel or an empty answer saves nothing.
    f.prompts.expectInput(std::nullopt).expectInput(QString());
    click(w->FButton1);
    click(w->FButton1);
    QCOMPARE(TestEnv::readFile(ProgramFolder::path() + "/Color.dat"),
             QByteArray("Mine|16777215|0|16711680|12583104| 255 \r\n"));
    QCOMPARE(w->Combo1->count(), kDesigned.size() + 1);
}

// Saves twice, from Windows and from Rusty, to show that the file gets preview values. From
// Windows, #4B9898 is stored as 75 + 152 * 256 + 152 * 65536 = 10000459, not the box's #408080.
void TestFrmWizard::savingAfterWindowsStoresThePreview()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    pick(w, "Windows");
    // A typed colour goes into the page but not into a saved scheme.
    auto *text3 = w->findChild<QLineEdit *>("Text3");
    QVERIFY(text3);
    text3->setText("#123456");
    f.prompts.expectInput(QString("Sea")).expectMessage(MsgResult::Ok);
    click(w->FButton1);
    QCOMPARE(TestEnv::readFile(ProgramFolder::path() + "/Color.dat"),
             QByteArray("Sea|10000459|0|16711680|16711680| 16711680 \r\n"));
    // Applying the stored line also overwrites the typed #123456 with the preview's #000000.
    QCOMPARE(boxes(w), QStringList({"#4B9898", "#000000", "#0000FF", "#0000FF", "#0000FF"}));

    // Under a built-in name the line is written, but the built-in scheme wins.
    pick(w, "Rusty");
    f.prompts.expectInput(QString("Windows")).expectMessage(MsgResult::Ok);
    click(w->FButton1);
    QCOMPARE(boxes(w)[0], QString("#408080"));
    // Looks at the end of the file because the Sea line stays in front. Rusty's #B1381F is stored
    // as 177 + 56 * 256 + 31 * 65536 = 2046129.
    QVERIFY(TestEnv::readFile(ProgramFolder::path() + "/Color.dat").endsWith("Windows|2046129|33023|8959739|8959739| 8959739 \r\n"));
}

// The file holds a duplicate, two names that are built in and one with a comma. All five lines are
// listed in file order, the comma line as day, the part after the comma.
void TestFrmWizard::savedSchemesAreListedAndApplied()
{
    DocumentFixture f;
    writeSchemeFile("Mine|1|2|3|4| 5 \r\nCostum|255|255|255|255| 255 \r\nStorm|1|1|1|1| 1 \r\n"
                    "Sun, day|65280|0|0|0| 0 \r\nMine|16|32|48|64| 80 \r\n");
    frmWizard *w = openWizard(f);
    QStringList listed;
    for (int i = 0; i < w->Combo1->count(); ++i)
        listed << w->Combo1->itemText(i);
    QCOMPARE(listed, kDesigned + QStringList({"Mine", "Costum", "Storm", "day", "Mine"}));
    // The last line with the description wins.
    pick(w, "Mine");
    // pick selects the first Mine at index 10, yet the colours come from the last line: 16 is 0x10
    // in the red byte, so #100000. The first line would have given #010000.
    QCOMPARE(boxes(w), QStringList({"#100000", "#200000", "#300000", "#400000", "#500000"}));
    QCOMPARE(w->previewValue(4), quint32(80));
    pick(w, "day");
    QCOMPARE(boxes(w)[0], QString("#00FF00"));
    // Built-in names and "Costum" are never looked up.
    pick(w, "Mine");
    // Chosen by index because pick would find the built-in Costum. The file's 255 would turn the
    // box to #FF0000; it must stay #100000.
    w->Combo1->setCurrentIndex(kDesigned.size() + 1);
    emit w->Combo1->activated(kDesigned.size() + 1);
    QCOMPARE(boxes(w)[0], QString("#100000"));
    w->Combo1->setCurrentIndex(kDesigned.size() + 2);
    emit w->Combo1->activated(kDesigned.size() + 2);
    QCOMPARE(boxes(w)[0], QString("#000000"));
    QCOMPARE(boxes(w)[1], QString("#B122C6"));
    // A file gone since the load leaves the colours as they are.
    QVERIFY(QFile::remove(ProgramFolder::path() + "/Color.dat"));
    // The colours of Storm remain; Mine would have given #200000 in this box.
    pick(w, "Mine");
    QCOMPARE(boxes(w)[1], QString("#B122C6"));
}

// The permissions must bind the account running the test, as a superuser can write to the file
// regardless. A failed save leaves file and list untouched and shows one message.
void TestFrmWizard::readOnlySchemeFileIsTold()
{
    DocumentFixture f;
    writeSchemeFile("Old|1|2|3|4| 5 \r\n");
    const QString path = ProgramFolder::path() + "/Color.dat";
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    frmWizard *w = openWizard(f);
    const int count = w->Combo1->count();
    const QString failure = "Sorry, your color scheme could not be saved. Maybe the file '" + ProgramFolder::path()
                            + "/color.dat' is marked read only?";
    f.prompts.expectInput(QString("Mine")).expectMessage(MsgResult::Ok, failure);
    click(w->FButton1);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages(), QStringList{failure});
    QCOMPARE(w->Combo1->count(), count);
    QCOMPARE(TestEnv::readFile(path), QByteArray("Old|1|2|3|4| 5 \r\n"));
}

// Two documents exist, one made before the wizard opened and one after it, and the first takes the
// focus during Finish. The text must still land in the third, so the wizard has to hold on to the
// document it made and not ask for the active one.
void TestFrmWizard::finishFillsTheDocumentItMade()
{
    DocumentFixture f;
    frmDocument *first = f.newDocument();
    frmWizard *w = openWizard(f);
    frmDocument *second = f.newDocument();
    w->Text1->setText("Hello");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    w->Check3->setChecked(true);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    w->Text7->setText("Ann");
    QCOMPARE(w->Command1->text(), QString("&Finish"));

    // Another document takes the focus while the new one is being made.
    QMdiArea *area = f.main->mdiArea();
    // The slot needs its own connection in order to end it, but connect returns that only
    // afterwards. The shared holder is captured now and filled in by the assignment.
    auto stolen = std::make_shared<QMetaObject::Connection>();
    *stolen = QObject::connect(area, &QMdiArea::subWindowActivated, area, [=](QMdiSubWindow *sub) {
        if (sub && sub->widget() != first && sub->widget() != second) {
            // Disconnecting first makes the theft happen once, even if the new window is activated
            // again.
            QObject::disconnect(*stolen);
            area->setActiveSubWindow(DocumentFixture::windowOf(first));
        }
    });
    QPointer<frmWizard> guard = w;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QObject::disconnect(*stolen);
    QCOMPARE(f.openCount(), 3);
    frmDocument *made = nullptr;
    for (frmDocument *d : f.main->documents())
        if (d != first && d != second)
            made = d;
    QVERIFY(made);
    // The date is month first. The body tag has no colour attributes although the colour page was
    // passed, with Check3 ticked.
    QCOMPARE(made->rtfText->Text(),
             QString("<html>\r\n<! --- Generated by Tarnel 12-13-2026 --- !>\r\n<head>\r\n <title>Hello</title>\r\n"
                     " <meta name=\"author\" content=\"Ann\">\r\n</head>\r\n\r\n<body>\r\n</body>\r\n</html>\r\n"));
    QVERIFY(made->isModified());
    QVERIFY(first->rtfText->Text().isEmpty());
    QVERIFY(second->rtfText->Text().isEmpty());
    // No event loop runs here to carry out a deferred delete, so it is forced before the guard is
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!f.main->loadedWindow("frmWizard"));
    // The next opening starts afresh.
    frmWizard *again = openWizard(f);
    QVERIFY(again);
    QVERIFY(again->Text1->text().isEmpty());
    QCOMPARE(again->page(), 0);
}

// Cancels from the second page, so a page already left must have no effect either.
void TestFrmWizard::cancelMakesNothing()
{
    DocumentFixture f;
    frmWizard *w = openWizard(f);
    QPointer<frmWizard> guard = w;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(f.openCount(), 0);
}

TARNEL_TEST_MAIN(TestFrmWizard)
#include "tst_frmwizard.moc"
