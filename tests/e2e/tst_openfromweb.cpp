// End to end on a real X server: File > Open from Web fetches a real page from a local HTTP server into a new document, and Help > Check for updates reads the published version.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/frmcheckupdates.h"
#include "web/openurl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestOpenFromWeb : public QObject
{
    Q_OBJECT
private slots:
    void openPage();
    void checkForUpdates();
};

void TestOpenFromWeb::openPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "appetite.html");
    if (page.isEmpty())
        QSKIP("needs python3-doc");
    const QByteArray bytes = TestEnv::readFile(page);
    LocalHttpServer server;
    server.setAnswer("/tutorial/appetite.html", 200, bytes, "text/html; charset=utf-8");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QCOMPARE(int(main.documents().size()), 0);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    const QString address = server.url("/tutorial/appetite.html");
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    QTest::keyClicks(w->Combo1->lineEdit(), address);
    QCOMPARE(w->Combo1->currentText(), address);
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    QTRY_VERIFY(!guard);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    // The editor keeps its lines with CR LF.
    QCOMPARE(doc->rtfText->Text(), QString::fromUtf8(bytes).replace("\n", "\r\n"));
    QVERIFY(doc->rtfText->Text().contains("Whetting Your Appetite"));
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"), (address + "\r\n").toUtf8());
    QVERIFY(prompts.messages().isEmpty());
    fMainForm = nullptr;
}

void TestOpenFromWeb::checkForUpdates()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    LocalHttpServer server;
    server.setAnswer("/rel/version.txt", 200, "2.2.0\n", "text/plain");
    qputenv("TARNEL_UPDATE_LOCATION", server.url("/rel/").toUtf8());

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QStringList lines;
    QString caption;
    whenModalOpens<frmCheckUpdates>([&](frmCheckUpdates *dlg) {
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        for (int i = 0; i < dlg->List1->count(); ++i)
            lines << dlg->List1->item(i)->text();
        caption = dlg->Command2->text();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuHelp", "mnuCheckforUpdates"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    qunsetenv("TARNEL_UPDATE_LOCATION");
    QCOMPARE(lines.value(0), QStringLiteral("Newer version available! Press 'Download' to download the new version!"));
    QCOMPARE(lines.value(1), QStringLiteral("Newest version is 2.2.0"));
    QCOMPARE(caption, QStringLiteral("&Download Now!"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOpenFromWeb)
#include "tst_openfromweb.moc"
