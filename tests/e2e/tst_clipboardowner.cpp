// End to end on a real X server: another program takes the clipboard and then never answers a question about it; the person types, selects and saves in the split view, and the program asks that program nothing for it (every question would wait seconds for an answer that never comes). The person's own copy then enables Paste as before.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_childprogram.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

// Run as its own process: takes the clipboard as another X client and counts
// the questions it is asked, answering none. Defined at the end of the file,
// away from the X headers' names.
int HoldClipboardAndNeverAnswer();

namespace {

constexpr int kPace = 180;  // ms between a person's keys

const QByteArray kPage = "<html>\n<body>\n<p>kept</p>\n</body>\n</html>\n";

// The other program, as this test sees it.
class Holder
{
public:
    bool start()
    {
        return m_child.start(QStringLiteral("--hold-clipboard"), [this] { return m_owned; }, kEventWait);
    }

    // How many questions about the clipboard it has been asked so far.
    int asked()
    {
        m_child.read();
        return m_asked;
    }

private:
    bool m_owned = false;
    int m_asked = 0;
    ChildProgram m_child{[this](const QByteArray &line) {
        if (line == "owned")
            m_owned = true;
        else if (line.startsWith("asked "))
            m_asked = line.mid(6).toInt();
    }};
};

} // namespace

class TestClipboardOwner : public QObject
{
    Q_OBJECT
private slots:
    void keysAskNothingOfTheClipboardsOwner();
};

void TestClipboardOwner::keysAskNothingOfTheClipboardsOwner()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("site/page.html", kPage);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY(!doc->rtfText->Loading());
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("kept"));
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);

    // Another program copies something and stops answering. The change is
    // news: the program asks once what the clipboard holds now, and waits its
    // while for an answer that never comes.
    Holder holder;
    QVERIFY(holder.start());
    QTRY_VERIFY_WITH_TIMEOUT(holder.asked() >= 1, kEventWait);
    QTest::qWait(1500);
    const int asked = holder.asked();
    QCOMPARE(asked, 1);

    // Three letters, a selection and a save: none asks the clipboard again,
    // nor does the clipboard history's monitor meanwhile.
    QVERIFY(EditorHasFocus(main, doc));
    TypeSlowly(QApplication::focusWidget(), "abc", kPace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::qWait(kPace);
    QCOMPARE(doc->rtfText->SelText(), QString("c"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::qWait(kPace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isModified(), kEventWait);
    QTest::qWait(1500);
    QCOMPARE(holder.asked(), asked);
    QCOMPARE(TestEnv::readFile(path), QByteArray(kPage).replace("kept", "abckept"));
    // It gave no text: there is nothing to paste.
    QVERIFY(!main.menuItem("mnuEditPaste")->isEnabled());

    // The person's own copy: Paste is enabled at the next move of the caret.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::qWait(kPace);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), QString("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTRY_VERIFY(main.menuItem("mnuEditPaste")->isEnabled());
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--hold-clipboard")
        return HoldClipboardAndNeverAnswer();
    TestEnv::prepareApplication();
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClipboardOwner tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_clipboardowner.moc"

#include <X11/Xlib.h>

#include <cstdio>

#include <poll.h>
#include <unistd.h>

int HoldClipboardAndNeverAnswer()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 3;
    std::printf("owned\n");
    std::fflush(stdout);
    int asked = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // Counted, and never answered: whoever asked waits in vain.
            if (event.type == SelectionRequest) {
                std::printf("asked %d\n", ++asked);
                std::fflush(stdout);
            }
        }
        pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0)
            continue;
        // The test has ended: so does this.
        char c;
        if ((watched[1].revents & (POLLIN | POLLHUP)) && ::read(STDIN_FILENO, &c, 1) <= 0)
            return 0;
    }
}
