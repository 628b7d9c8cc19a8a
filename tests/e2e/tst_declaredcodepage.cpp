// End to end on a real X server: a real page in plain ASCII that names its code page (meta charset, http-equiv, XML declaration) takes typed letters in split view and is saved in that code page, a letter it has no place for as a character reference.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QPlainTextEdit>
#include <QTest>

class TestDeclaredCodePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void typedLettersTakeTheNamedCodePage_data();
    void typedLettersTakeTheNamedCodePage();
};

namespace {

// A page of python3-doc made plain ASCII (its few other characters written
// as references) that names another code page in place of UTF-8; empty when
// the package is not installed.
QByteArray asciiPageNaming(const QString &declaration)
{
    const QByteArray utf8 = TestEnv::readFile("/usr/share/doc/python3-doc/html/tutorial/appetite.html");
    if (utf8.isEmpty())
        return QByteArray();
    QString page = QString::fromUtf8(utf8);
    QString ascii;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const char32_t c = page[i].isHighSurrogate() && i + 1 < page.size()
            ? QChar::surrogateToUcs4(page[i], page[++i])
            : char32_t(page[i].unicode());
        ascii += c < 0x80 ? QString(QChar(char16_t(c))) : QStringLiteral("&#%1;").arg(uint(c));
    }
    const QString meta = QStringLiteral("<meta charset=\"utf-8\" />");
    if (!ascii.contains(meta))
        return QByteArray();
    if (declaration.startsWith(QLatin1String("<?xml")))
        ascii.replace(meta, QString()).prepend(declaration + QLatin1Char('\n'));
    else
        ascii.replace(meta, declaration);
    return ascii.toLatin1();
}

} // namespace

void TestDeclaredCodePage::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestDeclaredCodePage::typedLettersTakeTheNamedCodePage_data()
{
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("codec");        // Python's name of the code page
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("typedBytes");
    QTest::addColumn<QString>("read");         // what a reader in that code page finds there
    QTest::newRow("meta charset") << "<meta charset=\"ISO-8859-1\" />" << "cp1252" << QStringLiteral("caf\u00e9")
                                  << QByteArray("caf\xE9") << QStringLiteral("caf\u00e9");
    QTest::newRow("http-equiv, with a letter it has no place for")
        << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />" << "cp1252"
        << QStringLiteral("\u00e9\u2192") << QByteArray("\xE9&#8594;") << QStringLiteral("\u00e9&#8594;");
    QTest::newRow("xml declaration") << "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" << "iso-8859-15"
                                     << QStringLiteral("\u00e9\u20ac") << QByteArray("\xE9\xA4")
                                     << QStringLiteral("\u00e9\u20ac");
}

void TestDeclaredCodePage::typedLettersTakeTheNamedCodePage()
{
    QFETCH(QString, declaration);
    QFETCH(QString, codec);
    QFETCH(QString, typed);
    QFETCH(QByteArray, typedBytes);
    QFETCH(QString, read);
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QByteArray bytes = asciiPageNaming(declaration);
    if (bytes.isEmpty())
        QSKIP("needs python3-doc");
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(!doc->rtfText->Loading());
    QCOMPARE(doc->Status->text(), QString("Split"));

    // The letters typed at a person's pace at the start of the first
    // paragraph's text, then Ctrl+S.
    const qsizetype at = bytes.indexOf("<p>") + 3;
    QVERIFY(at > 3);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("<p>") + 3);
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(rich, typed, 150);
    QTRY_VERIFY(doc->isModified());
    QTest::keyClick(rich, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!doc->isModified());
    QVERIFY(prompts.asked().isEmpty());

    QCOMPARE(TestEnv::readFile(path), bytes.left(at) + typedBytes + bytes.mid(at));
    // Another reader, going by the page's code page, finds the typed letters.
    QCOMPARE(ReadByPython(path, codec),
             QString::fromLatin1(bytes.left(at)) + read + QString::fromLatin1(bytes.mid(at)));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestDeclaredCodePage)
#include "tst_declaredcodepage.moc"
