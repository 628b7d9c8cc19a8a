// End to end on a real X server: Insert > Keywords on a real page lists its
// words, and the ticked ones land as a keywords meta tag right after <head>.
#include "app/frmmain.h"
#include "app/startup.h"
#include "dialogs/page/frmkeywords.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Takes a page without a keywords tag through the two steps of the keywords dialog and compares
// the resulting text with an expected one built from the original. The callback notes the words it
// ticks in a list owned by the test, and the expected tag is made from that list, so no word of
// the page is fixed here.
class TestKeywordsWizardE2E : public QObject
{
    Q_OBJECT
private slots:
    void tickedWordsLandInTheHead();
};

void TestKeywordsWizardE2E::tickedWordsLandInTheHead()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = CopyDocPage(env, "about.html", "site/about.html");
    QVERIFY(!path.isEmpty());
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString original = doc->rtfText->Text();
    QVERIFY(!original.contains("name=\"keywords\""));

    QStringList ticked;
    whenModalOpens<frmKeywords>([&ticked](frmKeywords *dlg) {
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        QTRY_COMPARE(dlg->Step, 1);
        // Makes sure that items 0 and 3 exist, since item() returns null for a row out of range.
        QVERIFY(dlg->List2->count() > 10);
        for (int i : {0, 3}) {
            QListWidgetItem *item = dlg->List2->item(i);
            const QRect box = dlg->List2->visualItemRect(item);
            // The check box sits at the item's left edge.
            QTest::mouseClick(dlg->List2->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
            QTRY_COMPARE(item->checkState(), Qt::Checked);
            // Noted in list order, the order in which the tag must name the words.
            ticked << item->text();
        }
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    }, true);
    main.menuItem("mnuKeywords")->trigger();
    if (QTest::currentTestFailed())
        return;
    // Also fails if the callback never ran, as the list would then be empty.
    QCOMPARE(ticked.size(), 2);
    const qsizetype head = original.indexOf("<head>");
    QVERIFY(head >= 0);
    // "<head>" is 6 characters long, so this is the offset just behind it.
    const qsizetype after = head + 6;
    const QString tag = "<meta name=\"keywords\" content=\"" + ticked.join(',') + "\">";
    QCOMPARE(doc->rtfText->Text(), original.left(after) + "\r\n" + tag + original.mid(after));
    QVERIFY(doc->isModified());
}

QTEST_MAIN(TestKeywordsWizardE2E)
#include "tst_keywordswizard.moc"
