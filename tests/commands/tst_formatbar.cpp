// The design view's format bar on a real design view: block format, size,
// font, colour and remove format change the page, and the combos follow the
// selection. Also End Tag into the design view.
#include "commands/fontlist.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/units.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QToolBar>
#include <QTest>

class TestFormatBar : public QObject
{
    Q_OBJECT
private slots:
    void formatsTheSelection();
    void colourButton_data();
    void colourButton();
    void endTagInDesignView();
    void nothingWithoutADesignView();
    // Registers stand-in colour pickers, so it runs last.
    void colourPickersOnceBuilt();
};

namespace {

constexpr int kWait = 30000;

// A document in design view showing the page, with the format bar's lists
// filled as the start-up fills them.
frmDocument *designDocument(DocumentFixture &f, const QString &page)
{
    f.main->cobFormat->addItems({"Normal", "Formatted", "Address", "Heading 1", "Heading 2", "Heading 3",
                                 "Heading 4", "Heading 5", "Heading 6", "Numbered List", "Bulleted List",
                                 "Directory List", "Menu List", "Definition Term", "Definition", "Paragraph"});
    for (int i = 1; i <= 7; ++i)
        f.main->cobSize->addItem(QString::number(i));
    FontList::setSource([] { return QStringList{"Courier New", "Georgia"}; });
    f.main->FillFontList();
    FontList::setSource({});
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(page);
    f.main->show();
    f.main->mnuViewMode_Click("Design");
    if (!QTest::qWaitFor([doc] { return doc->Design->isReady(); }, kWait))
        return nullptr;
    return doc;
}

// Chooses an item as a click on the list does.
void choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

bool pageHas(frmDocument *doc, const QString &markup)
{
    return doc->Design->DocumentHTML().contains(markup, Qt::CaseInsensitive);
}

} // namespace

