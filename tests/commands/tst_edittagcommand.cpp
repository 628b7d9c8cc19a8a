/*
 * Checks how the Edit Tag command picks a dialog for the tag at the caret, first as plain
 * functions and then through the menu. RouteEditTag turns the selected tag into an action, a
 * window name and flags, and TitleTextRange finds the text between the title tags. The menu tests
 * place the caret, start mnuEditTag and look at the dialog with a ModalWatch, which has to exist
 * before the command runs. Only frmEditTag is used as the real dialog; the windows in kAllWindows
 * are played by FakeTagDialog once they are registered.
 */
#include "commands/edittagroute.h"
#include "document/tst_frmdocument_fixture.h"
#include "tagedit/frmedittag.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

class TestEditTagCommand : public QObject
{
    Q_OBJECT
private slots:
    void route_data();
    void route();
    void titleTextRange();
    void refusesWithoutOpening_data();
    void refusesWithoutOpening();
    void opensTheEditTagDialog();
    void opensTheDialogsOfTheKinds();
};

namespace {

const QStringList kAllWindows{"frmMeta", "frmScript", "frmHyperlink", "frmImage", "frmTitle", "frmHTML", "frmBody"};

// Runs check on the next modal window to open, then closes it; stops
// watching when it goes out of scope.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> check = {})
    {
        // A timer is used because a modal dialog keeps the caller waiting in its own event loop;
        // the ticks still arrive there, so the window can be checked and closed from within.
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, check] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w)
                return;
            // Stopped before check runs: a check may spin the event loop, as QTRY_COMPARE does,
            // and another tick would then start the same check again inside the first.
            m_poll.stop();
            // Set before check, so it tells that a window came up even if the check then fails.
            opened = true;
            if (check)
                check(w);
            // The check may already have closed the window, for instance by pressing OK.
            if (w->isVisible())
                w->close();
        });
        m_poll.start();
    }
    bool opened = false;

private:
    QTimer m_poll;
};

void runEditTag(frmMain *main)
{
    QAction *a = main->menuItem("mnuEditTag");
    QVERIFY(a);
    a->setEnabled(true);
    a->trigger();
}

// A stand-in for the dialogs that other parts of the program build: a box
// Text1 and whatever the command sets on the window.
class FakeTagDialog : public QDialog
{
public:
    // The object name is what the tests pass to findChild, so it has to match. The window's own
    // name is left unset here.
    explicit FakeTagDialog(QWidget *parent)
        : QDialog(parent)
    {
        auto *t = new QLineEdit(this);
        t->setObjectName("Text1");
    }
};

} // namespace

void TestEditTagCommand::route_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("built");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("flags"); // e = EditT, d = disable Text1, t = title text

    const int open = int(EditTagRoute::Action::Open);
    QTest::newRow("meta") << "<META name=\"x\">" << true << open << "frmMeta" << "";
    QTest::newRow("script") << "<script src=\"a.js\">" << true << open << "frmScript" << "";
    QTest::newRow("link") << "<a href=\"x\">" << true << open << "frmHyperlink" << "ed";
    QTest::newRow("link, line break") << "<A\r\nhref=\"x\">" << true << open << "frmHyperlink" << "ed";
    QTest::newRow("named anchor") << "<a name=\"top\">" << true << open << "frmEditTag" << "";
    QTest::newRow("named anchor, blank") << "<a name =\"top\">" << true << open << "frmEditTag" << "";
    // Only a blank before "name" marks a named anchor. After a line break the tag counts as a link
    // and gets the link flags.
    QTest::newRow("name after a line break") << "<a\r\nname=\"top\">" << true << open << "frmHyperlink" << "ed";
    QTest::newRow("image") << "<img src=\"a.gif\">" << true << open << "frmImage" << "e";
    // The slash ends the tag name, so "img/" is still an image.
    QTest::newRow("image, xhtml") << "<img/>" << true << open << "frmImage" << "e";
    QTest::newRow("title") << "<title>" << true << open << "frmTitle" << "t";
    QTest::newRow("html") << "<html lang=\"en\">" << true << open << "frmHTML" << "";
    QTest::newRow("body upper case") << "<BODY bgcolor=\"#FFFFFF\">" << true << open << "frmBody" << "";
    // These names begin with "a" but are not links: the whole tag name has to match, not its first
    // letter. The metadata and bodyx rows check the same for longer names.
    for (const char *tag : {"abbr", "acronym", "address", "applet", "area"})
        QTest::newRow(tag) << QString("<%1 title=\"x\">").arg(tag) << true << open << "frmEditTag" << "";
    QTest::newRow("metadata") << "<metadata>" << true << open << "frmEditTag" << "";
    QTest::newRow("bodyx") << "<bodyx>" << true << open << "frmEditTag" << "";
    QTest::newRow("td") << "<td width=\"5\">" << true << open << "frmEditTag" << "";
    // With a dialog that is not built, the route falls back to frmEditTag and drops the flags, so
    // the link loses "ed" and the title loses "t".
    for (const QString &w : kAllWindows)
        QTest::newRow(qPrintable("not built: " + w))
            << (w == "frmMeta" ? "<meta>" : w == "frmScript" ? "<script>" : w == "frmHyperlink" ? "<a href=x>"
                : w == "frmImage" ? "<img>" : w == "frmTitle" ? "<title>" : w == "frmHTML" ? "<html>" : "<body>")
            << false << open << "frmEditTag" << "";
    QTest::newRow("comment") << "<!-- x -->" << true << int(EditTagRoute::Action::RefuseComment) << "" << "";
    QTest::newRow("doctype") << "<!DOCTYPE html>" << true << int(EditTagRoute::Action::RefuseComment) << "" << "";
    QTest::newRow("comment tag") << "<COMMENT>" << true << int(EditTagRoute::Action::RefuseComment) << "" << "";
    QTest::newRow("end tag") << "</p>" << true << int(EditTagRoute::Action::RefuseEndTag) << "" << "";
    // The selection has to begin with "<"; a tag further on in it does not count.
    QTest::newRow("plain text") << "text <b>" << true << int(EditTagRoute::Action::Nothing) << "" << "";
    QTest::newRow("nothing") << "" << true << int(EditTagRoute::Action::Nothing) << "" << "";
}

