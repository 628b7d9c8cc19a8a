/*
 * Checks the toolbar table on its own and then the window built from it. ToolbarButtons lists a
 * bar's specs, ToolbarButtonAt picks one of them, and frmMain has a matching QAction for each,
 * which ToolbarButton returns by bar name and index. Indexes count from 1 and include the
 * separators, in the table and the window alike, so adding or moving a button shifts the numbers
 * in the data rows here. Tests that build frmMain set up TestEnv and ScriptedPrompts before it, so
 * that both outlive the window.
 */
#include "app/frmmain.h"
#include "app/toolbartable.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestToolbar : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void indexToCommand_data();
    void indexToCommand();
    void alignmentPairsDifferOnlyInValue();
    void buttonsAreBuiltAsDesigned_data();
    void buttonsAreBuiltAsDesigned();
    void previewButtonsFormOneGroup();
    void laterCommandsStayDisabled();
    void documentButtonsDoNothingWithoutDocument();
};

void TestToolbar::layouts_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("separators");
    QTest::newRow("NoWindows") << "NoWindows" << 2 << QList<int>();
    // The count includes the separators: 26 entries less 6 separators leaves 20 real buttons.
    QTest::newRow("Picture1") << "Picture1" << 26 << QList<int>({4, 7, 11, 15, 19, 24});
    QTest::newRow("Toolbar1") << "Toolbar1" << 28 << QList<int>({4, 7, 11, 15, 19, 24, 26});
    QTest::newRow("Toolbar2") << "Toolbar2" << 2 << QList<int>();
    QTest::newRow("Toolbar3") << "Toolbar3" << 2 << QList<int>();
}

void TestToolbar::layouts()
{
    QFETCH(QString, toolbar);
    QFETCH(int, count);
    QFETCH(QList<int>, separators);
    const QList<ToolbarButtonSpec> &buttons = ToolbarButtons(toolbar);
    QCOMPARE(buttons.size(), count);
    QList<int> found;
    for (int i = 0; i < buttons.size(); ++i) {
        // The stored index must match the position, entry 0 carrying 1, because the window test
        // below looks for the action at index - 1.
        QCOMPARE(buttons[i].index, i + 1);
        if (buttons[i].separator) {
            found << buttons[i].index;
            // Separators take up an index but must carry no command, while the other entries need
            // a tip and an image.
            QCOMPARE(int(buttons[i].command), int(ToolCommand::None));
        } else {
            QVERIFY(!buttons[i].tip.isEmpty());
            QVERIFY(!buttons[i].image.isEmpty());
        }
    }
    QCOMPARE(found, separators);
}

