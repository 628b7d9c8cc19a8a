// Text to character codes: the references built for typed text, and the dialog that inserts them.
#include "commands/charactercodes.h"
#include "commands/frmtagcode.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// The codes rows check TextToCharacterCodes on its own. The other slots drive frmTagCode against a
// document and check its text, or its change mark, afterwards.
class TestCharacterCodes : public QObject
{
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void okInsertsAtTheCaret_data();
    void okInsertsAtTheCaret();
    void cancelInsertsNothing();
    void openedFromTheSpecialCharactersLayer();
};

namespace {

// Reads the references back without the code under test: every "&#N;" in a
// row, nothing else, each N a code point.
std::optional<QString> decode(const QString &codes)
{
    // The pattern takes plain decimal without leading zeros, so "&#65;" passes while "&#065;" and
    // hexadecimal forms make decode return nullopt.
    static const QRegularExpression one(QStringLiteral("&#([1-9][0-9]*|0);"));
    QList<char32_t> points;
    qsizetype at = 0;
    while (at < codes.size()) {
        // Anchoring each match at the offset is what enforces "nothing else": an unanchored match
        // would skip over stray characters to the next reference and hide them.
        const QRegularExpressionMatch mt = one.match(codes, at, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!mt.hasMatch())
            return std::nullopt;
        points << char32_t(mt.captured(1).toUInt());
        at = mt.capturedEnd();
    }
    // Code points above 0xFFFF become a surrogate pair here, so 128512 reads back as the two
    // QChars that the U+1F600 row expects.
    return QString::fromUcs4(points.constData(), points.size());
}

} // namespace

void TestCharacterCodes::codes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("readsBack"); // what the references stand for

    QTest::newRow("ASCII") << "Ab" << "&#65;&#98;" << "Ab";
    QTest::newRow("e acute") << "é" << "&#233;" << "é";
    QTest::newRow("euro sign, its Unicode value") << "€" << "&#8364;" << "€";
    QTest::newRow("outside the BMP, one reference") << QString::fromUcs4(U"\U0001F600") << "&#128512;"
                                                    << QString::fromUcs4(U"\U0001F600");
    // A lone LF gains a CR, so three typed characters give four references and the text read back
    // differs from the input.
    QTest::newRow("LF typed") << "a\nb" << "&#97;&#13;&#10;&#98;" << "a\r\nb";
    // An existing CR LF must not grow a second CR: two characters in, two references out.
    QTest::newRow("CR LF kept") << "\r\n" << "&#13;&#10;" << "\r\n";
    QTest::newRow("markup characters") << "<&\">" << "&#60;&#38;&#34;&#62;" << "<&\">";
    // For empty text the loop in decode never runs and it returns an empty string, not nullopt, so
    // the QVERIFY in codes() still passes.
    QTest::newRow("empty") << "" << "" << "";
}

void TestCharacterCodes::codes()
{
    QFETCH(QString, text);
    QFETCH(QString, codes);
    QFETCH(QString, readsBack);
    const QString built = TextToCharacterCodes(text);
    QCOMPARE(built, codes);
    const std::optional<QString> decoded = decode(built);
    QVERIFY(decoded);
    QCOMPARE(*decoded, readsBack);
}

void TestCharacterCodes::okInsertsAtTheCaret_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("modified");

    // With the caret between "x" and "y" the references must land between them, and the Return key
    // must arrive as CR LF, 13 then 10.
    QTest::newRow("two lines") << "A\nb" << "x&#65;&#13;&#10;&#98;y" << "1";
    QTest::newRow("euro") << "€" << "x&#8364;y" << "1";
    // The change mark has to stay "0" here: OK on an empty box must not mark the document as
    // modified.
    QTest::newRow("empty box inserts nothing") << "" << "xy" << "0";
}

void TestCharacterCodes::okInsertsAtTheCaret()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, modified);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("xy");
    doc->rtfText->setSelStart(1);
    doc->Modyfied->setText("0");

    // QPointer turns null when the dialog is deleted, which is how the test sees that OK not only
    // hides the window but destroys it. The later QTRY_VERIFY runs the event loop, so a deferred
    // deletion also counts.
    QPointer<frmTagCode> dlg = new frmTagCode(f.main.get());
    dlg->show();
    QCOMPARE(dlg->windowTitle(), QString("Transelate normal text into entities"));
    auto *box = dlg->findChild<QPlainTextEdit *>("Text1");
    QVERIFY(box && box->toPlainText().isEmpty());
    box->setFocus();
    // The loop sends one key for each QChar, so a row with a character outside the BMP would
    // arrive as two separate surrogate keys.
    for (const QChar c : typed) {
        if (c == '\n')
            QTest::keyClick(box, Qt::Key_Return);
        else // a typed key that carries its character, ASCII or not
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::mouseClick(dlg->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), modified);
}

void TestCharacterCodes::cancelInsertsNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("xy");
    doc->Modyfied->setText("0");
    QPointer<frmTagCode> dlg = new frmTagCode(f.main.get());
    dlg->show();
    auto *text1 = dlg->findChild<QPlainTextEdit *>("Text1");
    QVERIFY(text1);
    text1->setPlainText("abc");
    QTest::mouseClick(dlg->findChild<QPushButton *>("Command2"), Qt::LeftButton);
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), QString("xy"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));

    // Without a document OK only closes.
    DocumentFixture none;
    // OK is called directly on a main window with no document: the dialog must still go away, and
    // no document may be created to receive the text.
    QPointer<frmTagCode> lone = new frmTagCode(none.main.get());
    lone->show();
    lone->Text1->setPlainText("abc");
    lone->Command1_Click();
    QTRY_VERIFY(!lone);
    QCOMPARE(none.openCount(), 0);
}

void TestCharacterCodes::openedFromTheSpecialCharactersLayer()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("");
    f.main->show();
    f.main->bringLayerToFront("Chars", "Character Map");
    QLabel *button = f.main->Button1.value(4);
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QString("Transelate into charcode"));
    bool opened = false;
    // The handler has to be in place before the click, because opened is read straight after it,
    // so the dialog must open and be answered while the click is still being processed.
    whenModalOpens<frmTagCode>([&](frmTagCode *dlg) {
        opened = dlg->isModal() && dlg->parentWidget() == f.main.get();
        dlg->Text1->setPlainText("©");
        dlg->Command1->click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(doc->rtfText->Text(), QString("&#169;"));
}

TARNEL_TEST_MAIN(TestCharacterCodes)
#include "tst_charactercodes.moc"
