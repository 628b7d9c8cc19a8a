// The key notation of [Send Key]: characters, named keys, modifiers, groups, counts and the texts that break it.
#include "commands/keynotation.h"

#include <QTest>

// Checks KeyNotation::parse in both directions: notations that must give an exact list of key
// strokes, and notations that must be refused with a telling reason. A successful parse returns a
// list, possibly empty, while a refusal returns no value and fills the text passed as second
// argument. Both tests take their rows from the _data slot of the same name, and the key helper
// builds the expected strokes. Declaring the list as a metatype lets Qt Test carry it as a data
// column.
Q_DECLARE_METATYPE(QList<KeyStroke>)

namespace {

// The defaults describe a key that types nothing and has no modifier, such as an arrow key, so the
// rows only name what differs.
KeyStroke key(int k, const QString &text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return KeyStroke{k, m, text};
}

} // namespace

class TestKeyNotation : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refused_data();
    void refused();
};

void TestKeyNotation::parse_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QList<KeyStroke>>("keys");

    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto alt = Qt::AltModifier;

    QTest::newRow("characters") << "a1 " << QList<KeyStroke>{key(Qt::Key_A, "a"), key(Qt::Key_1, "1"),
                                                             key(Qt::Key_Space, " ")};
    // The shift comes from the capital letter itself; the notation holds no "+".
    QTest::newRow("a capital is typed with shift") << "B" << QList<KeyStroke>{key(Qt::Key_B, "B", shift)};
    QTest::newRow("tilde is enter") << "~" << QList<KeyStroke>{key(Qt::Key_Return, "\r")};
    QTest::newRow("names in any case")
        << "{ENTER}{Tab}{bs}{pgdn}{DEL}{f5}{F12}"
        << QList<KeyStroke>{key(Qt::Key_Return, "\r"), key(Qt::Key_Tab, "\t"), key(Qt::Key_Backspace),
                            key(Qt::Key_PageDown), key(Qt::Key_Delete), key(Qt::Key_F5), key(Qt::Key_F12)};
    // Shift applies only to the key right after "+", and it changes the typed text as well: "a"
    // becomes "A", while "b" stays plain.
    QTest::newRow("shift for one key") << "+ab" << QList<KeyStroke>{key(Qt::Key_A, "A", shift), key(Qt::Key_B, "b")};
    // The text is the control character and not the letter: "c" is the third letter, so it is
    // character 3.
    QTest::newRow("ctrl types the control character")
        << "^c" << QList<KeyStroke>{key(Qt::Key_C, QString(QChar(3)), ctrl)};
    QTest::newRow("alt types nothing") << "%f" << QList<KeyStroke>{key(Qt::Key_F, QString(), alt)};
    QTest::newRow("modifiers stack") << "+^{end}" << QList<KeyStroke>{key(Qt::Key_End, QString(), shift | ctrl)};
    // The parentheses stretch the shift over "a" and "b"; it ends with the group, so "c" is plain.
    QTest::newRow("a group holds the modifier")
        << "+(ab)c" << QList<KeyStroke>{key(Qt::Key_A, "A", shift), key(Qt::Key_B, "B", shift), key(Qt::Key_C, "c")};
    // The last two items read as "{{}" and "{}}": a brace directly after the opening one is the
    // key and not the end. Qt's key codes for these characters equal the character codes, so a
    // plain character serves as the key.
    QTest::newRow("braced special characters")
        << "{+}{^}{%}{~}{(}{)}{{}{}}"
        << QList<KeyStroke>{key('+', "+"), key('^', "^"), key('%', "%"), key('~', "~"),
                            key('(', "("), key(')', ")"), key('{', "{"), key('}', "}")};
    QTest::newRow("a count repeats") << "{left 3}{x 2}"
                                     << QList<KeyStroke>{key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left),
                                                         key(Qt::Key_X, "x"), key(Qt::Key_X, "x")};
    // A count of 0 is valid and gives an empty list, whereas a negative count is refused.
    QTest::newRow("a count of none") << "{a 0}" << QList<KeyStroke>{};
    QTest::newRow("keypad names") << "{add}" << QList<KeyStroke>{key(Qt::Key_Plus, "+", Qt::KeypadModifier)};
    // The blank is the key here, although in "{left 3}" it separates the name from the count.
    QTest::newRow("braced blank") << "{ }" << QList<KeyStroke>{key(Qt::Key_Space, " ")};
    QTest::newRow("empty") << "" << QList<KeyStroke>{};
}

void TestKeyNotation::parse()
{
    QFETCH(QString, notation);
    QFETCH(QList<KeyStroke>, keys);
    QString why;
    const std::optional<QList<KeyStroke>> got = KeyNotation::parse(notation, &why);
    // Has to come before the list is used, since reading an optional without a value is undefined.
    // On failure the parser's own reason is printed.
    QVERIFY2(got.has_value(), qPrintable(why));
    // Equal sizes make the index valid for both lists in the loop below.
    QCOMPARE(got->size(), keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(got->at(i).key, keys[i].key);
        QCOMPARE(got->at(i).modifiers, keys[i].modifiers);
        QCOMPARE(got->at(i).text, keys[i].text);
    }
}

void TestKeyNotation::refused_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("describing");

    QTest::newRow("unknown name") << "{nokey}" << "nokey";
    // The valid "ab" in front does not help: one broken part refuses the whole notation.
    QTest::newRow("unclosed brace") << "ab{enter" << "\"{\"";
    QTest::newRow("empty braces") << "{}" << "{}";
    QTest::newRow("closing brace alone") << "a}" << "\"}\"";
    QTest::newRow("unclosed group") << "+(ab" << "\"(\"";
    QTest::newRow("closing parenthesis alone") << "a)" << "\")\"";
    QTest::newRow("modifier at the end") << "ab^" << "\"^\"";
    QTest::newRow("bad count") << "{left x}" << "\"x\"";
    QTest::newRow("negative count") << "{left -1}" << "-1";
    // One key over the limit of 10000 within a single count.
    QTest::newRow("too many keys") << "{a 10001}" << "10000";
    // Each count is allowed by itself, but together they make 12000 keys, so the limit applies to
    // the whole notation.
    QTest::newRow("too many in all") << "{a 6000}{b 6000}" << "10000";
    // Together with the next row this bounds the function keys on both sides: 0 is too low and 17
    // too high.
    QTest::newRow("f0 is no key") << "{f0}" << "f0";
    QTest::newRow("f17 is no key") << "{f17}" << "f17";
}

void TestKeyNotation::refused()
{
    QFETCH(QString, notation);
    QFETCH(QString, describing);
    QString why;
    // Tests for a missing value, so an empty list would count as accepted and fail here.
    QVERIFY(!KeyNotation::parse(notation, &why));
    QVERIFY2(why.contains(describing), qPrintable(why));
}

// No application object is created; the parser must work without one.
QTEST_APPLESS_MAIN(TestKeyNotation)
#include "tst_keynotation.moc"
