// The macro editor on a temporary program folder: listing, saving on every change, New, Delete, unreadable and unwritable files, help.
#include "app/frmmain.h"
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "commands/frmmacro.h"
#include "commands/macrofiles.h"
#include "platform/accounts.h"
#include "support/childproperty.h"
#include "support/filesizelimit.h"
#include "support/ordinaryuser.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFrmMacro : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void listing();
    void shortcutOfThe27thMacro();
    void saveOnEveryChange();
    void templatePickReplacesSelection();
    void typingWithoutSelectionKeepsOtherMacros();
    void newMacro_data();
    void newMacro();
    void newWithTheFolderMissing();
    void closedWhileTheFolderIsMade();
    void newThatCannotWrite();
    void deleteSelected();
    void deleteWithNothingSelected();
    void windows1252FileKeepsEveryCharacter();
    void saveRefused_data();
    void saveRefused();
    void unreadableFile();
    void linkAskedAboutOnce_data();
    void linkAskedAboutOnce();
    void linkMovedInIsAskedAbout_data();
    void linkMovedInIsAskedAbout();
    void linkInTheGroupOfAnotherAccount_data();
    void linkInTheGroupOfAnotherAccount();
    void helpShowsMacroPage();
    void menuOpensEditor();
};

namespace {

QString macroFolder(const TestEnv &env)
{
    return env.programFolder() + "/Macro";
}

QString macroFile(const TestEnv &env, const QString &fileName)
{
    return macroFolder(env) + "/" + fileName;
}

void writeMacro(const TestEnv &env, const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(macroFolder(env));
    QFile f(macroFile(env, fileName));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList listed(const frmMacro &dlg)
{
    QStringList out;
    for (int i = 0; i < dlg.List1->count(); ++i)
        out << dlg.List1->item(i)->text();
    return out;
}

int selectedRow(const frmMacro &dlg)
{
    const QList<QListWidgetItem *> items = dlg.List1->selectedItems();
    return items.isEmpty() ? -1 : dlg.List1->row(items.first());
}

void clickRow(frmMacro &dlg, int row)
{
    QListWidgetItem *item = dlg.List1->item(row);
    QVERIFY(item);
    const QRect r = dlg.List1->visualItemRect(item);
    QTest::mouseClick(dlg.List1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(selectedRow(dlg), row);
}

// Picks a template in the command box as the person does (activation).
void pick(frmMacro &dlg, const QString &item)
{
    const int index = dlg.Combo1->findText(item);
    QVERIFY(index >= 0);
    dlg.Combo1->setCurrentIndex(index);
    emit dlg.Combo1->activated(index);
}

} // namespace

void TestFrmMacro::controls()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMacro dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QString("Macro"));
    const QList<QPair<QString, QString>> captions{
        {"Label1", "Availeble macros"}, {"Label2", "Macro content"}, {"Label3", "System Commandos"},
        {"Label4", "ShortCut"},         {"Label5", "Alt + "}};
    for (const auto &c : captions)
        QCOMPARE(ChildProperty(&dlg, c.first), c.second);
    const QList<QPair<QString, QString>> buttons{
        {"Command2", "&New"}, {"Command3", "&Delete"}, {"Command1", "&Close"}, {"Command4", "&Help"}};
    for (const auto &b : buttons)
        QCOMPARE(ChildProperty(&dlg, b.first), b.second);
    QVERIFY(dlg.findChild<QListWidget *>("List1"));
    QVERIFY(dlg.findChild<QPlainTextEdit *>("Text1"));
    auto *combo = dlg.findChild<QComboBox *>("Combo1");
    QVERIFY(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"Beep", "Copy", "Cut", "End", "Find Next", "Insert Tag=''", "Move Cursor=''",
                                 "New Doc", "New HTML", "Paste", "Refresh Browser", "Replace all '' with ''",
                                 "Search for ''", "Select All", "Select Tag", "Selection Length=''",
                                 "Send Key=''", "Show/Hide Toolbox", "Table Wizard", "Wait ''"}));
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(prompts.asked().isEmpty());
}

