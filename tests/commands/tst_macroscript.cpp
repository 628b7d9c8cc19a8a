// Reading a macro's text into text pieces and commands: recognition, arguments, numbers and faults.
#include "commands/macroscript.h"

#include <QTest>

using Kind = MacroStep::Kind;

// The step lists travel through QTest's data tables as QVariants, and addColumn and QFETCH accept
// a type there only once it is declared as a metatype.
Q_DECLARE_METATYPE(MacroStep)
Q_DECLARE_METATYPE(QList<MacroStep>)

namespace {

// Leaves kind at its default, so every row built with it also relies on a default-constructed
// MacroStep being a text piece.
MacroStep text(const QString &t)
{
    MacroStep s;
    s.text = t;
    return s;
}

// Sets nothing but the kind. The other fields keep their defaults, so the full comparison in
// read() also fails if a command without arguments picks up a stray text or number.
MacroStep plain(Kind kind)
{
    MacroStep s;
    s.kind = kind;
    return s;
}

// Commands with a single argument leave with null, which QString compares as equal to an empty
// string.
MacroStep withText(Kind kind, const QString &t, const QString &with = QString())
{
    MacroStep s;
    s.kind = kind;
    s.text = t;
    s.with = with;
    return s;
}

// The number is a magnitude and the direction carries the sign: '-3' is expected as number 3 with
// direction -1, and an argument without a sign as direction 0.
MacroStep withNumber(Kind kind, qint64 n, int direction = 0)
{
    MacroStep s;
    s.kind = kind;
    s.number = n;
    s.direction = direction;
    return s;
}

// Turns steps into one line, so that a failed comparison prints readable text for both sides. A
// move back by 3 gives its kind's number followed by ":||3|-1". The keys of a step are not part of
// the line.
QString describe(const QList<MacroStep> &steps)
{
    QStringList out;
    for (const MacroStep &s : steps)
        out << QStringLiteral("%1:%2|%3|%4|%5%6").arg(int(s.kind)).arg(s.text, s.with).arg(s.number).arg(s.direction)
                   .arg(s.arguments.join(QLatin1Char(',')));
    return out.join(QLatin1String(" / "));
}

} // namespace

// QTest calls each function whose name ends in _data first and then runs the function of the same
// name without that ending once per row. The moc step finds the tests through the private slots
// section, so a new test must be declared there.
class TestMacroScript : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void faults_data();
    void faults();
    void macroText_data();
    void macroText();
    void wholeNumber_data();
    void wholeNumber();
    void sendKeyCarriesKeystrokes();
};

