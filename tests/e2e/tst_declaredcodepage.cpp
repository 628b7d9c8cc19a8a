// End to end on a real X server: a real page in plain ASCII that names its code page (meta charset, http-equiv, XML declaration; one left in a comment names nothing) takes typed letters in split view and is saved in that code page, a letter it has no place for as a character reference; a declaration the person changes, types in or puts in with Insert > Meta Information decides the next save; "Save it as UTF-8 instead?" makes the page name UTF-8; a page whose bytes are UTF-8 under another name stays UTF-8, and a script's meta tag names nothing; a declaration past the first 1024 bytes in the head decides as it does for a browser, which is asked.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "dialogs/page/frmmeta.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWebEnginePage>

class TestDeclaredCodePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void typedLettersTakeTheNamedCodePage_data();
    void typedLettersTakeTheNamedCodePage();
    void declarationTypedBeforeTheSave_data();
    void declarationTypedBeforeTheSave();
    void declarationFromMetaInformation();
    void utf8InsteadNamesUtf8();
    void utf8BytesUnderAnotherNameStayUtf8();
    void scriptNamesNothing_data();
    void scriptNamesNothing();
    void aBrowserGoesByTheSameDeclaration_data();
    void aBrowserGoesByTheSameDeclaration();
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
        const bool pair = page[i].isHighSurrogate() && i + 1 < page.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(page[i], page[i + 1]) : char32_t(page[i].unicode());
        if (pair)
            ++i;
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

const char kAppetite[] = "/usr/share/doc/python3-doc/html/tutorial/appetite.html";
const char kUtf8Meta[] = "<meta charset=\"utf-8\" />";

// The page of python3-doc as it is (UTF-8 beyond ASCII), its declaration
// replaced; empty when the package is not installed.
QByteArray utf8PageNaming(const QByteArray &declaration)
{
    QByteArray page = TestEnv::readFile(kAppetite);
    if (!page.contains(kUtf8Meta))
        return QByteArray();
    return page.replace(kUtf8Meta, declaration);
}

// Puts the caret of doc's editor at the start of the text of the page's first
// paragraph and types text at a person's pace.
void typeIntoFirstParagraph(frmMain &main, frmDocument *doc, const QString &text)
{
    QPlainTextEdit *rich = doc->rtfText->richControl();
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("<p>") + 3);
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(rich, text, 150);
}

// Ctrl+S in doc's editor; true once the document is no longer modified.
bool saveWithKeys(frmDocument *doc)
{
    QTest::keyClick(doc->rtfText->richControl(), Qt::Key_S, Qt::ControlModifier);
    return QTest::qWaitFor([doc] { return !doc->isModified(); }, kEventWait);
}

// The bytes of the file after its first "<p>", as many as expected has.
QByteArray afterFirstParagraph(const QString &path, qsizetype length)
{
    const QByteArray file = TestEnv::readFile(path);
    return file.mid(file.indexOf("<p>") + 3, length);
}

// The editor's text as the file holds it: the page's own LF breaks.
QString asFileText(frmDocument *doc)
{
    return doc->rtfText->FileText();
}