void TestFrmMacro::listing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    for (const char *name : {"beta.mac", "Alpha.mac", "gamma.MAC", ".mac", " .mac", "notes.txt"})
        writeMacro(env, name, QByteArray("text of ") + name);
    frmMacro dlg(nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(listed(dlg), (QStringList{" ", "Alpha", "beta", "gamma"}));
    // Nothing is chosen at the start, even with the list focused.
    dlg.List1->setFocus(Qt::TabFocusReason);
    QCOMPARE(selectedRow(dlg), -1);
    QCOMPARE(dlg.Label5->text(), QString("Alt + "));
    QVERIFY(dlg.Text1->toPlainText().isEmpty());
    QCOMPARE(TestEnv::readFile(macroFile(env, ".mac")), QByteArray("text of .mac"));

    // The macro is loaded from its real file, written back there as it is
    // shown, and no file of another letter case appears.
    clickRow(dlg, 3);
    QCOMPARE(dlg.Label5->text(), QString("Ctrl + Shift + D"));
    QCOMPARE(dlg.Text1->toPlainText(), QString("text of gamma.MAC"));
    QCOMPARE(TestEnv::readFile(macroFile(env, "gamma.MAC")), QByteArray("text of gamma.MAC"));
    QVERIFY(!QFile::exists(macroFile(env, "gamma.mac")));
    clickRow(dlg, 0);
    QCOMPARE(dlg.Label5->text(), QString("Ctrl + Shift + A"));
    QCOMPARE(dlg.Text1->toPlainText(), QString("text of  .mac"));
    QVERIFY(prompts.asked().isEmpty());
}

void TestFrmMacro::shortcutOfThe27thMacro()
{
    TestEnv env;
    ScriptedPrompts prompts;
    for (int i = 0; i < 27; ++i)
        writeMacro(env, QString("m%1.mac").arg(i, 2, 10, QChar('0')), "x");
    frmMacro dlg(nullptr);
    dlg.show();
    QCOMPARE(dlg.List1->count(), 27);
    clickRow(dlg, 25);
    QCOMPARE(dlg.Label5->text(), QString("Ctrl + Shift + Z"));
    dlg.List1->scrollToBottom();
    clickRow(dlg, 26);
    QCOMPARE(dlg.Label5->text(), QString("Ctrl + Shift + ["));
}

void TestFrmMacro::saveOnEveryChange()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "Sig.mac", "Hi\r\n");
    frmMacro dlg(nullptr);
    dlg.show();
    clickRow(dlg, 0);
    dlg.Text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(dlg.Text1, "Bo");
    QCOMPARE(TestEnv::readFile(macroFile(env, "Sig.mac")), QByteArray("Hi\r\nBo"));
    QTest::keyClick(dlg.Text1, Qt::Key_Return);
    QCOMPARE(TestEnv::readFile(macroFile(env, "Sig.mac")), QByteArray("Hi\r\nBo\r\n"));
    pick(dlg, "Wait ''");
    QCOMPARE(TestEnv::readFile(macroFile(env, "Sig.mac")), QByteArray("Hi\r\nBo\r\n[Wait '']"));
    QCOMPARE(dlg.Text1->textCursor().position(), dlg.Text1->toPlainText().size());
    QTest::keyClick(dlg.Text1, Qt::Key_Backspace);
    QCOMPARE(TestEnv::readFile(macroFile(env, "Sig.mac")), QByteArray("Hi\r\nBo\r\n[Wait ''"));
    QVERIFY(prompts.asked().isEmpty());
}

void TestFrmMacro::templatePickReplacesSelection()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "a.mac", "one two");
    frmMacro dlg(nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    clickRow(dlg, 0);
    QTextCursor c = dlg.Text1->textCursor();
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    dlg.Text1->setTextCursor(c);
    dlg.Combo1->setFocus();
    pick(dlg, "Replace all '' with ''");
    QCOMPARE(dlg.Text1->toPlainText(), QString("one [Replace all '' with '']"));
    QCOMPARE(TestEnv::readFile(macroFile(env, "a.mac")), QByteArray("one [Replace all '' with '']"));
    QVERIFY(dlg.Text1->hasFocus());
    QVERIFY(!dlg.Text1->textCursor().hasSelection());
}

void TestFrmMacro::typingWithoutSelectionKeepsOtherMacros()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "own.mac", "own text");
    frmMacro dlg(nullptr);
    dlg.show();
    QTest::keyClicks(dlg.Text1, "loose");
    QCOMPARE(TestEnv::readFile(macroFile(env, ".mac")), QByteArray("loose"));
    QCOMPARE(listed(dlg), QStringList{"own"});
    clickRow(dlg, 0);
    QCOMPARE(dlg.Text1->toPlainText(), QString("own text"));
    QCOMPARE(TestEnv::readFile(macroFile(env, "own.mac")), QByteArray("own text"));
}

