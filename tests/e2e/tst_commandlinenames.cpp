// End to end on a real X server: the program started with a file name it must take as bytes: the file opens as itself and saves back into itself, or the person is told it cannot.
#include "app/frmmain.h"
#include "app/startup.h"
#include "app/startupchoice.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

class TestCommandLineNames : public QObject
{
    Q_OBJECT
private slots:
    void theFileNamedOpensAndSavesAsItself_data();
    void theFileNamedOpensAndSavesAsItself();
    void aNameNotInUtf8IsToldNotOpened();
    void eachFileNamedOpensInADocumentOfItsOwn();
};

namespace {

const QByteArray kPage = "<html>\n<body>\n<p>kept</p>\n</body>\n</html>\n";

// Starts main as main() does with these arguments after the program's name.
bool StartWith(frmMain &main, const QByteArrayList &arguments)
{
    QByteArrayList all = arguments;
    all.prepend("tarnel");
    std::vector<char *> argv;
    for (QByteArray &a : all)
        argv.push_back(a.data());
    fMainForm = &main;
    main.MDIForm_Load(nullptr, CommandLineOf(int(argv.size()), argv.data()));
    main.showAsStored();
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main, 30000);
}

bool editorHasFocus(frmMain &main, frmDocument *doc)
{
    if (!main.isActiveWindow())
        main.activateWindow();
    QWidget *fw = QApplication::focusWidget();
    return fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
}

} // namespace

// A name is what the file system holds: double quotes that are part of it
// stay, quotes around it (left by a launcher) go, and blanks that split it
// into several arguments join it again. Typing and Ctrl+S then write that
// file and make no other.
void TestCommandLineNames::theFileNamedOpensAndSavesAsItself_data()
{
    QTest::addColumn<QString>("file");          // in the scratch folder
    QTest::addColumn<QStringList>("arguments"); // <s> stands for the scratch folder
    QTest::newRow("quotes in the name") << "site/say \"hi\".html" << QStringList{"<s>/site/say \"hi\".html"};
    QTest::newRow("quoted by a launcher") << "site/My Pages/a b.html" << QStringList{"\"<s>/site/My Pages/a b.html\""};
    QTest::newRow("split at its blanks") << "site/My Pages/a b.html" << QStringList{"<s>/site/My", "Pages/a", "b.html"};
    QTest::newRow("not ASCII") << "site/caf\u00e9 \u00fcber.html" << QStringList{"<s>/site/caf\u00e9 \u00fcber.html"};
}

void TestCommandLineNames::theFileNamedOpensAndSavesAsItself()
{
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile(file, kPage);
    const QString folder = QFileInfo(path).absolutePath();
    QByteArrayList bytes;
    for (QString a : arguments)
        bytes << QFile::encodeName(a.replace("<s>", env.scratch()));

    frmMain main;
    QVERIFY(StartWith(main, bytes));
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(int(main.documents().size()), 1);
    frmDocument *doc = main.ActiveForm();
    QCOMPARE(doc->Caption(), path);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QCOMPARE(doc->rtfText->FileText(), QString::fromUtf8(kPage));
    QCOMPARE(GetSetting("Recent", "Recent1"), path);

    // The person types a word into the paragraph and saves with Ctrl+S.
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("kept"));
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, doc), 30000);
    TypeSlowly(QApplication::focusWidget(), "still ");
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(TestEnv::readFile(path), QByteArray(kPage).replace("kept", "still kept"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

// A name whose bytes are not UTF-8 cannot be reached through any name the
// program can spell: the person is told, and no empty document stands in
// for the file, ready to be saved under another name.
void TestCommandLineNames::aNameNotInUtf8IsToldNotOpened()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "3");
    const QString folder = env.scratch() + "/site";
    QVERIFY(QDir().mkpath(folder));
    // "café.html" as Latin-1 writes it.
    const QByteArray name = QFile::encodeName(folder) + "/caf\xe9.html";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, kPage.constData(), size_t(kPage.size())), ssize_t(kPage.size()));
    ::close(fd);

    prompts.expectMessage(MsgResult::Ok, "Can't open '" + folder + "/caf\ufffd.html'");
    frmMain main;
    QVERIFY(StartWith(main, {name}));
    QVERIFY(prompts.allAnswered());
    QVERIFY(prompts.messages().first().contains("not written in UTF-8"));
    QCOMPARE(int(main.documents().size()), 0);
    QCOMPARE(GetSetting("Recent", "Recent1"), QString());
    // The file is as it was, and nothing was made beside it (a listing
    // through Qt would not show a name it cannot spell).
    QCOMPARE(::access(name.constData(), F_OK), 0);
    QStringList beside;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                beside << QString::fromUtf8(entry->d_name);
        ::closedir(dir);
    }
    QCOMPARE(beside, QStringList{"caf\ufffd.html"});
    fMainForm = nullptr;
}

// tarnel a.html b.html (names relative to the folder it is started in, as
// typed in a shell): each file opens in a document of its own in the
// default view, the last in front, and each saves into itself.
void TestCommandLineNames::eachFileNamedOpensInADocumentOfItsOwn()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString a = env.writeFile("site/a.html", kPage);
    const QString b = env.writeFile("site/b.html", QByteArray(kPage).replace("kept", "also"));
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(env.scratch() + "/site"));

    frmMain main;
    const bool shown = StartWith(main, {"a.html", "b.html"});
    QDir::setCurrent(started);
    QVERIFY(shown);
    QVERIFY(prompts.asked().isEmpty());
    const QList<frmDocument *> docs = main.documents();
    QCOMPARE(int(docs.size()), 2);
    QStringList captions;
    for (frmDocument *doc : docs) {
        captions << doc->Caption();
        QCOMPARE(doc->Status->text(), QString("Split"));
    }
    captions.sort();
    QCOMPARE(captions, QStringList({a, b}));
    QCOMPARE(main.ActiveForm()->Caption(), b);
    QCOMPARE(GetSetting("Recent", "Recent1"), b);
    QCOMPARE(GetSetting("Recent", "Recent2"), a);

    // A word typed into each, each saved with Ctrl+S, in front first.
    const QList<QPair<QString, QString>> edits{{b, "also"}, {a, "kept"}};
    for (const auto &[path, word] : edits) {
        frmDocument *doc = nullptr;
        for (frmDocument *d : docs)
            if (d->Caption() == path)
                doc = d;
        QVERIFY(doc);
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(doc->parentWidget()));
        QTRY_COMPARE(main.ActiveForm(), doc);
        QTRY_VERIFY(!doc->rtfText->Loading());
        QCOMPARE(doc->rtfText->FileText(), QString::fromUtf8(TestEnv::readFile(path)));
        doc->rtfText->setSelStart(doc->rtfText->Text().indexOf(word));
        doc->rtfText->SetFocus();
        QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, doc), 30000);
        TypeSlowly(QApplication::focusWidget(), "now ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    }
    QCOMPARE(TestEnv::readFile(a), QByteArray(kPage).replace("kept", "now kept"));
    QCOMPARE(TestEnv::readFile(b), QByteArray(kPage).replace("kept", "now also"));
    QCOMPARE(QDir(env.scratch() + "/site").entryList(QDir::Files | QDir::Hidden), QStringList({"a.html", "b.html"}));
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestCommandLineNames)
#include "tst_commandlinenames.moc"