// Each row pairs a macro with the steps it must give. All of them read without a fault; macros
// that fail belong in faults_data().
void TestMacroScript::read_data()
{
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QList<MacroStep>>("steps");

    QTest::newRow("no bracket") << "Hello, world" << QList<MacroStep>{text("Hello, world")};
    QTest::newRow("text before the first bracket plays")
        << "Hello[Beep]World" << QList<MacroStep>{text("Hello"), plain(Kind::Beep), text("World")};
    QTest::newRow("case of commands")
        << "[Beep][beep][BEEP]" << QList<MacroStep>{plain(Kind::Beep), plain(Kind::Beep), plain(Kind::Beep)};
    // A bracket that matches no command stays in the text with its brackets and blanks, but in
    // lower case. Text outside brackets keeps its case.
    QTest::newRow("blanks inside brackets are text") << "[ Beep ]" << QList<MacroStep>{text("[ beep ]")};
    QTest::newRow("empty brackets") << "[]" << QList<MacroStep>{text("[]")};
    QTest::newRow("unknown command is lower-cased text") << "[Hello]" << QList<MacroStep>{text("[hello]")};
    QTest::newRow("a lone ] is text") << "a]b" << QList<MacroStep>{text("a]b")};
    // The first "]" closes the bracket opened at the start, so "[a[b]" is one piece and the
    // remaining "c]" is ordinary text.
    QTest::newRow("commands do not nest")
        << "[a[b]c]" << QList<MacroStep>{text("[a[b]"), text("c]")};
    QTest::newRow("comma, blanks and quotes as written")
        << "  \"Hello\", world\n" << QList<MacroStep>{text("  \"Hello\", world\n")};
    QTest::newRow("every whole command")
        << "[Find Next][Select All][Select Tag][Show/Hide Toolbox][Refresh Browser][End][Cut][Copy][Paste]"
           "[Table Wizard][New Doc][New HTML]"
        << QList<MacroStep>{plain(Kind::FindNext), plain(Kind::SelectAll), plain(Kind::SelectTag),
                            plain(Kind::ShowHideToolbox), plain(Kind::RefreshBrowser), plain(Kind::End),
                            plain(Kind::Cut), plain(Kind::Copy), plain(Kind::Paste), plain(Kind::TableWizard),
                            plain(Kind::NewDoc), plain(Kind::NewHtml)};
    // Commands without arguments must match the whole bracket, so one extra letter or a trailing
    // blank makes them text.
    QTest::newRow("a whole command with more after it is text")
        << "[Beeper][end ]" << QList<MacroStep>{text("[beeper]"), text("[end ]")};
    // Lower-casing happens before the argument is taken out, so it reaches the argument as well as
    // the command word.
    QTest::newRow("arguments arrive lower-cased")
        << "[Insert Tag='Hello World'][Search for 'Table']"
        << QList<MacroStep>{withText(Kind::InsertTag, "hello world"), withText(Kind::SearchFor, "table")};
    // The second quote ends the argument at "a"; the b' left before the bracket is dropped without
    // a fault.
    QTest::newRow("argument ends at the next quote")
        << "[Insert Tag='a'b']" << QList<MacroStep>{withText(Kind::InsertTag, "a")};
    QTest::newRow("replace all")
        << "[Replace all 'x' with 'Y']" << QList<MacroStep>{withText(Kind::ReplaceAll, "x", "y")};
    // An empty replacement between two quotes is a valid argument that deletes the hits, unlike a
    // replacement whose closing quote is missing.
    QTest::newRow("replace all with nothing")
        << "[Replace all 'Red' with '']" << QList<MacroStep>{withText(Kind::ReplaceAll, "red", "")};
    QTest::newRow("move cursor forward") << "[Move Cursor='+12']"
                                         << QList<MacroStep>{withNumber(Kind::MoveCursor, 12, 1)};
    QTest::newRow("move cursor back") << "[Move Cursor='-3']"
                                      << QList<MacroStep>{withNumber(Kind::MoveCursor, 3, -1)};
    QTest::newRow("move cursor to an offset") << "[Move Cursor='0']"
                                              << QList<MacroStep>{withNumber(Kind::MoveCursor, 0)};
    QTest::newRow("selection length") << "[Selection Length='5']"
                                      << QList<MacroStep>{withNumber(Kind::SelectionLength, 5)};
    // In "Wait '100'" the word takes characters 1 to 4, the blank is 5 and the quote is 6, so the
    // number starts at character 7.
    QTest::newRow("wait from its seventh character") << "[Wait '100']"
                                                     << QList<MacroStep>{withNumber(Kind::Wait, 100)};
    // Characters 5 and 6 are skipped unread, here "X" and the quote, and the 7 after them is the
    // argument.
    QTest::newRow("wait takes any two characters after the word") << "[WaitX'7']"
                                                                 << QList<MacroStep>{withNumber(Kind::Wait, 7)};
    // Both ends of the range are allowed; -1 and 65536, one step outside, are rows in
    // faults_data().
    QTest::newRow("wait at the limits") << "[Wait '0'][Wait '65535']"
                                        << QList<MacroStep>{withNumber(Kind::Wait, 0), withNumber(Kind::Wait, 65535)};
    // Ties round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where ordinary rounding would
    // give 3 and 4.
    QTest::newRow("half a millisecond goes to the even one")
        << "[Wait '2.5'][Wait '3.5']" << QList<MacroStep>{withNumber(Kind::Wait, 2), withNumber(Kind::Wait, 4)};

    // Built by hand because none of the helpers fills arguments. The quoted part becomes one
    // argument without its quotes, so its blank does not split it, and the case survives, unlike
    // in the other commands.
    MacroStep run;
    run.kind = Kind::Run;
    run.text = "/usr/bin/Tool";
    run.arguments = {"My File.TXT", "-X"};
    QTest::newRow("run keeps the case of its command line")
        << "[Run='/usr/bin/Tool \"My File.TXT\" -X']" << QList<MacroStep>{run};
}

