// The site wizard's plain work: the chosen-page list, the page text, folder paths and writing the site.
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "web/sitewizard.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QDir>
#include <QTest>

#include <unistd.h>

// Tests the parts of the site wizard that need no window: editing the list of chosen pages,
// joining folder paths, building a page and writing the whole site to disk. Table rows drive the
// list and path tests; the others call WriteSite() on a scratch folder from TestEnv and then read
// the folder back. They check its return value, the error text and what lies on disk, because a
// stopped run must keep the pages written before it and leave no half-made file. The tests build
// their own folders and do not depend on one another.
class TestSiteWizard : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void editList_data();
    void editList();
    void newFolderPath_data();
    void newFolderPath();
    void defaultRunWritesSixFiles();
    void statusLinesInOrder();
    void noStyleSheetLeavesOldOne();
    void emptyFolderWritesNothing();
    void unwritableFolderStops();
    void fullDiskStopsWithTheCause();
    void nameWithSpaceAndRepeat();
    void noPageThroughALink_data();
    void noPageThroughALink();
};

namespace {

// The order matters: it is the order of the links in a page and the order in which the files are
// written.
const QStringList kFive{"Index", "Products", "Contact", "Support", "Company"};

// Spelled out by hand instead of calling BuildSitePage(), so that a change in the builder's output
// is noticed. The comparison is byte for byte, CR LF and odd markup included.
QByteArray indexPage()
{
    return "<html>\r\n<head>\r\n <! -- Header -- !>\r\n"
           " <link rel=\"stylesheet\" href=\"Style.css\" type=\"text/css\">\r\n"
           " <title>Index</title>\r\n</head>\r\n\r\n<body>\r\n<! -- Here goes the text -- !>\r\n"
           "<h1>Index</h1><br>\r\n"
           "<a href=\"Index.html\">Index</a></br>\r\n"
           "<a href=\"Products.html\">Products</a></br>\r\n"
           "<a href=\"Contact.html\">Contact</a></br>\r\n"
           "<a href=\"Support.html\">Support</a></br>\r\n"
           "<a href=\"Company.html\">Company</a></br>\r\n"
           "</body>\r\n</html>\r\n";
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be seen.
    // Sorting by name makes the result independent of the order on disk.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

void TestSiteWizard::editList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");

    const QStringList abc{"A", "B", "C"};
    // A selection of -1 means none. The new page goes to the front, and the selection lands on the
    // page behind it.
    QTest::newRow("add without selection goes first") << abc << -1 << "add" << QStringList{"N", "A", "B", "C"} << 1;
    // The selection stays with its page: N is put in at index 2, which pushes C, the selected one,
    // to 3.
    QTest::newRow("add above the selected") << abc << 2 << "add" << QStringList{"A", "B", "N", "C"} << 3;
    QTest::newRow("add to an empty list") << QStringList() << -1 << "add" << QStringList{"N"} << -1;
    QTest::newRow("remove selects the one above") << abc << 2 << "remove" << QStringList{"A", "B"} << 1;
    // There is no page above the first one, so the selection falls to -1 although pages remain.
    QTest::newRow("remove the first selects none") << abc << 0 << "remove" << QStringList{"B", "C"} << -1;
    QTest::newRow("remove without selection") << abc << -1 << "remove" << abc << -1;
    QTest::newRow("up") << abc << 2 << "up" << QStringList{"A", "C", "B"} << 1;
    QTest::newRow("up at the top") << abc << 0 << "up" << abc << 0;
    QTest::newRow("up without selection") << abc << -1 << "up" << abc << -1;
    QTest::newRow("down") << abc << 0 << "down" << QStringList{"B", "A", "C"} << 1;
    QTest::newRow("down at the bottom") << abc << 2 << "down" << abc << 2;
}

void TestSiteWizard::editList()
{
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    ChosenPages pages{names, selected};
    // The last branch takes anything that is not one of the three names, so a new action needs its
    // own branch here or its rows will run moveDown().
    if (action == "add")
        pages.add("N");
    else if (action == "remove")
        pages.remove();
    else if (action == "up")
        pages.moveUp();
    else
        pages.moveDown();
    QCOMPARE(pages.names, after);
    QCOMPARE(pages.selected, selectedAfter);
}

void TestSiteWizard::newFolderPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("joined") << "/home/ann" << "Site" << "/home/ann/Site";
    // The root folder already ends in a separator, and a second one must not be added.
    QTest::newRow("no doubled separator") << "/" << "Site" << "/Site";
    QTest::newRow("cancelled name ends in a separator") << "/home/ann" << "" << "/home/ann/";
}

