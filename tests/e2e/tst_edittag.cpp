// End to end on a real X server: a real page opens, the caret goes into a
// start tag, Edit > Edit Tag is picked from the menu bar, one value is retyped
// in the dialog and OK writes the tag back.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "tagedit/frmedittag.h"

#include <QApplication>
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
};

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

TARNEL_TEST_MAIN(TestEditTag)
#include "tst_edittag.moc"