void TestEditTagCommand::route()
{
    QFETCH(QString, selected);
    QFETCH(bool, built);
    QFETCH(int, action);
    QFETCH(QString, window);
    QFETCH(QString, flags);
    // The second argument answers whether a window is built. Here it gives the same answer for
    // each name, so a row tests either all dialogs present or none.
    const EditTagRoute r = RouteEditTag(selected, [built](const QString &) { return built; });
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.window, window);
    // The letters are added in the fixed order e, d, t, so the rows must write them in that order
    // too, as in "ed".
    QString got;
    if (r.setEditFlag)
        got += 'e';
    if (r.disableLinkText)
        got += 'd';
    if (r.titleText)
        got += 't';
    QCOMPARE(got, flags);
}

void TestEditTagCommand::titleTextRange()
{
    const QString text = "<title>My page</TITLE>";
    // The arguments 0 and 7 are the start and length of "<title>". The result starts at 7 and is 7
    // long, and the end tag is found although its case differs.
    TextRange r = TitleTextRange(text, 0, 7);
    QCOMPARE(text.mid(r.start, r.length), QString("My page"));
    r = TitleTextRange("<title></title>", 0, 7);
    QCOMPARE(r.start, qsizetype(7));
    QCOMPARE(r.length, qsizetype(0));
    // No end tag: right after the tag, nothing selected.
    r = TitleTextRange("x<title>text", 1, 7);
    QCOMPARE(r.start, qsizetype(8));
    QCOMPARE(r.length, qsizetype(0));
}

void TestEditTagCommand::refusesWithoutOpening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("message");
    QTest::newRow("comment") << "<!-- note -->" << 5 << "Cannot edit comment tag";
    QTest::newRow("doctype") << "<!DOCTYPE html>" << 3 << "Cannot edit comment tag";
    // Offset 6 is inside "</p>", which spans 4 to 7.
    QTest::newRow("end tag") << "<p>x</p>" << 6 << "Cannot edit end tag";
    QTest::newRow("plain text") << "plain <b>text</b>" << 2 << "";
    // Offset 3 is just behind the ">", which is already outside the tag, so the command stays
    // silent.
    QTest::newRow("after >") << "<b>text" << 3 << "";
}