// The program started on the page at path: its document once the text is
// wholly in, else null.
frmDocument *openedWhole(frmMain &main, const QString &path)
{
    if (!StartOnPage(main, path))
        return nullptr;
    frmDocument *doc = main.ActiveForm();
    if (!doc || !QTest::qWaitFor([doc] { return !doc->rtfText->Loading(); }, kEventWait))
        return nullptr;
    return doc;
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
    // The declaration a browser goes by: an old one left in a comment names nothing.
    QTest::newRow("utf-8 declaration in a comment, then latin-1")
        << "<!-- <meta charset=\"utf-8\"> -->\n<meta charset=\"iso-8859-1\" />" << "cp1252"
        << QStringLiteral("\u00e9") << QByteArray("\xE9") << QStringLiteral("\u00e9");
    // Past the first 1024 bytes, the head's declaration still decides.
    QString licence = QStringLiteral("<!--\n");
    for (int line = 1; line <= 18; ++line)
        licence += QStringLiteral("  Line %1 of the licence this page is given under, as long as such lines are.\n")
                       .arg(line);
    QTest::newRow("meta charset after an 18-line licence")
        << licence + QStringLiteral("-->\n<meta charset=\"iso-8859-1\" />") << "cp1252" << QStringLiteral("\u00e9")
        << QByteArray("\xE9") << QStringLiteral("\u00e9");
    QTest::newRow("http-equiv after a long title")
        << QStringLiteral("<title>%1</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=iso-8859-1\">")
               .arg(QString(1054, u't'))
        << "cp1252" << QStringLiteral("\u00e9") << QByteArray("\xE9") << QStringLiteral("\u00e9");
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
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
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

void TestDeclaredCodePage::declarationTypedBeforeTheSave_data()
{
    QTest::addColumn<QByteArray>("bytes");      // the page as opened (read as UTF-8, or as it names)
    QTest::addColumn<QString>("select");        // the text selected and typed over; empty: typed at where
    QTest::addColumn<QString>("where");         // typed right after this text when nothing is selected
    QTest::addColumn<QString>("declaration");   // typed at a person's pace
    QTest::addColumn<QString>("codec");         // Python's name of the code page the page is saved in
    QTest::addColumn<QByteArray>("typedBytes"); // the bytes of the letter typed after it

    QTest::newRow("ascii page naming latin-1, changed to utf-8")
        << asciiPageNaming("<meta charset=\"ISO-8859-1\" />") << "ISO-8859-1" << "" << "utf-8" << "utf-8"
        << QByteArray("\xC3\xA9");
    QTest::newRow("utf-8 page, declaration changed to latin-1")
        << utf8PageNaming(kUtf8Meta) << "utf-8" << "" << "ISO-8859-1" << "cp1252" << QByteArray("\xE9");
    QTest::newRow("utf-8 page naming nothing, latin-1 declaration typed in")
        << utf8PageNaming("") << "" << "<head>" << "<meta charset=\"ISO-8859-1\">" << "cp1252"
        << QByteArray("\xE9");
}

// The page is read in one code page, the person changes or types in its
// declaration, types a letter and saves: the file is in the code page named
// at the save, the letter's bytes with it, and the document keeps it.
void TestDeclaredCodePage::declarationTypedBeforeTheSave()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, select);
    QFETCH(QString, where);
    QFETCH(QString, declaration);
    QFETCH(QString, codec);
    QFETCH(QByteArray, typedBytes);
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QPlainTextEdit *rich = doc->rtfText->richControl();

    const QString text = doc->rtfText->Text();
    if (!select.isEmpty()) {
        const qsizetype at = text.indexOf(select);
        QVERIFY(at > 0);
        doc->rtfText->setSelection(at, select.size());
    } else {
        const qsizetype at = text.indexOf(where);
        QVERIFY(at > 0);
        doc->rtfText->setSelStart(at + where.size());
    }
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(rich, declaration, 150);
    QVERIFY(doc->rtfText->Text().contains(declaration));
    typeIntoFirstParagraph(main, doc, QStringLiteral("\u00e9"));
    QVERIFY(saveWithKeys(doc));
    QVERIFY(prompts.asked().isEmpty());

    // The letter's own bytes, and the whole page as a reader in the code
    // page the page names finds it: the text shown.
    QCOMPARE(afterFirstParagraph(path, typedBytes.size()), typedBytes);
    QCOMPARE(ReadByPython(path, codec), asFileText(doc));

    // The document goes on in that code page: a second letter takes the same bytes.
    typeIntoFirstParagraph(main, doc, QStringLiteral("\u00e9"));
    QVERIFY(saveWithKeys(doc));
    QCOMPARE(afterFirstParagraph(path, 2 * typedBytes.size()), typedBytes + typedBytes);
    QCOMPARE(ReadByPython(path, codec), asFileText(doc));
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