void TestMacroScript::read()
{
    QFETCH(QString, macro);
    QFETCH(QList<MacroStep>, steps);
    const MacroScriptRead r = MacroScript::read(macro);
    // The message may be evaluated even when the check passes, so it must not reach through an
    // empty fault.
    QVERIFY2(!r.fault, qPrintable(r.fault ? r.fault->description : QString()));
    // Comes before the full comparison because its failure shows both step lists as text. The
    // comparison after it also covers the fields describe() leaves out.
    QCOMPARE(describe(r.steps), describe(steps));
    QCOMPARE(r.steps, steps);
}

// The column before holds the steps read ahead of the fault, and describing holds a fragment that
// the fault's description must contain.
void TestMacroScript::faults_data()
{
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QList<MacroStep>>("before");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("describing");

    // Characters are counted from 1: "Hi " is 1 to 3, "[Beep]" is 4 to 9, so the unclosed bracket
    // is character 10. The text and the beep before it are kept.
    QTest::newRow("missing ]") << "Hi [Beep][Insert Tag='x'" << QList<MacroStep>{text("Hi "), plain(Kind::Beep)}
                               << int(MacroFault::BadArgument) << "\"[\" at character 10";
    QTest::newRow("move cursor not a number") << "a[Move Cursor='abc']b" << QList<MacroStep>{text("a")}
                                              << int(MacroFault::NotANumber) << "\"abc\"";
    // Once the sign is taken off nothing is left, and an empty number is a fault rather than 0.
    QTest::newRow("move cursor empty") << "[Move Cursor='+']" << QList<MacroStep>{}
                                       << int(MacroFault::NotANumber) << "not a number";
    // The argument starts at the seventh character, so only "00" is seen, with no quote to end it.
    // The fault is therefore about the quote and not about the number.
    QTest::newRow("wait without quotes") << "[Wait 100]" << QList<MacroStep>{} << int(MacroFault::BadArgument)
                                         << "closing quote";
    // Commands with arguments are recognised by how they begin, so "Running" counts as a run
    // command and then lacks its quotes, whereas "[Beeper]" above is plain text.
    QTest::newRow("a command that begins with run")
        << "[Running]" << QList<MacroStep>{} << int(MacroFault::BadArgument) << "closing quote";
    QTest::newRow("negative wait") << "[Wait '-1']" << QList<MacroStep>{} << int(MacroFault::BadValue) << "-1";
    QTest::newRow("wait too long") << "[Wait '65536']" << QList<MacroStep>{} << int(MacroFault::BadValue) << "65536";
    // A number too large to convert is an overflow, a different fault from a converted number
    // outside a command's range.
    QTest::newRow("huge number") << "[Selection Length='99999999999']" << QList<MacroStep>{}
                                 << int(MacroFault::Overflow) << "too large";
    QTest::newRow("negative selection") << "[Selection Length='-2']" << QList<MacroStep>{}
                                        << int(MacroFault::BadValue) << "-2";
    QTest::newRow("replacement without its quote")
        << "[Replace all 'a' with 'b]" << QList<MacroStep>{} << int(MacroFault::BadArgument) << "replace all";
    QTest::newRow("run with no program") << "[Run='  ']" << QList<MacroStep>{} << int(MacroFault::BadArgument)
                                         << "no program";
    // Key notation is parsed while the macro is read, so a wrong key name is reported before any
    // step could play.
    QTest::newRow("bad key notation") << "[Send Key='{nokey}']" << QList<MacroStep>{}
                                      << int(MacroFault::BadArgument) << "nokey";
}

void TestMacroScript::faults()
{
    QFETCH(QString, macro);
    QFETCH(QList<MacroStep>, before);
    QFETCH(int, number);
    QFETCH(QString, describing);
    const MacroScriptRead r = MacroScript::read(macro);
    // Has to stop the test here, since the lines below reach into the fault.
    QVERIFY(r.fault);
    QCOMPARE(r.fault->number, number);
    QVERIFY2(r.fault->description.contains(describing), qPrintable(r.fault->description));
    // A fault does not empty the result: the steps read before it stay in the list.
    QCOMPARE(describe(r.steps), describe(before));
}