void TestFrmMacro::newMacro_data()
{
    QTest::addColumn<QStringList>("answers");     // "x" cancels; "!" expects a message
    QTest::addColumn<QStringList>("files");       // the folder afterwards
    QTest::addColumn<QString>("selected");        // the entry selected afterwards
    QTest::addColumn<QString>("content");         // the content box afterwards

    const QString refused = "A macro name can hold neither";
    QTest::newRow("new name") << QStringList{"My Macro"} << QStringList{"beta.mac", "My Macro.mac", "Zeta.MAC"}
                              << "My Macro" << "\n";
    QTest::newRow("existing name is opened, not emptied")
        << QStringList{"beta"} << QStringList{"beta.mac", "Zeta.MAC"} << "beta" << "beta text";
    QTest::newRow("existing name with capital extension")
        << QStringList{"Zeta"} << QStringList{"beta.mac", "Zeta.MAC"} << "Zeta" << "zeta text";
    QTest::newRow("name equal but for case is a macro of its own")
        << QStringList{"BETA"} << QStringList{"BETA.mac", "beta.mac", "Zeta.MAC"} << "BETA" << "\n";
    QTest::newRow("cancel") << QStringList{"x"} << QStringList{"beta.mac", "Zeta.MAC"} << "" << "";
    QTest::newRow("empty answer") << QStringList{""} << QStringList{"beta.mac", "Zeta.MAC"} << "" << "";
    QTest::newRow("slash refused, asked again")
        << QStringList{"../out", "!" + refused, "in"} << QStringList{"beta.mac", "in.mac", "Zeta.MAC"} << "in"
        << "\n";
    QTest::newRow("backslash refused, then cancel")
        << QStringList{"a\\b", "!" + refused, "x"} << QStringList{"beta.mac", "Zeta.MAC"} << "" << "";
    QTest::newRow("dot and dot dot refused")
        << QStringList{".", "!" + refused, "..", "!" + refused, "..."}
        << QStringList{"....mac", "beta.mac", "Zeta.MAC"} << "..." << "\n";
    QTest::newRow("NUL refused") << QStringList{QString("a") + QChar(u'\0'), "!" + refused, "x"}
                                 << QStringList{"beta.mac", "Zeta.MAC"} << "" << "";
    QTest::newRow("blank name") << QStringList{" "} << QStringList{" .mac", "beta.mac", "Zeta.MAC"} << " " << "\n";
}

void TestFrmMacro::newMacro()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, files);
    QFETCH(QString, selected);
    QFETCH(QString, content);
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "beta.mac", "beta text");
    writeMacro(env, "Zeta.MAC", "zeta text");
    for (const QString &a : answers) {
        if (a == "x")
            prompts.expectInput(std::nullopt);
        else if (a.startsWith('!'))
            prompts.expectMessage(MsgResult::Ok, a.mid(1));
        else
            prompts.expectInput(a);
    }
    frmMacro dlg(nullptr);
    dlg.show();
    QTest::mouseClick(dlg.Command2, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.asked().size(), answers.size());
    QCOMPARE(prompts.asked().first().text, QString("Type the name"));
    QCOMPARE(QDir(macroFolder(env)).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase), files);
    const int row = selectedRow(dlg);
    QCOMPARE(row >= 0 ? dlg.List1->item(row)->text() : QString(), selected);
    QCOMPARE(dlg.Text1->toPlainText(), content);
    QCOMPARE(TestEnv::readFile(macroFile(env, "beta.mac")), QByteArray("beta text"));
    if (!selected.isEmpty()) {
        QCOMPARE(dlg.Label5->text(), MacroFiles::shortcutLabel(row));
        QVERIFY(!QFile::exists(macroFile(env, ".mac")));
    } else {
        QCOMPARE(dlg.Label5->text(), QString("Alt + "));
    }
    if (content == "\n")
        QCOMPARE(TestEnv::readFile(macroFile(env, MacroFiles::fileNameFor(selected))), QByteArray("\r\n"));
}

void TestFrmMacro::newWithTheFolderMissing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QVERIFY(!QFileInfo::exists(macroFolder(env)));
    frmMacro dlg(nullptr);
    dlg.show();
    QCOMPARE(dlg.List1->count(), 0);
    // The folder is made after the first answer, and the name asked for again.
    prompts.expectInput("First").expectInput("Second");
    QTest::mouseClick(dlg.Command2, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages(), QStringList{});
    QCOMPARE(QDir(macroFolder(env)).entryList(QDir::Files | QDir::Hidden), QStringList{"Second.mac"});
    QCOMPARE(listed(dlg), QStringList{"Second"});
    QCOMPARE(selectedRow(dlg), 0);
}