// Insert > Meta Information puts in a Content-Type naming ISO-8859-1 on a
// page read as UTF-8 (its bytes UTF-8 beyond ASCII, naming nothing): the
// next save writes the whole page in Windows-1252.
void TestDeclaredCodePage::declarationFromMetaInformation()
{
    const QByteArray bytes = utf8PageNaming("");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));

    bool written = false;
    whenModalOpens<frmMeta>(
        [&](frmMeta *dlg) {
            QTest::mouseClick(dlg->Check1, Qt::LeftButton, {}, QPoint(8, dlg->Check1->height() / 2));
            QVERIFY(dlg->Check1->isChecked());
            dlg->Combo1->setFocus();
            dlg->Combo1->lineEdit()->clear();
            QTest::keyClicks(dlg->Combo1, "Content-Type", Qt::NoModifier, 60);
            dlg->Text1->setFocus();
            QTest::keyClicks(dlg->Text1, "text/html; charset=ISO-8859-1", Qt::NoModifier, 60);
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
            written = true;
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuMeta"));
    QTRY_VERIFY(written);
    const QString row = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">";
    QTRY_VERIFY(doc->rtfText->Text().contains(row));
    QVERIFY(doc->isModified());

    typeIntoFirstParagraph(main, doc, QStringLiteral("\u00e9"));
    QVERIFY(saveWithKeys(doc));
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(afterFirstParagraph(path, 1), QByteArray("\xE9"));
    QVERIFY(TestEnv::readFile(path).contains(row.toLatin1()));
    QCOMPARE(ReadByPython(path, "cp1252"), asFileText(doc));
    // The page's other letters beyond ASCII went with it: no UTF-8 is left.
    QVERIFY(ReadByPython(path, "utf-8").isNull());
    fMainForm = nullptr;
}

// An ASCII page naming ISO-8859-1 takes an arrow in a script, where a
// character reference would not read back: Yes saves it as UTF-8, its
// declaration changed to UTF-8 in the file and on screen, the document not
// modified; Undo brings the old declaration back, then takes the arrow.
void TestDeclaredCodePage::utf8InsteadNamesUtf8()
{
    const QByteArray bytes = asciiPageNaming("<meta charset=\"ISO-8859-1\" />");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QPlainTextEdit *rich = doc->rtfText->richControl();

    const QString loaded = doc->rtfText->Text();
    doc->rtfText->setSelStart(loaded.indexOf("</script>"));
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(rich, QStringLiteral("\u2192"), 150);
    const QString typed = doc->rtfText->Text();
    const qsizetype caret = doc->rtfText->SelStart();

    prompts.expectMessage(MsgResult::Yes, "' names ISO-8859-1 as its encoding, which has no place for some of its "
                                          "characters (the first on line 14).\n\nSave it as UTF-8 instead? Its "
                                          "declaration will be changed to UTF-8 to match.");
    QVERIFY(saveWithKeys(doc));
    QVERIFY(prompts.allAnswered());

    QString expected = typed;
    expected.replace("<meta charset=\"ISO-8859-1\" />", "<meta charset=\"UTF-8\" />");
    QCOMPARE(doc->rtfText->Text(), expected);
    QCOMPARE(doc->rtfText->SelStart(), caret - 5);
    QVERIFY(!doc->isModified());
    const QByteArray file = TestEnv::readFile(path);
    QVERIFY(file.contains("<meta charset=\"UTF-8\" />"));
    QVERIFY(file.contains("\xE2\x86\x92</script>"));
    QCOMPARE(ReadByPython(path, "utf-8"), asFileText(doc));

    // Ctrl+Z: first the declaration, then the arrow.
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(doc->rtfText->Text(), typed);
    QVERIFY(doc->isModified());
    QTest::qWait(150);
    QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(doc->rtfText->Text(), loaded);
    fMainForm = nullptr;
}

// The page's bytes are UTF-8 beyond ASCII while it names ISO-8859-1: it
// opens as UTF-8 with a word in the status bar, and a letter typed is saved
// in UTF-8 beside the others, every other byte as it was.
void TestDeclaredCodePage::utf8BytesUnderAnotherNameStayUtf8()
{
    const QByteArray bytes = utf8PageNaming("<meta charset=\"ISO-8859-1\" />");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!bytes.isEmpty());
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("appetite.html", bytes);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
    QTRY_VERIFY(main.sbStatusBar->currentMessage().contains("names ISO-8859-1 as its encoding"));

    typeIntoFirstParagraph(main, doc, QStringLiteral("\u00e9"));
    QVERIFY(saveWithKeys(doc));
    QVERIFY(prompts.asked().isEmpty());
    const qsizetype at = bytes.indexOf("<p>") + 3;
    QCOMPARE(TestEnv::readFile(path), bytes.left(at) + "\xC3\xA9" + bytes.mid(at));
    QCOMPARE(ReadByPython(path, "utf-8"), asFileText(doc));
    fMainForm = nullptr;
}

void TestDeclaredCodePage::scriptNamesNothing_data()
{
    QTest::addColumn<QByteArray>("head");        // put before a real script of python3-doc
    QTest::addColumn<QByteArray>("typedBytes");  // the bytes of a letter typed after its "caf"
    QTest::addColumn<QString>("codec");
    QTest::newRow("ascii script naming latin-1 in a string")
        << QByteArray("// caf\ndocument.write('<meta charset=\"ISO-8859-1\">');\n") << QByteArray("\xC3\xA9")
        << "utf-8";
    QTest::newRow("latin-1 script naming latin-2 in a string")
        << QByteArray("// caf \xE0 la carte\ndocument.write('<meta charset=\"ISO-8859-2\">');\n")
        << QByteArray("\xE9") << "cp1252";
}

