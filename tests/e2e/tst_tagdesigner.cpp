// End to end on a real X server: a real page opens, a tag of a dialect picked
// in the toolbox's tag list is double-clicked in, and Tools > Tag Designer
// builds a link with a picked file and inserts it at the caret; an image
// whose alt text holds double quotes goes in as one whole tag.
#include "commands/dialecttaglists.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/pythonreadstag.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tagedit/frmtagdesigner.h"
#include "widgets/fbutton.h"
#include "widgets/popuplist.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestTagDesigner : public QObject
{
    Q_OBJECT
private slots:
    void tagListAndDesigner();
    void quoteInAValue();
};

namespace {

void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

} // namespace

void TestTagDesigner::tagListAndDesigner()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    const QString picture = env.writeFile("site/img/logo.png", "png");
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    const QString original = page.original;
    const qsizetype at = page.body;

    // The start leaves the All HTML tags in the list.
    QCOMPARE(main.Filter->currentText(), QString("All HTML"));
    QCOMPARE(main.List4->count(), 111);
    main.menuItem("mnuToolBoxTagList")->trigger();
    QTRY_VERIFY(main.List4->isVisible());

    // Web TV, then a double-click on its SHADOW tag wraps the selected word.
    main.Filter->setFocus();
    QTest::keyClick(main.Filter, Qt::Key_End);
    QTRY_COMPARE(main.Filter->currentText(), QString("Web TV"));
    QCOMPARE(main.List4->count(), 23);
    const qsizetype word = original.indexOf("<body") + 1;
    doc->rtfText->setSelection(word, 4); // "body"
    QListWidgetItem *shadow = main.List4->findItems("<SHADOW></SHADOW>", Qt::MatchExactly).value(0);
    QVERIFY(shadow);
    const QPoint p = main.List4->visualItemRect(shadow).center();
    QTest::mouseClick(main.List4->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(main.List4->viewport(), Qt::LeftButton, {}, p);
    const QString wrapped = original.left(word) + "<shadow>body</shadow>" + original.mid(word + 4);
    QCOMPARE(doc->rtfText->Text(), wrapped);

    // Tools > Tag Designer: IMG with a picked picture as its src.
    doc->rtfText->setSelStart(at);
    prompts.expectOpenFile(picture);
    main.listView1->setProperty("path", env.scratch() + "/site");
    whenModalOpens<frmTagDesigner>([](frmTagDesigner *dlg) {
        QTest::keyClicks(dlg->Text2, "im");
        QCOMPARE(dlg->List1->selectedText(), QString("IMG"));
        clickItem(dlg->List1, "IMG");
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        clickItem(dlg->List2, "src");
        emit dlg->FButton2->Click();
        QCOMPARE(dlg->Text4->text(), QString("img/logo.png"));
        QTest::mouseClick(dlg->Command8, Qt::LeftButton);
        QCOMPARE(dlg->Code->toPlainText(), QString("src=\"img/logo.png\" "));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuTagDesigner")->trigger();
    QCOMPARE(doc->rtfText->Text(), wrapped.left(at) + "<img src=\"img/logo.png\">" + wrapped.mid(at));
    QVERIFY(doc->isModified());
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

void TestTagDesigner::quoteInAValue()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    const QString original = "<html><body>\r\n<p>An apple</p>\r\n</body></html>\r\n";
    const QString path = env.writeFile("site/apple.html", original.toUtf8());
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const qsizetype at = original.indexOf("An apple");
    doc->rtfText->setSelStart(at);

    // IMG, then alt typed a key at a time on the free-text panel.
    whenModalOpens<frmTagDesigner>([](frmTagDesigner *dlg) {
        dlg->Text2->setFocus();
        TypeSlowly(dlg->Text2, "img");
        clickItem(dlg->List1, "IMG");
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        clickItem(dlg->List2, "alt");
        QVERIFY(dlg->Text1->isVisible());
        dlg->Text1->setFocus();
        QTest::keyClick(dlg->Text1, Qt::Key_A, Qt::ControlModifier);
        TypeSlowly(dlg->Text1, "A \"red\" apple");
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        QCOMPARE(dlg->Code->toPlainText(), QString("alt=\"A &quot;red&quot; apple\" "));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuTagDesigner")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;
    const QString image = "<img alt=\"A &quot;red&quot; apple\">";
    QCOMPARE(doc->rtfText->Text(), original.left(at) + image + original.mid(at));
    QCOMPARE(PythonReadsTag(image + "An apple"), (QStringList{"img", "alt=A \"red\" apple"}));
    QVERIFY(doc->isModified());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTagDesigner)
#include "tst_tagdesigner.moc"