void TestFormatBar::formatsTheSelection()
{
    DocumentFixture f;
    frmDocument *doc = designDocument(f, "<html><body><p>Hello world</p></body></html>");
    QVERIFY(doc);
    doc->Design->ExecCommand(DesignView::SelectAll);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->cobFormat->currentText(), QString("Paragraph"), kWait);

    choose(f.main->cobFormat, "Heading 1");
    QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "<h1>Hello world</h1>"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->cobFormat->currentText(), QString("Heading 1"), kWait);

    choose(f.main->cobSize, "5");
    QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "<font size=\"5\">Hello world</font>"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->cobSize->currentText(), QString("5"), kWait);

    choose(f.main->Font1, "Georgia");
    QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "face=\"Georgia\""), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->Font1->currentText(), QString("Georgia"), kWait);

    choose(f.main->cobFormat, "Numbered List");
    QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "<ol><li>"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->cobFormat->currentText(), QString("Numbered List"), kWait);
    choose(f.main->cobFormat, "Bulleted List");
    QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "<ul><li>"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f.main->cobFormat->currentText(), QString("Bulleted List"), kWait);
    // A directory list is a bulleted one here; the list the selection is in
    // stays, where the engine's list command would switch it off.
    choose(f.main->cobFormat, "Directory List");
    QTest::qWait(200);
    QVERIFY(pageHas(doc, "<ul><li>"));

    // Remove format takes the font away and leaves the text.
    f.main->Toolbar2_ButtonClick(2);
    QTRY_VERIFY_WITH_TIMEOUT(!pageHas(doc, "<font"), kWait);
    QVERIFY(pageHas(doc, "Hello world"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

void TestFormatBar::colourButton_data()
{
    QTest::addColumn<QString>("setting"); // "-": not set
    QTest::addColumn<QString>("shows");   // "palette", "prompt" or "" (nothing)
    // 2, the full colour dialog, is tested on its own.
    QTest::newRow("missing") << "-" << "palette";
    QTest::newRow("0") << "0" << "palette";
    QTest::newRow("3") << "3" << "prompt";
    QTest::newRow("4") << "4" << "palette";
    QTest::newRow("no number") << "blue" << "";
}

void TestFormatBar::colourButton()
{
    QFETCH(QString, setting);
    QFETCH(QString, shows);
    DocumentFixture f;
    if (setting != "-")
        SaveSetting("Settings", "Color", setting);
    frmDocument *doc = designDocument(f, "<html><body><p>Red text</p></body></html>");
    QVERIFY(doc);
    doc->Design->ExecCommand(DesignView::SelectAll);
    if (shows == QLatin1String("prompt")) {
        // Cancelling changes nothing.
        f.prompts.expectColor(std::nullopt);
        f.main->Toolbar2_ButtonClick(1);
        f.prompts.expectColor(QColor(255, 0, 0));
    }
    f.main->Toolbar2_ButtonClick(1);
    QVERIFY(f.prompts.allAnswered());
    auto *palette = f.main->findChild<QWidget *>("frmColorPicker");
    QCOMPARE(palette && palette->isVisible(), shows == QLatin1String("palette"));
    if (shows == QLatin1String("prompt")) {
        QTRY_VERIFY_WITH_TIMEOUT(pageHas(doc, "<font color=\"#ff0000\">Red text</font>"), kWait);
    } else {
        QVERIFY(f.prompts.asked().isEmpty());
        QTest::qWait(200);
        QVERIFY(!pageHas(doc, "color"));
    }
}

void TestFormatBar::endTagInDesignView()
{
    DocumentFixture f;
    frmDocument *doc = designDocument(f, "<html><body><p>One</p></body></html>");
    QVERIFY(doc);
    // The scan reads the source and its caret; the tag goes into the page.
    doc->rtfText->setText("<html><body><b>One");
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    doc->Modyfied->setText("0");
    f.main->mnuEndTag_Click();
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(doc->rtfText->Text(), QString("<html><body><b>One"));
}

void TestFormatBar::nothingWithoutADesignView()
{
    DocumentFixture f;
    SaveSetting("Settings", "Color", "3");
    f.main->Toolbar2_ButtonClick(1);
    f.main->Toolbar2_ButtonClick(2);
    f.main->cobFormat_Click();
    f.main->cobSize_Click();
    f.main->Font1_Click();
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p>x</p>");
    // In source view the bar has nothing to act on.
    f.main->Toolbar2_ButtonClick(1);
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(doc->rtfText->Text(), QString("<p>x</p>"));
}

void TestFormatBar::colourPickersOnceBuilt()
{
    static int fullDialogShown = 0;
    frmMain::registerWindow("frmColorPicker", [](frmMain *) { return new QWidget; });
    frmMain::registerWindow("ColorPickers", [](frmMain *) {
        auto *dlg = new QDialog;
        QTimer::singleShot(0, dlg, [dlg] {
            ++fullDialogShown;
            dlg->reject();
        });
        return dlg;
    });
    DocumentFixture f;
    frmDocument *doc = designDocument(f, "<html><body><p>Text</p></body></html>");
    QVERIFY(doc);

    // The palette stands under the format toolbar, 50 twips in and down.
    f.main->Toolbar2_ButtonClick(1);
    QWidget *palette = f.main->loadedWindow("frmColorPicker");
    QVERIFY(palette && palette->isVisible());
    const int gap = Units::twipsToPixels(50);
    QCOMPARE(palette->pos(), f.main->Toolbar2->mapToGlobal(QPoint(gap, f.main->Toolbar2->height() + gap)));
    palette->hide();

    SaveSetting("Settings", "Color", "2");
    f.main->Toolbar2_ButtonClick(1);
    QCOMPARE(fullDialogShown, 1);
    QVERIFY(!palette->isVisible());
    // Neither asked for a colour itself.
    QVERIFY(f.prompts.asked().isEmpty());
    delete palette;
}

TARNEL_TEST_MAIN(TestFormatBar)
#include "tst_formatbar.moc"