// A script that writes a meta tag names no code page of its own: a letter
// typed into it is saved by its bytes alone, UTF-8, or Windows-1252 for a
// script whose bytes are no UTF-8.
void TestDeclaredCodePage::scriptNamesNothing()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, typedBytes);
    QFETCH(QString, codec);
    QByteArray script = TestEnv::readFile("/usr/share/doc/python3-doc/html/_static/doctools.js");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!script.isEmpty());
    script.prepend(head);
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("doctools.js", script);

    frmMain main;
    frmDocument *doc = openedWhole(main, path);
    QVERIFY(doc);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    doc->rtfText->setSelStart(6);
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(rich, QStringLiteral("\u00e9"), 150);
    QVERIFY(saveWithKeys(doc));
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(TestEnv::readFile(path), "// caf" + typedBytes + script.mid(6));
    QCOMPARE(ReadByPython(path, codec), asFileText(doc));
    fMainForm = nullptr;
}

void TestDeclaredCodePage::aBrowserGoesByTheSameDeclaration_data()
{
    // Pages whose first 1024 bytes name nothing, and a declaration of
    // ISO-8859-2 further on: a read takes it exactly where a browser does.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    const QByteArray late = "<meta charset=\"iso-8859-2\">";
    const QByteArray title = "<html><head><title>" + QByteArray("A long title. ").repeated(80) + "</title>";
    const QByteArray body = "<p>Text of the page.</p></body></html>\n";
    QByteArray licence = "<!DOCTYPE html>\n<!--\n";
    for (int line = 1; line <= 18; ++line)
        licence += "  Line " + QByteArray::number(line) + " of the licence, as long as such lines are.\n";
    QTest::newRow("after a long title") << QByteArray(title + late + "</head><body>" + body) << true;
    QTest::newRow("after a licence comment") << QByteArray(licence + "-->\n<html><head>" + late + body) << true;
    QTest::newRow("after a script and a style sheet")
        << QByteArray(title + "<script>var s = '</p><div>';</script><style>p { color: red }</style>" + late + body)
        << true;
    QTest::newRow("after a link and a base")
        << QByteArray(title + "<link rel=stylesheet href=a.css><base href=x/>" + late + body)
        << true;
    QTest::newRow("after text in the head") << QByteArray(title + "some words " + late + body) << true;
    QTest::newRow("in a noscript") << QByteArray(title + "<noscript>" + late + "</noscript>" + body) << true;
    QTest::newRow("after the head's end") << QByteArray(title + "</head>" + late + "<body>" + body) << false;
    QTest::newRow("after the body's first tag") << QByteArray(title + "</head><body><div>" + late + body) << false;
    QTest::newRow("after a template") << QByteArray(title + "<template><p>t</p></template>" + late + body) << false;
    QTest::newRow("in a script") << QByteArray(title + "<script>document.write('" + late + "')</script>" + body)
                                 << false;
    QTest::newRow("in a script's comment")
        << QByteArray(title + "<script><!-- <script></script> " + late + " --></script>" + body) << false;
    QTest::newRow("in a title") << QByteArray("<html><head><title>" + QByteArray("A long title. ").repeated(80) + late
                                              + "</title>" + body)
                                << false;
    QTest::newRow("in a comment") << QByteArray(title + "<!-- " + late + " -->" + body) << false;
}

void TestDeclaredCodePage::aBrowserGoesByTheSameDeclaration()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    TestEnv env;
    const QString path = env.writeFile("page.html", bytes);
    const bool read = TextFile::decode(bytes).format.declared == "iso-8859-2";

    QWebEnginePage page;
    bool loaded = false;
    connect(&page, &QWebEnginePage::loadFinished, this, [&loaded](bool) { loaded = true; });
    page.load(QUrl::fromLocalFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);
    QString browser;
    page.runJavaScript(QStringLiteral("document.characterSet"), [&browser](const QVariant &v) { browser = v.toString(); });
    QTRY_VERIFY_WITH_TIMEOUT(!browser.isEmpty(), 30000);
    QCOMPARE(browser.compare(QLatin1String("ISO-8859-2"), Qt::CaseInsensitive) == 0, taken);
    QCOMPARE(read, taken);
}

TARNEL_TEST_MAIN(TestDeclaredCodePage)
#include "tst_declaredcodepage.moc"