// The close box while New makes the missing folder (it lets window events
// through before asking for the name again): the window goes, and nothing more
// is asked or done on its behalf.
void TestFrmMacro::closedWhileTheFolderIsMade()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QPointer<frmMacro> dlg = new frmMacro(nullptr);
    dlg->show();
    prompts.expectInput("First").expectInput("Second");
    QTimer::singleShot(0, dlg, [dlg] { dlg->close(); });
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dlg);
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(QFileInfo(macroFolder(env)).isDir());
    QCOMPARE(QDir(macroFolder(env)).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestFrmMacro::newThatCannotWrite()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "a.mac", "a");
    frmMacro dlg(nullptr);
    dlg.show();
    clickRow(dlg, 0);
    MacroFiles::setWriter([](const QString &, QByteArrayView, QString *error) {
        *error = QStringLiteral("No space left on device");
        return false;
    });
    prompts.expectInput("b").expectMessage(MsgResult::Ok, "Unknown error. Please report:\n\nNo space left on device\n\nError #");
    QTest::mouseClick(dlg.Command2, Qt::LeftButton);
    MacroFiles::setWriter({});
    QVERIFY(prompts.allAnswered());
    QCOMPARE(listed(dlg), QStringList{"a"});
    QVERIFY(!QFile::exists(macroFile(env, "b.mac")));
    // The macro shown stays the one the box writes to.
    QCOMPARE(selectedRow(dlg), 0);
    QTest::keyClicks(dlg.Text1, "b");
    QCOMPARE(TestEnv::readFile(macroFile(env, "a.mac")), QByteArray("ba"));
    QVERIFY(!QFile::exists(macroFile(env, ".mac")));
}

void TestFrmMacro::deleteSelected()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "a.mac", "a");
    writeMacro(env, "Gone.MAC", "some text");
    frmMacro dlg(nullptr);
    dlg.show();
    clickRow(dlg, 1);
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(!QFile::exists(macroFile(env, "Gone.MAC")));
    QCOMPARE(listed(dlg), QStringList{"a"});
    QCOMPARE(selectedRow(dlg), -1);
    QVERIFY(dlg.Text1->toPlainText().isEmpty());
    // Emptying the box wrote the empty text to the file of no selection.
    QVERIFY(QFile::exists(macroFile(env, ".mac")));
    QCOMPARE(TestEnv::readFile(macroFile(env, ".mac")), QByteArray());
    QCOMPARE(TestEnv::readFile(macroFile(env, "a.mac")), QByteArray("a"));
}

void TestFrmMacro::deleteWithNothingSelected()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "a.mac", "a");
    writeMacro(env, "b.mac", "b text");
    frmMacro dlg(nullptr);
    dlg.show();
    const QString select = "Please select a file before you try to delete it";

    // Nothing selected and no ".mac": the message, and nothing changes.
    prompts.expectMessage(MsgResult::Ok, select);
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(listed(dlg), (QStringList{"a", "b"}));

    // Delete b: the emptied box writes ".mac"; the next Delete removes that
    // file and reports that no entry is selected; the third asks to select.
    clickRow(dlg, 1);
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(QFile::exists(macroFile(env, ".mac")));
    prompts.expectMessage(MsgResult::Ok, "Unknown error. Please report:");
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QVERIFY(!QFile::exists(macroFile(env, ".mac")));
    prompts.expectMessage(MsgResult::Ok, select);
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(listed(dlg), QStringList{"a"});
    QCOMPARE(TestEnv::readFile(macroFile(env, "a.mac")), QByteArray("a"));

    // A listed file removed meanwhile: the message, the list as it was.
    clickRow(dlg, 0);
    QVERIFY(QFile::remove(macroFile(env, "a.mac")));
    prompts.expectMessage(MsgResult::Ok, select);
    QTest::mouseClick(dlg.Command3, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(listed(dlg), QStringList{"a"});
    QCOMPARE(dlg.Text1->toPlainText(), QString("a"));
}