// Exactly one final line break is removed. A file holding just a break is therefore a valid empty
// macro, while a file with no characters at all is a fault.
void TestMacroScript::macroText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fault");

    QTest::newRow("one final break goes") << "Hello\n" << "Hello" << false;
    QTest::newRow("only one of two") << "a\n\n" << "a\n" << false;
    QTest::newRow("a new macro's empty line") << "\n" << "" << false;
    QTest::newRow("no final break") << "[Beep]" << "[Beep]" << false;
    QTest::newRow("leading blanks stay") << "  x, \"y\"\n" << "  x, \"y\"" << false;
    QTest::newRow("empty file") << "" << "" << true;
}

void TestMacroScript::macroText()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, fault);
    MacroFault f;
    const std::optional<QString> t = MacroScript::macroText(file, &f);
    QCOMPARE(!t.has_value(), fault);
    // The fault is inspected only when no text came back, and the text only when there is some.
    if (fault)
        QCOMPARE(f.number, int(MacroFault::EmptyFile));
    else
        QCOMPARE(*t, text);
}

// Ties round to even as in the wait rows: 0.5 gives 0 and 1.5 gives 2.
void TestMacroScript::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("ok");

    QTest::newRow("plain") << "42" << qint64(42) << true;
    QTest::newRow("blanks around") << " 42 " << qint64(42) << true;
    QTest::newRow("negative") << "-7" << qint64(-7) << true;
    QTest::newRow("fraction down") << "1.4" << qint64(1) << true;
    QTest::newRow("fraction up") << "1.6" << qint64(2) << true;
    QTest::newRow("half to even down") << "0.5" << qint64(0) << true;
    QTest::newRow("half to even up") << "1.5" << qint64(2) << true;
    QTest::newRow("exponent") << "1e3" << qint64(1000) << true;
    // The limit is that of a signed 32-bit integer although the result is a qint64; one more gives
    // no value.
    QTest::newRow("largest") << "2147483647" << qint64(2147483647) << true;
    QTest::newRow("too large") << "2147483648" << qint64(0) << false;
    QTest::newRow("empty") << "" << qint64(0) << false;
    QTest::newRow("letters") << "abc" << qint64(0) << false;
    QTest::newRow("trailing letters") << "12px" << qint64(0) << false;
    // Hexadecimal and "inf" are refused, though C's strtod would take both, so the conversion must
    // stay limited to decimal notation.
    QTest::newRow("hexadecimal") << "0x10" << qint64(0) << false;
    QTest::newRow("inf") << "inf" << qint64(0) << false;
}

void TestMacroScript::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QFETCH(bool, ok);
    const std::optional<qint64> n = MacroScript::wholeNumber(text);
    QCOMPARE(n.has_value(), ok);
    if (ok)
        QCOMPARE(*n, value);
}

void TestMacroScript::sendKeyCarriesKeystrokes()
{
    const MacroScriptRead r = MacroScript::read(QStringLiteral("[Send Key='Ab{ENTER}']"));
    QVERIFY(!r.fault);
    // Guards the indexing below, which is valid only if the single bracket gave a step. The
    // expected list is wrapped in parentheses because its commas would otherwise split the macro's
    // arguments.
    QCOMPARE(r.steps.size(), 1);
    QCOMPARE(r.steps[0].kind, Kind::SendKey);
    // The argument is lower-cased first: "A" arrives as "a".
    QCOMPARE(r.steps[0].keys, (QList<KeyStroke>{{Qt::Key_A, Qt::NoModifier, "a"},
                                                {Qt::Key_B, Qt::NoModifier, "b"},
                                                {Qt::Key_Return, Qt::NoModifier, "\r"}}));
}

// No application object is created, so tests here must not need widgets or an event loop. The moc
// include that follows is required because the Q_OBJECT class is defined in a .cpp.
QTEST_APPLESS_MAIN(TestMacroScript)
#include "tst_macroscript.moc"