void TestSiteWizard::newFolderPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(NewFolderPath(folder, name), path);
}

void TestSiteWizard::defaultRunWritesSixFiles()
{
    TestEnv env;
    const QString folder = env.scratch() + "/Vacation";
    QVERIFY(QDir().mkpath(folder));
    QString error;
    QVERIFY2(WriteSite(folder, SiteDefaultPages(), true, {}, &error), qPrintable(error));
    QCOMPARE(filesIn(folder), QStringList({"Company.html", "Contact.html", "Index.html", "Products.html",
                                           "Style.css", "Support.html"}));
    // The style sheet is created empty; the pages link to it, and its content is left to the user.
    QCOMPARE(TestEnv::readFile(folder + "/Style.css"), QByteArray());
    QCOMPARE(TestEnv::readFile(folder + "/Index.html"), indexPage());
    // indexPage() has pinned the builder's output for one page, so the builder can serve as the
    // measure for all five files here.
    for (const QString &name : kFive)
        QCOMPARE(TestEnv::readFile(folder + "/" + name + ".html"), BuildSitePage(name, kFive).toUtf8());
    QVERIFY(TestEnv::readFile(folder + "/Company.html").contains("<title>Company</title>"));
}

void TestSiteWizard::statusLinesInOrder()
{
    TestEnv env;
    QStringList lines;
    int pumps = 0;
    SiteWriteSteps steps;
    // New lines go in at the front, so the expected list reads from the bottom up: "(0/1)", page
    // A, "(1/1)", page B. The counter runs from 0 to the last index, which is 1 for two pages.
    steps.status = [&lines](const QString &line) { lines.prepend(line); };
    steps.pump = [&pumps] { ++pumps; };
    QVERIFY(WriteSite(env.scratch(), {"A", "B"}, false, steps, nullptr));
    QCOMPARE(lines, QStringList({"Building '" + env.scratch() + "/B.html'", "(1/1)",
                                 "Building '" + env.scratch() + "/A.html'", "(0/1)"}));
    // At least one pump for each of the four status lines; more are allowed.
    QVERIFY(pumps >= 4);
}

void TestSiteWizard::noStyleSheetLeavesOldOne()
{
    TestEnv env;
    const QString css = env.writeFile("Style.css", "body { color: red }\n");
    // With the style sheet left out, an existing one is not touched, but the page still links to
    // it.
    QVERIFY(WriteSite(env.scratch(), {"Home"}, false, {}, nullptr));
    QCOMPARE(TestEnv::readFile(css), QByteArray("body { color: red }\n"));
    QVERIFY(TestEnv::readFile(env.scratch() + "/Home.html").contains("href=\"Style.css\""));
    // Ticked, the style sheet is emptied.
    QVERIFY(WriteSite(env.scratch(), {"Home"}, true, {}, nullptr));
    QCOMPARE(TestEnv::readFile(css), QByteArray());
}

void TestSiteWizard::emptyFolderWritesNothing()
{
    TestEnv env;
    QString error;
    QStringList lines;
    SiteWriteSteps steps;
    steps.status = [&lines](const QString &line) { lines << line; };
    QVERIFY(!WriteSite(QString(), kFive, true, steps, &error));
    QVERIFY(!error.isEmpty());
    // No status line at all shows that the run is refused before any page is announced.
    QVERIFY(lines.isEmpty());
}

void TestSiteWizard::unwritableFolderStops()
{
    TestEnv env;
    // A folder path that runs through a plain file can be written by nobody.
    const QString file = env.writeFile("plain", "x");
    QString error;
    // Permission bits would not stop a test run as root, but a path through a plain file fails for
    // root as well.
    QVERIFY(!WriteSite(file + "/site", kFive, true, {}, &error));
    QVERIFY(error.contains(file + "/site"));

    // A page that cannot be written stops the run; the pages before it stay.
    QVERIFY(QDir().mkpath(env.scratch() + "/site/Bad.html"));
    QVERIFY(!WriteSite(env.scratch() + "/site", {"Good", "Bad", "Later"}, false, {}, &error));
    QVERIFY(error.contains("Bad.html"));
    QVERIFY(QFile::exists(env.scratch() + "/site/Good.html"));
    QVERIFY(!QFile::exists(env.scratch() + "/site/Later.html"));
}

