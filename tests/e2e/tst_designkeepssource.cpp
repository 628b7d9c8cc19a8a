// End to end on a real X server: a real page and a PHP page are edited in the
// design view with typed keys and taken back to the source, which changes only
// on the line of the edit.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;

const char kPhpPage[] =
    "<?php\n"
    "  session_start();\n"
    "  $user = $_SESSION['user'] ?? null;\n"
    "?>\n"
    "<!DOCTYPE html>\n"
    "<HTML>\n"
    "<head><title><?= $title ?></title></head>\n"
    "<body>\n"
    "  <h1>Members</h1>\n"
    "  <?php if ($user): ?>\n"
    "    <p>Hello <?= htmlspecialchars($user) ?>, nice to see you.</p>\n"
    "  <?php else: ?>\n"
    "    <p>Please <a href=\"login.php?next=<?= urlencode($here) ?>\">log in</a> first.</p>\n"
    "  <?php endif; ?>\n"
    "  <p>Meetings are on the first Monday &amp; the third Friday.</p>\n"
    "</body>\n"
    "</HTML>\n";

// The lines only in a and those only in b, in order.
QStringList changedLines(const QString &a, const QString &b)
{
    const QStringList la = a.split(QStringLiteral("\r\n")), lb = b.split(QStringLiteral("\r\n"));
    qsizetype head = 0;
    while (head < la.size() && head < lb.size() && la[head] == lb[head])
        ++head;
    qsizetype tail = 0;
    while (tail < la.size() - head && tail < lb.size() - head
           && la[la.size() - 1 - tail] == lb[lb.size() - 1 - tail])
        ++tail;
    QStringList out;
    for (qsizetype i = head; i < la.size() - tail; ++i)
        out << QStringLiteral("-") + la[i];
    for (qsizetype i = head; i < lb.size() - tail; ++i)
        out << QStringLiteral("+") + lb[i];
    return out;
}
} // namespace

class TestDesignKeepsSource : public QObject
{
    Q_OBJECT
private slots:
    void editInDesignChangesOneLine_data();
    void editInDesignChangesOneLine();
};

void TestDesignKeepsSource::editInDesignChangesOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("before"); // the caret goes right before this text
    QTest::addColumn<QString>("typed");
    QFile doc(QStringLiteral("/usr/share/doc/python3-doc/html/tutorial/appetite.html"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    QTest::newRow("documentation page") << "appetite.html" << doc.readAll() << "language for you" << "best ";
    QTest::newRow("php page") << "members.php" << QByteArray(kPhpPage) << "nice to see" << "very ";
}

void TestDesignKeepsSource::editInDesignChangesOneLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, page);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/" + name, page);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString source = doc->rtfText->Text();

    QWebEngineView *view = DesignViewWithKeys(main, doc);
    QVERIFY(view);
    // The caret goes where a click would put it; the keys are real key presses.
    QVERIFY(PlacePageCaret(view, before));
    QTest::keyClicks(view->focusProxy(), typed);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty() && doc->Design->DocumentHTML().contains(typed + before), kWait);

    doc->Toolbar1_ButtonClick(2);
    const QString after = doc->rtfText->Text();
    const QStringList changed = changedLines(source, after);
    QCOMPARE(changed.size(), 2);
    QVERIFY(changed.at(0).contains(before));
    QCOMPARE(changed.at(1), QString(changed.at(0)).replace(before, typed + before).replace(0, 1, "+"));
    // Every server block is still there, byte for byte.
    for (const QString &block : {QStringLiteral("<?php\r\n  session_start();"), QStringLiteral("<?= $title ?>"),
                                 QStringLiteral("<?= urlencode($here) ?>"), QStringLiteral("<?php endif; ?>")})
        QCOMPARE(after.count(block), source.count(block));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestDesignKeepsSource)
#include "tst_designkeepssource.moc"
