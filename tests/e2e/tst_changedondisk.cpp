// End to end on a real X server, in the Split view: a page another program
// appended a line to while it was open is not saved over without a question;
// No keeps the file and the document, Yes writes.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

class TestChangedOnDisk : public QObject
{
    Q_OBJECT
private slots:
    void saveAsksBeforeOverwriting();
};

namespace {

bool editorHasFocus(frmMain *main, frmDocument *doc)
{
    if (!main->isActiveWindow())
        main->activateWindow();
    QWidget *fw = QApplication::focusWidget();
    return fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
}

void typeSlowly(const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::qWait(150);
    }
}

void pressCtrlS()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(250);
}

} // namespace

void TestChangedOnDisk::saveAsksBeforeOverwriting()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "site/appetite.html", page));
    frmDocument *doc = page.doc;
    const QString path = doc->Caption();
    QCOMPARE(doc->Status->text(), QString("Split"));

    // The person types a few words after the body tag.
    const qsizetype at = page.original.indexOf(QLatin1Char('>'), page.body) + 1;
    doc->rtfText->setSelStart(at);
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);
    typeSlowly("mine");
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    const QString typed = doc->rtfText->Text();
    QVERIFY(typed.contains("mine"));

    // Another program appends a line to the open page.
    const QByteArray theirs = "<!-- a line another program added -->\n";
    QCOMPARE(QProcess::execute("python3", {"-c", "import sys; open(sys.argv[1], 'ab').write(sys.argv[2].encode())",
                                           path, QString::fromUtf8(theirs)}),
             0);
    const QByteArray onDisk = TestEnv::readFile(path);
    QVERIFY(onDisk.endsWith(theirs));

    // Ctrl+S asks; No leaves the file with the other program's line and the
    // document as it was, still modified.
    prompts.expectMessage(MsgResult::No, "has been changed by another program");
    pressCtrlS();
    QTRY_VERIFY(prompts.allAnswered());
    QVERIFY(prompts.messages().last().contains(path));
    QCOMPARE(prompts.lastMessageDefault, MsgDefault::Second);
    QCOMPARE(TestEnv::readFile(path), onDisk);
    QCOMPARE(doc->rtfText->Text(), typed);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Ctrl+S again and Yes: the document is written and no longer modified.
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);
    prompts.expectMessage(MsgResult::Yes, "has been changed by another program");
    pressCtrlS();
    QTRY_VERIFY(prompts.allAnswered());
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    const QString written = QString::fromUtf8(TestEnv::readFile(path));
    QCOMPARE(written, doc->rtfText->FileText());
    QVERIFY(written.contains("mine") && !written.contains(QString::fromUtf8(theirs)));

    // What Tarnel wrote itself is no change of another program's: the next
    // save asks nothing.
    const int asked = int(prompts.asked().size());
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(&main, doc), kEventWait);
    typeSlowly("s");
    pressCtrlS();
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(int(prompts.asked().size()), asked);
    QVERIFY(QString::fromUtf8(TestEnv::readFile(path)).contains("mines"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestChangedOnDisk)
#include "tst_changedondisk.moc"
