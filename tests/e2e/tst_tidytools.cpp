// End to end on a real X server: Check! runs tidy over a real page, a click on
// a message puts the caret on the place it names, and a Tidy preset item
// rewrites the page.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestTidyTools : public QObject
{
    Q_OBJECT
private slots:
    void checkJumpAndRunPreset();
};

namespace {

// Runs tidy by hand as the test's reference.
bool tidyByHand(const QStringList &args)
{
    QProcess tidy;
    tidy.setStandardOutputFile(QProcess::nullDevice());
    tidy.start("tidy", args);
    return tidy.waitForFinished() && tidy.exitStatus() == QProcess::NormalExit;
}

} // namespace

void TestTidyTools::checkJumpAndRunPreset()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    const QString path = CopyDocPage(env, "copyright.html", "copyright.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    const QString hand = env.scratch() + "/hand.html";
    QVERIFY(QFile::copy(path, hand));
    // No user's tidy configuration may change what tidy says.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("HTML_TIDY");
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QByteArray preset = "uppercase-tags: yes\nindent: auto\n";
    QVERIFY(QDir().mkpath(env.programFolder() + "/Tidy/Presets"));
    const QString presetPath = env.programFolder() + "/Tidy/Presets/Upper Case";
    QFile presetFile(presetPath);
    QVERIFY(presetFile.open(QIODevice::WriteOnly));
    presetFile.write(preset);
    presetFile.close();

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *ed = doc->rtfText;
    const QString original = ed->Text();

    // Check! on the Error Checker layer lists tidy's messages and the totals.
    main.menuItem("mnuToolBoxErrorChecker")->trigger();
    QTRY_VERIFY(main.Command3->isVisible());
    QTest::mouseClick(main.Command3, Qt::LeftButton);
    QListWidget *list = main.List5;
    QTRY_VERIFY(list->count() > 0 && list->item(list->count() - 1)->text().startsWith("Errors: "));
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(list->item(0)->text(), QString("Checking document..."));

    // The first message, clicked, puts the caret on the tag it names, in the focused editor.
    QListWidgetItem *message = list->item(2);
    const QRegularExpressionMatch m
        = QRegularExpression("^line (\\d+) column (\\d+) - Warning: ").match(message->text());
    QVERIFY2(m.hasMatch(), qPrintable(message->text()));
    const int line = m.captured(1).toInt() - 1;
    const int column = m.captured(2).toInt() - 1;
    QVERIFY(line > 0);
    list->scrollToItem(message);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(message).center());
    QCOMPARE(ed->SelStart(), ed->LineStartPos(line) + column);
    QCOMPARE(ed->Text().at(ed->SelStart()), QChar('<'));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == static_cast<QWidget *>(ed->richControl()), kEventWait);

    // Tools > Tidy Tools > the preset rewrites the page as tidy -m does by hand.
    QAction *item = main.menuItem("mnuTidyPreset", 0);
    QVERIFY(item && item->isVisible() && item->isEnabled());
    QCOMPARE(item->text(), QString("Upper Case"));
    QVERIFY(tidyByHand({"-f", env.scratch() + "/hand.txt", "-m", "-config", presetPath, hand}));
    QFile handFile(hand);
    QVERIFY(handFile.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(handFile.readAll()).replace("\n", "\r\n");
    QVERIFY(expected.contains("<HTML"));

    prompts.expectMessage(MsgResult::Ok, "Script completed!");
    item->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), 120000);
    QCOMPARE(ed->Text(), expected);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(doc->Caption(), path);
    ed->Undo();
    QCOMPARE(ed->Text(), original);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTidyTools)
#include "tst_tidytools.moc"