void TestFrmMacro::windows1252FileKeepsEveryCharacter()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QByteArray cp1252("Caf\xE9 \x80 \xA0|\x9C\r\n\x93[Beep]\x94\r\n");
    const QString text = QStringLiteral("Caf\u00E9 \u20AC \u00A0|\u0153\n\u201C[Beep]\u201D\n");
    writeMacro(env, "old.mac", cp1252);
    frmMacro dlg(nullptr);
    dlg.show();
    clickRow(dlg, 0);
    QVERIFY(prompts.asked().isEmpty());
    // Loading wrote the macro back in UTF-8: every character is still there.
    const QByteArray saved = TestEnv::readFile(macroFile(env, "old.mac"));
    QCOMPARE(saved, MacroFiles::encode(text));
    QCOMPARE(QString::fromUtf8(saved), QString(text).replace("\n", "\r\n"));
    QTest::keyClicks(dlg.Text1, "x");
    QCOMPARE(MacroFiles::read(macroFile(env, "old.mac")).value_or(QString()), "x" + text);
}

// The macro's file cannot be written: the person is told once, the file keeps
// its text, and the next change after writes are taken again saves it.
void TestFrmMacro::saveRefused_data()
{
    AddRefusedWriteRows();
}

void TestFrmMacro::saveRefused()
{
    QFETCH(QString, refusal);
    QFETCH(QString, cause);
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "kept.mac", "old\r\n");
    frmMacro dlg(nullptr);
    dlg.show();
    const QString folder = macroFolder(env);
    const QString file = macroFile(env, "kept.mac");
    const TestUsers users = TestUsers::make();
    std::unique_ptr<ActingAsMember> acting;
    std::optional<rlim_t> limitBefore;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (refusal == "modes") {
        // The member reaches the macro in the administrator's temporary folder.
        QCOMPARE(::chmod(QFile::encodeName(QFileInfo(env.programFolder()).absolutePath()).constData(), 0755), 0);
        QVERIFY(QFile::setPermissions(file, readOnly));
        QVERIFY(QFile::setPermissions(folder, readOnly | exec));
        if (users.administrator) {
            acting = std::make_unique<ActingAsMember>(users);
            QVERIFY(acting->acting());
        }
    } else {
        limitBefore = LimitFileSizes(0);
    }
    auto takeWrites = [&] {
        acting.reset();
        if (limitBefore)
            LimitFileSizes(*std::exchange(limitBefore, std::nullopt));
    };
    const auto restore = qScopeGuard(takeWrites);
    // The load writes back and fails: told once, naming the file.
    prompts.expectMessage(MsgResult::Ok, QDir::toNativeSeparators(file));
    clickRow(dlg, 0);
    QTest::keyClicks(dlg.Text1, "abc");
    takeWrites();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), 1);
    QVERIFY(prompts.messages().first().contains("could not be saved"));
    QVERIFY2(prompts.messages().first().contains(cause), qPrintable(prompts.messages().first()));
    QCOMPARE(dlg.Text1->toPlainText(), QString("abcold\n"));
    QCOMPARE(TestEnv::readFile(file), QByteArray("old\r\n"));
    // Once writes are taken again, the next change saves the text.
    QVERIFY(QFile::setPermissions(folder, readOnly | exec | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(file, readOnly | QFile::WriteOwner));
    QTest::keyClicks(dlg.Text1, "d");
    QCOMPARE(TestEnv::readFile(file), QByteArray("abcdold\r\n"));
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.mac"});
}

void TestFrmMacro::unreadableFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "vanished.mac", "x");
    writeMacro(env, "w.mac", "w");
    frmMacro dlg(nullptr);
    dlg.show();
    QVERIFY(QFile::remove(macroFile(env, "vanished.mac")));
    prompts.expectMessage(MsgResult::Ok, "could not be read");
    clickRow(dlg, 0);
    QVERIFY(prompts.allAnswered());
    QVERIFY(dlg.Text1->toPlainText().isEmpty());
    QVERIFY(dlg.Text1->isReadOnly());
    QTest::keyClicks(dlg.Text1, "typed");
    QVERIFY(!QFile::exists(macroFile(env, "vanished.mac")));
    QVERIFY(!QFile::exists(macroFile(env, ".mac")));
    // Another macro is written again as usual.
    clickRow(dlg, 1);
    QVERIFY(!dlg.Text1->isReadOnly());
    QTest::keyClicks(dlg.Text1, "v");
    QCOMPARE(TestEnv::readFile(macroFile(env, "w.mac")), QByteArray("vw"));
    QCOMPARE(prompts.messages().size(), 1);
}

