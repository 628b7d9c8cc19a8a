// End to end on a real X server: a real page opens, the caret goes into a
// start tag, Edit > Edit Tag is picked from the menu bar, one value is retyped
// in the dialog and OK writes the tag back; a value typed with double quotes,
// "&" and "<>" leaves one whole tag that the preview shows as before, and a
// link whose title holds a ">" is edited whole wherever the caret stands in it.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "dialogs/elements/frmhyperlink.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "support/pythonreadstag.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tagedit/frmedittag.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TestEditTag : public QObject
{
    Q_OBJECT
private slots:
    void changesAValue();
    void writesWholeTags();
};

namespace {

void clickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    QVERIFY2(item, qPrintable(QString::number(row)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Types text over what a box holds, as a person selects it all and types.
void retype(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeSlowly(box, text);
}

} // namespace

void TestEditTag::changesAValue()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.scratch() + "/index.html";
    QVERIFY(QFile::copy("/usr/share/doc/python3-doc/html/index.html", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);

    const QString tag = "<div class=\"related\" role=\"navigation\" aria-label=\"related navigation\">";
    const QString before = doc->rtfText->Text();
    const qsizetype at = before.indexOf(tag);
    QVERIFY(at > 0);
    doc->rtfText->setSelStart(at + 6);

    // The dialog is modal: its part of the story runs inside its own loop.
    bool edited = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
        auto *dlg = qobject_cast<frmEditTag *>(QApplication::activeModalWidget());
        if (!dlg || dlg->windowTitle() != "DIV")
            return;
        watch.stop();
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg, kEventWait));
        QTreeWidgetItem *role = dlg->LI->topLevelItem(1);
        QCOMPARE(role->text(0), QString("role"));
        QTest::mouseClick(dlg->LI->viewport(), Qt::LeftButton, {}, dlg->LI->visualItemRect(role).center());
        QCOMPARE(dlg->Text2->text(), QString("navigation"));
        dlg->Text2->selectAll();
        QTest::keyClicks(dlg->Text2, "banner");
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        edited = true;
    });
    watch.start();

    QVERIFY(ClickMenuItem(main, "mnuEdit", "mnuEditTag"));
    QTRY_VERIFY(edited);

    QString after = before;
    after.replace(at, tag.size(), "<div class=\"related\" role=\"banner\" aria-label=\"related navigation\">");
    QTRY_COMPARE(doc->rtfText->Text(), after);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    fMainForm = nullptr;
}

void TestEditTag::writesWholeTags()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    constexpr int kWait = 60000;
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "500");
    // The heading carries an id for the screen's sake; "ref" draws the words
    // the heading must show, and nothing else.
    const QString heading = "<h1 align=\"left\" id=\"fruit\">";
    const QString link = "<a title=\"1 > 0\" href=\"x.html\">";
    const QString original = "<html><body>\r\n" + heading + "Fruit shop</h1>\r\n"
                             "<h1 align=\"center\" id=\"ref\">Fruit shop</h1>\r\n<p>" + link + "go</a></p>\r\n</body></html>\r\n";
    const QString path = env.writeFile("site/shop.html", original.toUtf8());
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QCOMPARE(doc->rtfText->Text(), original);
    QVERIFY(PreviewSettles(doc->WebBrowser1, kWait));

    // Edit Tag on the heading: align becomes center, a title with double
    // quotes, "&" and "<>" is added, each typed a key at a time.
    doc->rtfText->setSelStart(original.indexOf(heading) + 2);
    whenModalOpens<frmEditTag>([](frmEditTag *dlg) {
        QTRY_COMPARE(dlg->windowTitle(), QString("H1"));
        QCOMPARE(dlg->LI->topLevelItemCount(), 2);
        clickRow(dlg->LI, 0);
        QCOMPARE(dlg->Text2->text(), QString("left"));
        retype(dlg->Text2, "center");
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
        clickRow(dlg->LI, 2);
        retype(dlg->Combo1->lineEdit(), "title");
        retype(dlg->Text2, "Say \"hi\" & <go>");
        QCOMPARE(dlg->LI->topLevelItem(2)->text(1), QString("Say \"hi\" & <go>"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuEdit", "mnuEditTag"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
    if (QTest::currentTestFailed())
        return;
    const QString edited = "<h1 align=\"center\" id=\"fruit\" title=\"Say &quot;hi&quot; & <go>\">";
    QString expected = original;
    expected.replace(heading, edited);
    QCOMPARE(doc->rtfText->Text(), expected);
    // Python's reader finds the same tag, every attribute as typed, and the
    // heading's words after it.
    QCOMPARE(PythonReadsTag(edited + "Fruit shop</h1>"),
             (QStringList{"h1", "align=center", "id=fruit", "title=Say \"hi\" & <go>"}));
    // The preview's heading reads "Fruit shop", drawn as the reference draws it.
    VERIFY_SCREEN_WITHIN(ShowsAs(doc->WebBrowser1, doc->WebBrowser1->view(), "fruit", "ref"), kWait);

    // The link: with the caret after the ">" in its title, then before it,
    // the link dialog gets the whole tag, and OK keeps the title.
    const struct
    {
        int caret; // after the link's "<"
        const char *address;
    } steps[] = {{13, "y.html"}, {11, "z.html"}};
    QString tag = link;
    for (const auto &step : steps) {
        const qsizetype at = expected.indexOf(tag);
        QVERIFY(at > 0);
        doc->rtfText->setSelStart(at + step.caret);
        QString offered;
        whenModalOpens<frmHyperlink>([&offered, &step](frmHyperlink *dlg) {
            offered = dlg->AutoComplete1->currentText();
            retype(dlg->AutoComplete1->lineEdit(), QString::fromLatin1(step.address));
            QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        }, true);
        QVERIFY(ClickMenuItem(main, "mnuEdit", "mnuEditTag"));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWait);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(offered, tag.mid(tag.indexOf("href=") + 6).chopped(2));
        const QString relinked = "<a title=\"1 > 0\" href=\"" + QString::fromLatin1(step.address) + "\">";
        expected.replace(at, tag.size(), relinked);
        QCOMPARE(doc->rtfText->Text(), expected);
        QCOMPARE(PythonReadsTag(relinked + "go</a>"), (QStringList{"a", "title=1 > 0", "href=" + QString::fromLatin1(step.address)}));
        tag = relinked;
    }
    QVERIFY(doc->isModified());
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestEditTag)
#include "tst_edittag.moc"
