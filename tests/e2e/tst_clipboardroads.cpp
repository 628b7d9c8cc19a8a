// End to end on a real X server: Copy and Cut of the source by the keys, the
// Edit menu and the toolbar put one and the same text on the clipboard (no-break
// spaces and line breaks as the page has them), and a real page cut whole and
// pasted back saves byte for byte as it was.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {
constexpr int kWait = 30000;
constexpr int kPace = 180; // ms between a person's keys

// The page's own text of the lines first..last (0-based), the last one up to
// column lastColumn, as the file holds it.
QString fileLines(const QString &file, int first, int last, int lastColumn)
{
    const QStringList lines = file.split(QLatin1Char('\n'));
    QStringList part = lines.mid(first, last - first + 1);
    part.last() = part.last().left(lastColumn);
    return part.join(QLatin1Char('\n'));
}

struct Page
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QString path;
    QByteArray onDisk;
    frmDocument *doc = nullptr;
    CodeHighlight *ed = nullptr;
    QString original;

    bool start()
    {
        PlainStartSettings();
        SaveSetting("Settings", "Mode", "Split");
        // The page is too long to colour whole; the person has been told so before.
        SaveSetting("Settings", "Bigfile", "False");
        // A real page with no-break spaces in it (as characters, not entities).
        path = CopyDocPage(env, "library/math.html", "math.html");
        if (path.isEmpty())
            return false;
        onDisk = TestEnv::readFile(path);
        if (!StartOnPage(main, path))
            return false;
        doc = main.ActiveForm();
        if (!doc)
            return false;
        ed = doc->rtfText;
        if (!QTest::qWaitFor([this] { return !ed->Loading(); }, kWait))
            return false;
        original = ed->Text();
        // The person clicks into the source.
        QTest::mouseClick(ed->richControl()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == ed->richControl(); });
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods);
        QTest::qWait(kPace);
    }

    void clickToolbarButton(int index)
    {
        QAction *a = main.ToolbarButton(QStringLiteral("Picture1"), index);
        QVERIFY(a);
        QTRY_VERIFY(a->isEnabled());
        QWidget *button = main.Picture1->widgetForAction(a);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(kPace);
    }
};
} // namespace

class TestClipboardRoads : public QObject
{
    Q_OBJECT
private slots:
    void everyRoadCopiesTheSameText_data();
    void everyRoadCopiesTheSameText();
    void cutAllPasteAndSaveKeepsThePage();
};

void TestClipboardRoads::everyRoadCopiesTheSameText_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("cut");
    for (const char *road : {"keys", "menu", "toolbar"}) {
        QTest::newRow(qPrintable(QStringLiteral("copy by %1").arg(QLatin1String(road)))) << road << false;
        QTest::newRow(qPrintable(QStringLiteral("cut by %1").arg(QLatin1String(road)))) << road << true;
    }
}

void TestClipboardRoads::everyRoadCopiesTheSameText()
{
    QFETCH(QString, road);
    QFETCH(bool, cut);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    Page p;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(QFile::exists("/usr/share/doc/python3-doc/html/library/math.html"));
    QVERIFY(p.start());

    // From the start of the line before the first no-break space to the
    // middle of the line after the second: no-break spaces and line breaks.
    const QString file = QString::fromUtf8(p.onDisk);
    const qsizetype nbsp = file.indexOf(QChar(0x00A0));
    QVERIFY(nbsp > 0);
    const int line = int(file.left(nbsp).count(QLatin1Char('\n')));
    const QString expected = fileLines(file, line - 1, line + 3, 12);
    QVERIFY(expected.count(QChar(0x00A0)) >= 2);
    QCOMPARE(expected.count(QLatin1Char('\n')), 4);
    const QString crlf = QString(expected).replace(QLatin1String("\n"), QLatin1String("\r\n"));
    const qsizetype start = p.original.indexOf(crlf);
    QVERIFY(start > 0);
    p.ed->setSelection(start, crlf.size());
    QCOMPARE(p.ed->SelText(), crlf);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::qWait(kPace);

    QAction *command = p.main.menuItem(cut ? "mnuEditCut" : "mnuEditCopy");
    QSignalSpy ran(command, &QAction::triggered);
    if (road == QLatin1String("keys")) {
        p.key(cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        // The keys are the Edit menu's: the same command runs.
        QCOMPARE(ran.count(), 1);
    } else if (road == QLatin1String("menu")) {
        QVERIFY(ClickMenuItem(p.main, "mnuEdit", cut ? "mnuEditCut" : "mnuEditCopy"));
        QTest::qWait(kPace);
    } else {
        p.clickToolbarButton(cut ? 8 : 9);
    }

    // Every character as it stands, each line break as the page has it.
    QTRY_COMPARE(QApplication::clipboard()->text(), expected);
    if (!cut) {
        QCOMPARE(p.ed->Text(), p.original);
        QVERIFY(!p.doc->isModified());
    } else {
        QCOMPARE(p.ed->Text(), QString(p.original).remove(start, crlf.size()));
        QVERIFY(p.doc->isModified());
        // One Undo brings the cut text back.
        p.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.ed->Text(), p.original);
    }
    QCOMPARE(TestEnv::readFile(p.path), p.onDisk);
    QVERIFY(p.prompts.asked().isEmpty());
    fMainForm = nullptr;
}

void TestClipboardRoads::cutAllPasteAndSaveKeepsThePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    Page p;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(QFile::exists("/usr/share/doc/python3-doc/html/library/math.html"));
    QVERIFY(p.start());

    p.key(Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(p.ed->SelLength(), p.ed->TextLength());
    p.key(Qt::Key_X, Qt::ControlModifier);
    QTRY_COMPARE(p.ed->Text(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(p.onDisk));
    p.key(Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(p.ed->Text(), p.original);
    QVERIFY(p.doc->isModified());
    p.key(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!p.doc->isModified());
    // Byte for byte the page as it was: no no-break space became a blank.
    QCOMPARE(TestEnv::readFile(p.path), p.onDisk);
    QVERIFY(p.prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestClipboardRoads)
#include "tst_clipboardroads.moc"