void TestFrmMacro::linkAskedAboutOnce_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("folderMode");  // of the folder the link leads into
    // The questions asked over the picks, in order, as answered: Y Yes, N No.
    QTest::addColumn<QString>("answers");
    QTest::newRow("the person's own, into a folder of their own") << "own" << 0755 << "";
    QTest::newRow("the person's own, into a folder others write in") << "own" << 0777 << "Y";
    QTest::newRow("the person's own, to a link") << "to a link" << 0755 << "Y";
    QTest::newRow("another user's, into the person's folder") << "another user's" << 0755 << "Y";
    QTest::newRow("said No, asked at every pick") << "own" << 0777 << "NNN";
    QTest::newRow("changed since the Yes") << "changed" << 0777 << "YY";
}

// A macro kept elsewhere through a link at its name: picking it again and
// again asks about the link once, and not at all for the person's own link
// into a folder of their own.
void TestFrmMacro::linkAskedAboutOnce()
{
    QFETCH(QString, link);
    QFETCH(int, folderMode);
    QFETCH(QString, answers);
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "Other.mac", "other\r\n");
    const QString mine = env.scratch() + "/mine";
    QVERIFY(QDir().mkpath(mine));
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), mode_t(folderMode)), 0);
    const QString kept = env.writeFile("mine/sig.mac", "kept\r\n");
    const QString elsewhere = env.writeFile("mine/elsewhere.mac", "elsewhere\r\n");
    const QString sig = macroFile(env, "Sig.mac");
    if (link == "to a link") {
        QVERIFY(QFile::link(kept, mine + "/step.mac"));
        QVERIFY(QFile::link(mine + "/step.mac", sig));
    } else {
        QVERIFY(QFile::link(kept, sig));
    }
    if (link == "another user's" && ::lchown(QFile::encodeName(sig).constData(), 64126, 64126) != 0)
        QSKIP("Giving the link to another user takes the administrator: run the test as root.");

    frmMacro dlg(nullptr);
    dlg.show();
    QCOMPARE(listed(dlg), (QStringList{"Other", "Sig"}));
    int asked = 0;
    for (int pickOfSig = 0; pickOfSig < 3; ++pickOfSig) {
        if (link == "changed" && pickOfSig == 2) {
            // Another link in its place: asked about anew.
            QVERIFY(QFile::remove(sig));
            QVERIFY(QFile::link(elsewhere, sig));
        }
        const bool question = asked < answers.size()
            && (link != "changed" || pickOfSig != 1);
        if (question)
            prompts.expectMessage(answers[asked++] == u'Y' ? MsgResult::Yes : MsgResult::No, sig);
        clickRow(dlg, 1);
        QVERIFY2(prompts.allAnswered(), qPrintable(prompts.messages().join("\n---\n")));
        const bool through = !question || answers[asked - 1] == u'Y';
        QCOMPARE(dlg.Text1->isReadOnly(), !through);
        if (through)
            QCOMPARE(dlg.Text1->toPlainText(), link == "changed" && pickOfSig == 2 ? QString("elsewhere\n")
                                                                                  : QString("kept\n"));
        clickRow(dlg, 0);
        QCOMPARE(dlg.Text1->toPlainText(), QString("other\n"));
    }
    QCOMPARE(prompts.messages().size(), int(answers.size()));
    QVERIFY(QFileInfo(sig).isSymLink());
    if (answers.contains(u'N')) {
        QCOMPARE(TestEnv::readFile(kept), QByteArray("kept\r\n"));
        return;
    }
    // Typing goes where the link leads; the link stays.
    clickRow(dlg, 1);
    QVERIFY(QFileInfo(sig).isSymLink());
    QTest::keyClicks(dlg.Text1, "x");
    QCOMPARE(TestEnv::readFile(link == "changed" ? elsewhere : kept),
             link == "changed" ? QByteArray("xelsewhere\r\n") : QByteArray("xkept\r\n"));
    QCOMPARE(prompts.messages().size(), int(answers.size()));
}

void TestFrmMacro::linkMovedInIsAskedAbout_data()
{
    QTest::addColumn<QString>("folder");  // who may change the Macro folder: "group" (its members), "anyone"
    // What the person does and another user of the folder does meanwhile:
    // "renamed" the person's link onto another macro's name, "renamed after
    // a Yes" the same once the person said Yes to the link, "put in place"
    // another link of the person's saying the same renamed onto the name of
    // the one said Yes to, "New" the link renamed onto a name then typed in New.
    QTest::addColumn<QString>("move");
    for (const char *folder : {"group", "anyone"}) {
        QTest::addRow("the person's link renamed onto another macro, %s", folder) << folder << "renamed";
        QTest::addRow("renamed onto another macro after a Yes, %s", folder) << folder << "renamed after a Yes";
        QTest::addRow("another link put in place of one said Yes to, %s", folder) << folder << "put in place";
        QTest::addRow("New with the name the link now holds, %s", folder) << folder << "New";
    }
}