void TestToolbar::indexToCommand_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("argument"); // menu item, tag pair or design command number

    using C = ToolCommand;
    // The command is cast to int to match its column, as QTest checks the type of each value
    // against addColumn. Commands without extra data leave arg out and so get an empty argument,
    // which the test insists on.
    auto row = [](const char *name, const char *bar, int i, C c, const char *tip, const char *image,
                  const QString &arg = QString()) {
        QTest::newRow(name) << bar << i << int(c) << tip << image << arg;
    };
    row("NoWindows 1", "NoWindows", 1, C::NewDocument, "New Document", "New");
    row("NoWindows 2", "NoWindows", 2, C::OpenDocument, "Open Document", "Open");
    row("Picture1 3", "Picture1", 3, C::MenuItem, "Save Document", "Save", "mnuFileSave");
    // The doubled prefix belongs to the expected item name, and the comparison is exact.
    row("Picture1 6", "Picture1", 6, C::MenuItem, "Redo", "Redo", "mnuEditmnuEditRedo");
    row("Picture1 10", "Picture1", 10, C::MenuItem, "Paste", "Paste", "mnuEditPaste");
    row("Picture1 12", "Picture1", 12, C::InsertPair, "Bold", "Bold", "<B></B>");
    row("Picture1 17", "Picture1", 17, C::InsertPair, "Align Center", "Center", "<div align=\"center\"></div>");
    row("Picture1 21", "Picture1", 21, C::InsertPair, "Smaller Font", "Small", "<SMALL></SMALL>");
    row("Picture1 22", "Picture1", 22, C::StyleMenu, "Style", "Style");
    row("Picture1 23", "Picture1", 23, C::FontDialog, "Font", "Font");
    row("Picture1 25", "Picture1", 25, C::ColorButton, "Color", "Color");
    row("Picture1 26", "Picture1", 26, C::TablePicker, "Table", "Table");
    row("Toolbar1 12", "Toolbar1", 12, C::DesignCommand, "Bold", "Bold", "5000");
    row("Toolbar1 13", "Toolbar1", 13, C::DesignCommand, "Italic", "Italic", "5023");
    row("Toolbar1 14", "Toolbar1", 14, C::DesignCommand, "Underline", "Underline", "5048");
    row("Toolbar1 16", "Toolbar1", 16, C::DesignCommand, "Align Left", "Left", "5025");
    row("Toolbar1 17", "Toolbar1", 17, C::DesignCommand, "Align Center", "Center", "5024");
    row("Toolbar1 18", "Toolbar1", 18, C::DesignCommand, "Align Right", "Right", "5026");
    row("Toolbar1 20", "Toolbar1", 20, C::DesignCommand, "Bulleted List", "Bullet", "5051");
    row("Toolbar1 21", "Toolbar1", 21, C::DesignCommand, "Numbered List", "Number", "5030");
    row("Toolbar1 22", "Toolbar1", 22, C::DesignCommand, "Outdent", "Indent2", "5031");
    row("Toolbar1 23", "Toolbar1", 23, C::DesignCommand, "Indent", "Indent", "5018");
    row("Toolbar1 25", "Toolbar1", 25, C::TablePicker, "Table", "Table");
    row("Toolbar1 27", "Toolbar1", 27, C::ToggleBorders, "Show Table Borders", "Border");
    row("Toolbar1 28", "Toolbar1", 28, C::ToggleDetails, "Show Document Details", "Details");
    row("Toolbar2 1", "Toolbar2", 1, C::FontColor, "Font Color", "Color");
    row("Toolbar2 2", "Toolbar2", 2, C::RemoveFormat, "Remove Format", "removeformat");
    row("Toolbar3 1", "Toolbar3", 1, C::LocalFile, "From Local File", "Local");
    row("Toolbar3 2", "Toolbar3", 2, C::ServerFile, "From server on internet", "Server");
    // Picture1 ends at 26, so 27 is one past the end; like index 0 it must give a spec with
    // command None and empty texts.
    row("out of range", "Picture1", 27, C::None, "", "");
    row("index 0", "Toolbar1", 0, C::None, "", "");
}

void TestToolbar::indexToCommand()
{
    QFETCH(QString, toolbar);
    QFETCH(int, index);
    QFETCH(int, command);
    QFETCH(QString, tip);
    QFETCH(QString, image);
    QFETCH(QString, argument);
    const ToolbarButtonSpec b = ToolbarButtonAt(toolbar, index);
    QCOMPARE(int(b.command), command);
    QCOMPARE(b.tip, tip);
    QCOMPARE(b.image, image);
    // What the argument column means depends on the command: an item name, a tag pair, or a number
    // compared as text, such as 5000. Any other command must come with an empty argument, so a row
    // that gives one by mistake fails here.
    switch (b.command) {
    case ToolCommand::MenuItem: QCOMPARE(b.item, argument); break;
    case ToolCommand::InsertPair: QCOMPARE(b.text, argument); break;
    case ToolCommand::DesignCommand: QCOMPARE(QString::number(b.design), argument); break;
    default: QVERIFY(argument.isEmpty()); break;
    }
}

void TestToolbar::alignmentPairsDifferOnlyInValue()
{
    QString centre = ToolbarButtonAt("Picture1", 17).text;
    QCOMPARE(ToolbarButtonAt("Picture1", 16).text, centre.replace("center", "left"));
    // replace changes centre in place, and by now it reads left; the text is fetched again so that
    // center is there to be replaced by right.
    centre = ToolbarButtonAt("Picture1", 17).text;
    QCOMPARE(ToolbarButtonAt("Picture1", 18).text, centre.replace("center", "right"));
}

