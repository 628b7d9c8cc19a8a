// End to end on a real X server: on a real page the caret goes into the body
// tag, Edit > Edit Tag is picked from the menu bar, a colour scheme is chosen
// in the Body dialog and OK writes the new body tag in place of the old one.
#include "dialogs/page/frmbody.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestBodyDialog : public QObject
{
    Q_OBJECT
private slots:
    void schemeRewritesTheBodyTag();
};

void TestBodyDialog::schemeRewritesTheBodyTag()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "index.html", "site/index.html", page));
    frmDocument *doc = page.doc;
    const QString before = page.original;
    const qsizetype at = before.indexOf("<body>");
    QVERIFY(at > 0);
    doc->rtfText->setSelStart(int(at + 3));

    bool edited = false;
    whenModalOpens<frmBody>(
        [&](frmBody *dlg) {
            QCOMPARE(dlg->colourBoxes[0]->text(), QString());
            // Step through the list with the keys, as a person would.
            dlg->Combo1->setFocus();
            QTest::keyClick(dlg->Combo1, Qt::Key_End);
            for (int i = 0; i < 10 && dlg->Combo1->currentText() != "Slate"; ++i)
                QTest::keyClick(dlg->Combo1, Qt::Key_Up);
            QCOMPARE(dlg->colourBoxes[0]->text(), QString("#464E59"));
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
            edited = true;
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuEdit", "mnuEditTag"));
    QTRY_VERIFY(edited);

    QString after = before;
    after.replace(at, 6, "<body bgcolor=\"#464E59\" text=\"#9DB9C8\" link=\"#558097\" vlink=\"#558097\" "
                         "alink=\"#558097\">");
    QTRY_COMPARE(doc->rtfText->Text(), after);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestBodyDialog)
#include "tst_bodydialog.moc"