// In a Macro folder others may change, a link at a macro's name may have
// been put there by any of them, the person's own link renamed onto another
// macro's name among others: it is asked about (naming where it leads) at
// every pick and at New, a Yes holds only for that very link in that very
// place, and a No writes nothing anywhere.
void TestFrmMacro::linkMovedInIsAskedAbout()
{
    QFETCH(QString, folder);
    QFETCH(QString, move);
    const TestUsers u = TestUsers::make();
    if (folder == "group")
        if (const char *why = u.cannotShare(false))
            QSKIP(why);
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "Other.mac", "other\r\n");
    const QString macros = macroFolder(env);
    // Another user of the folder reaches it: the folders above it are open.
    for (const QString &above : {QFileInfo(env.programFolder()).absolutePath(), env.programFolder()})
        QCOMPARE(::chmod(QFile::encodeName(above).constData(), 0755), 0);
    if (folder == "group")
        QVERIFY(GivePath(macros, geteuid(), u.www != gid_t(-1) ? u.www : getegid(), 02775));
    else
        QVERIFY(GivePath(macros, geteuid(), getegid(), 0777));
    const QString mine = env.scratch() + "/mine";
    QVERIFY(QDir().mkpath(mine));
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    const QString kept = env.writeFile("mine/sig.mac", "kept\r\n");
    const QString sig = macroFile(env, "Sig.mac"), other = macroFile(env, "Other.mac");
    QVERIFY(QFile::link(kept, sig));
    if (move == "put in place")
        QVERIFY(QFile::link(kept, macroFile(env, "Twin.mac")));
    const auto renamed = [&](const QString &from, const QString &to) {
        const auto rename = [from, to] {
            return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
        };
        return u.administrator ? u.runAsOther(rename) : rename();
    };
    const QString question = "is a link to '" + kept + "'. Saving the macro there writes over the file '" + kept + "'";

    frmMacro dlg(nullptr);
    dlg.show();
    if (move == "renamed after a Yes" || move == "put in place") {
        // Asked once, as the folder is one others may change; the Yes holds
        // for the next pick of the same link.
        prompts.expectMessage(MsgResult::Yes, question);
        clickRow(dlg, int(listed(dlg).indexOf("Sig")));
        QCOMPARE(dlg.Text1->toPlainText(), QString("kept\n"));
        clickRow(dlg, 0);
        clickRow(dlg, int(listed(dlg).indexOf("Sig")));
        QVERIFY2(prompts.allAnswered(), qPrintable(prompts.messages().join("\n---\n")));
        QCOMPARE(prompts.messages().size(), 1);
        // Another row selected, so that the next pick loads anew.
        if (move == "put in place")
            clickRow(dlg, 0);
    }
    if (move == "put in place")
        QVERIFY(renamed(macroFile(env, "Twin.mac"), sig));
    else
        QVERIFY(renamed(sig, other));

    const qsizetype before = prompts.messages().size();
    if (move == "New") {
        prompts.expectInput("Other").expectMessage(MsgResult::No, question);
        QTest::mouseClick(dlg.Command2, Qt::LeftButton);
    } else {
        // The name the link now holds is picked.
        prompts.expectMessage(MsgResult::No, question);
        clickRow(dlg, move == "put in place" ? int(listed(dlg).indexOf("Sig")) : 0);
    }
    QVERIFY2(prompts.allAnswered(), qPrintable(prompts.messages().join("\n---\n")));
    QCOMPARE(prompts.messages().size() - before, 1);
    QVERIFY(prompts.messages().last().contains(question));
    QVERIFY(dlg.Text1->isReadOnly());
    QTest::keyClicks(dlg.Text1, "x");
    QCOMPARE(TestEnv::readFile(kept), QByteArray("kept\r\n"));
    QCOMPARE(QDir(mine).entryList(QDir::Files | QDir::Hidden), QStringList{"sig.mac"});
    const QString at = move == "put in place" ? sig : other;
    QVERIFY(QFileInfo(at).isSymLink());
    QCOMPARE(QFileInfo(at).symLinkTarget(), kept);
    QVERIFY(!QFile::exists(macroFile(env, ".mac")));
}