void TestEditTagCommand::refusesWithoutOpening()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, message);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(text);
    doc->Modyfied->setText("0");
    doc->rtfText->setSelStart(caret);
    if (!message.isEmpty())
        f.prompts.expectMessage(MsgResult::Ok, message);
    ModalWatch watch;
    runEditTag(f.main.get());
    QCoreApplication::processEvents();
    QVERIFY(!watch.opened);
    // An empty list is compared as well, so the rows without a message prove that none was shown.
    QCOMPARE(f.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(f.prompts.asked().first().title, QString("Tarnel"));
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

void TestEditTagCommand::opensTheEditTagDialog()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<table>\r\n<td width=\"5\"\tNOWRAP>x");
    // The first line with its CR LF takes nine characters, so offset 12 is right after "<td",
    // inside the second tag.
    doc->rtfText->setSelStart(12);
    ModalWatch watch([](QWidget *w) {
        auto *dlg = qobject_cast<frmEditTag *>(w);
        QVERIFY(dlg);
        // Waits for the title rather than reading it once, since the dialog may fill itself in
        // after it is shown.
        QTRY_COMPARE(dlg->windowTitle(), QString("TD"));
        // The first row is the width attribute, and column 1 holds its value.
        dlg->LI->topLevelItem(0)->setText(1, "50%");
        dlg->Command1_Click();
    });
    runEditTag(f.main.get());
    QVERIFY(watch.opened);
    // The tag is built again from its parts: the tab becomes a blank, NOWRAP stays without a
    // value, and the text around the tag is untouched.
    QCOMPARE(doc->rtfText->Text(), QString("<table>\r\n<td width=\"50%\" NOWRAP>x"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // The dialog was unloaded: the next opening starts afresh.
    QVERIFY(!f.main->loadedWindow("frmEditTag"));
}

void TestEditTagCommand::opensTheDialogsOfTheKinds()
{
    // The other dialogs join by registering their windows; stand-ins here.
    for (const QString &w : kAllWindows)
        frmMain::registerWindow(w, [](frmMain *m) -> QWidget * { return new FakeTagDialog(m); });

    // text1 is what the command should put in the box, and selected is what stays selected in the
    // document while the dialog is open. They agree only for a title that has its end tag; other
    // tags are selected whole and leave the box empty.
    struct Case
    {
        QString text;
        int caret;
        QString window;
        bool editFlag, text1Enabled;
        QString text1, selected;
    };
    const Case cases[] = {
        {"<p><a href=\"x.htm\">x</a>", 6, "frmHyperlink", true, false, "", "<a href=\"x.htm\">"},
        {"<img src=\"a.gif\">", 3, "frmImage", true, true, "", "<img src=\"a.gif\">"},
        {"<head><TITLE>My page</title>", 9, "frmTitle", false, true, "My page", "My page"},
        {"<head><title>My page", 9, "frmTitle", false, true, "", ""},
        {"<body bgcolor=\"#FFFFFF\">", 3, "frmBody", false, true, "", "<body bgcolor=\"#FFFFFF\">"},
        {"<meta name=\"a\">", 3, "frmMeta", false, true, "", "<meta name=\"a\">"},
    };
    for (const Case &c : cases) {
        // Each case gets its own main window and document, so no loaded dialog or flag carries
        // over from the case before.
        DocumentFixture f;
        frmDocument *doc = f.newDocument();
        doc->rtfText->setText(c.text);
        doc->rtfText->setSelStart(c.caret);
        ModalWatch watch([&](QWidget *w) {
            // FakeTagDialog sets neither a name nor EditT, so both values come from the command. A
            // property that was never set reads as false.
            QCOMPARE(w->objectName(), c.window);
            QCOMPARE(w->property("EditT").toBool(), c.editFlag);
            auto *text1 = w->findChild<QLineEdit *>("Text1");
            QVERIFY(text1);
            QCOMPARE(text1->isEnabled(), c.text1Enabled);
            QCOMPARE(text1->text(), c.text1);
            QCOMPARE(doc->rtfText->SelText(), c.selected);
        });
        runEditTag(f.main.get());
        QVERIFY2(watch.opened, qPrintable(c.window));
        // The watch closes the dialog without OK, so the document must be unchanged.
        QCOMPARE(doc->rtfText->Text(), c.text);
    }
    // The title without an end tag leaves the caret right after its tag.
    {
        DocumentFixture f;
        frmDocument *doc = f.newDocument();
        doc->rtfText->setText("<title>x");
        doc->rtfText->setSelStart(3);
        ModalWatch watch;
        runEditTag(f.main.get());
        QVERIFY(watch.opened);
        // "<title>" is seven characters long, so the caret stands at 7 with nothing selected.
        QCOMPARE(doc->rtfText->SelStart(), qsizetype(7));
        QCOMPARE(doc->rtfText->SelLength(), qsizetype(0));
    }
    // abbr and area stay with the general dialog even with the link dialog built.
    for (const char *tag : {"<abbr title=\"x\">", "<area href=\"x\">"}) {
        DocumentFixture f;
        frmDocument *doc = f.newDocument();
        doc->rtfText->setText(tag);
        doc->rtfText->setSelStart(2);
        ModalWatch watch([](QWidget *w) { QVERIFY(qobject_cast<frmEditTag *>(w)); });
        runEditTag(f.main.get());
        QVERIFY(watch.opened);
    }
}

TARNEL_TEST_MAIN(TestEditTagCommand)
#include "tst_edittagcommand.moc"