// A disk that fills up (a file size limit in a child process): the page that
// met it is not left cut short in place of the earlier one, and the message
// names it and the cause.
void TestSiteWizard::fullDiskStopsWithTheCause()
{
    TestEnv env;
    const QString page = env.writeFile("site/Good.html", "an earlier page");
    QVERIFY(RunWithFileSizeLimit(10, [&] {
        QString error;
        // The verdict travels back as the lambda's result, since a check that fails inside a child
        // process would not count in this one.
        return !WriteSite(env.scratch() + "/site", {"Good"}, false, {}, &error)
            && error == "Can't write '" + page + "': " + FileTooLarge();
    }));
    // The earlier text survives whole, so a page must not be written straight over the old file.
    QCOMPARE(TestEnv::readFile(page), QByteArray("an earlier page"));
    // The failed attempt must not leave a partial file under another name, hidden or not.
    QCOMPARE(QDir(env.scratch() + "/site").entryList(QDir::Files | QDir::Hidden), QStringList{"Good.html"});
}

void TestSiteWizard::nameWithSpaceAndRepeat()
{
    TestEnv env;
    QVERIFY(WriteSite(env.scratch(), {"My Page", "My Page"}, false, {}, nullptr));
    QCOMPARE(filesIn(env.scratch()), QStringList{"My Page.html"});
    const QByteArray page = TestEnv::readFile(env.scratch() + "/My Page.html");
    // The repeated name gives one file, but the list of links is built from the names as chosen
    // and so has the entry twice. The blank is kept as it is in both the file name and the link.
    QCOMPARE(page.count("<a href=\"My Page.html\">My Page</a></br>\r\n"), 2);
}

// A link someone put at a page's name in the site's folder, dangling or
// leading to a file of the person's: the person is asked, told where it
// leads, and a No (the default) writes nothing there nor after it.
void TestSiteWizard::noPageThroughALink_data()
{
    QTest::addColumn<QString>("leadsTo");
    // A relative link is resolved from the folder that holds it, so from site/ this leads to
    // victim/nologin, which does not exist. A write that followed the link would create it.
    QTest::newRow("a dangling link") << "../victim/nologin";
    QTest::newRow("a link to the person's file") << "../victim/secret";
}

void TestSiteWizard::noPageThroughALink()
{
    QFETCH(QString, leadsTo);
    TestEnv env;
    const QString secret = env.writeFile("victim/secret", "the person's own");
    const QString site = env.scratch() + "/site";
    QVERIFY(QDir().mkpath(site));
    // The first argument is the target, stored as given, and the second the place of the link.
    // Products is the second of the five pages, so one page is written before the link is met.
    QCOMPARE(symlink(QFile::encodeName(leadsTo).constData(), QFile::encodeName(site + "/Products.html").constData()), 0);
    ScriptedPrompts prompts;
    // The expected question and its answer must be in place before WriteSite() runs, as it asks in
    // the middle of the run.
    prompts.expectMessage(MsgResult::No, QStringLiteral("'%1/Products.html' is a link to '%2'").arg(site, leadsTo));
    QString error;
    QVERIFY(!WriteSite(site, kFive, true, {}, &error));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.lastMessageDefault, MsgDefault::Second);
    QCOMPARE(error, QStringLiteral("Can't write '%1/Products.html': nothing was written there, nor after it.").arg(site));
    // Covers the dangling link; the two checks after it cover the link to an existing file and any
    // other new file beside it.
    QVERIFY(!QFileInfo::exists(env.scratch() + "/victim/nologin"));
    QCOMPARE(TestEnv::readFile(secret), QByteArray("the person's own"));
    QCOMPARE(QDir(env.scratch() + "/victim").entryList(QDir::Files | QDir::Hidden), QStringList{"secret"});
    // The pages before it are written, as new files.
    QVERIFY(TestEnv::readFile(site + "/Index.html").startsWith("<html>"));
    QVERIFY(!QFileInfo(site + "/Index.html").isSymLink());
}


void TestSiteWizard::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The page name holds double quotes, the character that also closes the href value. Written
    // unescaped, the link would end after "say ".
    const QString page = BuildSitePage("Site", {"say \"hi\""});
    // The expected list is the tag's name followed by its attribute as name=value, with the quotes
    // decoded again.
    QTest::newRow("page link") << page.mid(page.indexOf("<a ")) << QStringList{"a", "href=say \"hi\".html"};
}

void TestSiteWizard::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// The slots run with a core application and no window system, so they work without a display.
QTEST_GUILESS_MAIN(TestSiteWizard)
#include "tst_sitewizard.moc"