void TestFrmMacro::linkInTheGroupOfAnotherAccount_data()
{
    QTest::addColumn<QString>("accounts");  // "person" alone, "another" with the group too, "unlisted"
    QTest::addColumn<bool>("asks");
    QTest::newRow("the person's private group, no other account has it") << "person" << false;
    QTest::newRow("another account's primary group too") << "another" << true;
    QTest::newRow("the accounts cannot be listed") << "unlisted" << true;
}

// The person's own link in a Macro folder group-writable with their private
// group is theirs while no other account acts through the group; once
// another account has it as its primary group (listed as no member), or the
// accounts cannot be listed, the link is asked about and a No writes nothing.
void TestFrmMacro::linkInTheGroupOfAnotherAccount()
{
    QFETCH(QString, accounts);
    QFETCH(bool, asks);
    const passwd *person = getpwuid(geteuid());
    const group *own = getgrgid(getegid());
    if (!person || !own || QByteArray(person->pw_name) != own->gr_name || (own->gr_mem && *own->gr_mem))
        QSKIP("The row needs the tester's primary group to be a private one (named like them, no member listed).");
    Accounts::setLister([accounts]() -> std::optional<QList<Accounts::Account>> {
        if (accounts == "unlisted")
            return std::nullopt;
        QList<Accounts::Account> listed{{geteuid(), getegid()}, {64127, 64127}};
        if (accounts == "another")
            listed.append({64128, getegid()});
        return listed;
    });
    const auto restore = qScopeGuard([] { Accounts::setLister({}); });
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "Other.mac", "other\r\n");
    QVERIFY(GivePath(macroFolder(env), geteuid(), getegid(), 0775));
    const QString mine = env.scratch() + "/mine";
    QVERIFY(QDir().mkpath(mine));
    QCOMPARE(::chmod(QFile::encodeName(mine).constData(), 0755), 0);
    const QString kept = env.writeFile("mine/sig.mac", "kept\r\n");
    QVERIFY(QFile::link(kept, macroFile(env, "Sig.mac")));
    if (asks)
        prompts.expectMessage(MsgResult::No, "is a link to '" + kept + "'. Saving the macro there writes over the file '"
                                                 + kept + "'");
    frmMacro dlg(nullptr);
    dlg.show();
    clickRow(dlg, 1);
    QVERIFY2(prompts.allAnswered(), qPrintable(prompts.messages().join("\n---\n")));
    QCOMPARE(prompts.messages().size(), asks ? 1 : 0);
    QTest::keyClicks(dlg.Text1, "x");
    QCOMPARE(TestEnv::readFile(kept), asks ? QByteArray("kept\r\n") : QByteArray("xkept\r\n"));
    QCOMPARE(TestEnv::readFile(macroFile(env, "Other.mac")), QByteArray("other\r\n"));
    QVERIFY(QFileInfo(macroFile(env, "Sig.mac")).isSymLink());
}

void TestFrmMacro::helpShowsMacroPage()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmMacro> dlg = new frmMacro(&main);
    dlg->show();
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    QVERIFY(prompts.messages().isEmpty());
    HTMLHelp *help = main.hHelp();
    QCOMPARE(help->HHKeyword(), QString("MACRO"));
    QVERIFY(help->HHShowOnTop());
    HelpWindow *w = help->HHWndHandle();
    QVERIFY(w && w->isVisible());
    QVERIFY(w->keywordTopic("MACRO").path().endsWith("/macro.html"));
    QCOMPARE(w->currentUrl(), w->keywordTopic("MACRO"));
    QVERIFY(dlg && dlg->isVisible());
    dlg->Command1->click();
    QTRY_VERIFY(dlg.isNull());
    help->HHClose();
}

void TestFrmMacro::menuOpensEditor()
{
    TestEnv env;
    ScriptedPrompts prompts;
    writeMacro(env, "m.mac", "m");
    frmMain main;
    QAction *item = main.menuItem("mnuEditMacro");
    QVERIFY(item && main.hasCommand("mnuEditMacro"));
    QStringList seen;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<frmMacro *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        modal = dlg->isModal() && dlg->parentWidget() == &main;
        seen = listed(*dlg);
        dlg->Command1->click();
    });
    item->trigger();
    QVERIFY(modal);
    QCOMPARE(seen, QStringList{"m"});
    // Closing unloads the window; the next opening starts anew.
    QTRY_VERIFY(!main.loadedWindow("frmMacro"));
}

TARNEL_TEST_MAIN(TestFrmMacro)
#include "tst_frmmacro.moc"