void TestToolbar::buttonsAreBuiltAsDesigned_data()
{
    QTest::addColumn<QString>("toolbar");
    // Rows come from ToolbarNames, so a bar added there is tested without a change here.
    for (const QString &name : ToolbarNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestToolbar::buttonsAreBuiltAsDesigned()
{
    QFETCH(QString, toolbar);
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    auto *bar = main.findChild<QToolBar *>(toolbar);
    QVERIFY(bar);
    const QList<QAction *> actions = bar->actions();
    // Separators are actions too, so the two sizes match without leaving any out.
    QCOMPARE(actions.size(), ToolbarButtons(toolbar).size());
    for (const ToolbarButtonSpec &spec : ToolbarButtons(toolbar)) {
        QAction *a = main.ToolbarButton(toolbar, spec.index);
        QCOMPARE(a, actions[spec.index - 1]);
        QCOMPARE(a->objectName(), ToolbarButtonName(toolbar, spec.index));
        QCOMPARE(a->isSeparator(), spec.separator);
        if (spec.separator)
            continue;
        QCOMPARE(a->toolTip(), spec.tip);
        QCOMPARE(a->isCheckable(), spec.checkable);
        QVERIFY(main.findChild<QToolButton *>(a->objectName()));
    }
    // Valid indexes run from 1 to the number of actions; the neighbour on either side must give
    // null, which callers have to expect.
    QVERIFY(!main.ToolbarButton(toolbar, 0));
    QVERIFY(!main.ToolbarButton(toolbar, int(actions.size()) + 1));
}

void TestToolbar::previewButtonsFormOneGroup()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QAction *local = main.ToolbarButton("Toolbar3", 1);
    QAction *server = main.ToolbarButton("Toolbar3", 2);
    QVERIFY(local->isChecked());
    QVERIFY(!server->isChecked());
    // Checking one must uncheck the other. Local starts out checked, so Server goes first and
    // Local then takes the mark back.
    server->trigger();
    QVERIFY(server->isChecked());
    QVERIFY(!local->isChecked());
    local->trigger();
    QVERIFY(local->isChecked());
    QVERIFY(!server->isChecked());
}

void TestToolbar::laterCommandsStayDisabled()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // The format toolbar's buttons are always there (the bar shows in design view only).
    QVERIFY(main.ToolbarButton("Toolbar2", 1)->isEnabled());
    QVERIFY(main.ToolbarButton("Toolbar2", 2)->isEnabled());
    // New and Open are always there; the preview source buttons too.
    QVERIFY(main.ToolbarButton("NoWindows", 1)->isEnabled());
    QVERIFY(main.ToolbarButton("Picture1", 2)->isEnabled());
    QVERIFY(main.ToolbarButton("Toolbar3", 2)->isEnabled());
    // A dialog that is not built leaves its button off.
    QCOMPARE(main.ToolbarButton("Picture1", 23)->isEnabled(), frmMain::windowBuilt("frmFont"));
    QCOMPARE(main.ToolbarButton("Toolbar1", 25)->isEnabled(), frmMain::windowBuilt("frmTable"));
    // A menu command's button follows its menu item.
    QCOMPARE(main.ToolbarButton("Picture1", 3)->isEnabled(), main.hasCommand("mnuFileSave"));
}

void TestToolbar::documentButtonsDoNothingWithoutDocument()
{
    TestEnv env;
    ScriptedPrompts prompts; // any prompt would fail the test
    // Color 3 makes the colour button ask through the system picker, so without a document the
    // button must stop before it gets that far.
    SaveSetting("Settings", "Color", "3");
    frmMain main;
    // Starts at 3 because 1 and 2 are New and Open, which work without a document. The separator
    // indexes are passed as well and must do nothing.
    for (int i = 3; i <= 26; ++i)
        main.Picture1_ButtonClick(i);
    for (int i = 3; i <= 28; ++i)
        main.Toolbar1_ButtonClick(i);
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    // The second loop clicked button 27 too; with no document to switch borders in, its check mark
    // must stay off.
    QVERIFY(!main.ToolbarButton("Toolbar1", 27)->isChecked());
}

TARNEL_TEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
