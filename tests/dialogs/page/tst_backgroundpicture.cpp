// The background gallery's plain parts: picture test, Save filter, grid geometry, preview page, copy and body tag.
#include "dialogs/page/backgroundpicture.h"
#include "support/filesizelimit.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the functions behind the background gallery without opening a dialog, in pairs where a
// _data slot fills rows and the slot of the same name without that ending runs once per row.
// Names, counts and source texts go straight into the functions, and the returned text, geometry
// or edit is compared with the row. The copy tests work on real files in a temporary folder made
// anew for each test, so no state passes from one slot to the next. The quote test hands a built
// tag to Python, so that the escaping is judged by an independent reader.
class TestBackgroundPicture : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void pictureTest_data();
    void pictureTest();
    void saveFilter_data();
    void saveFilter();
    void grid_data();
    void grid();
    void previewPageKeepsNamesOutOfTheMarkup();
    void copy();
    void fullDiskCopyKeepsTarget();
    void bodyEdit_data();
    void bodyEdit();
};

void TestBackgroundPicture::pictureTest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    // The test goes by the ending of the name alone, in either case, so no file has to exist for
    // these rows.
    QTest::newRow("jpg") << "a.jpg" << true;
    QTest::newRow("jpeg") << "sea.jpeg" << true;
    QTest::newRow("upper BMP") << "TILE.BMP" << true;
    QTest::newRow("gif, wmf, dib") << "x.dib" << true;
    QTest::newRow("png") << "a.png" << false;
    QTest::newRow("text") << "notes.txt" << false;
    // A name shorter than an ending with its dot must be refused and must not be read past its
    // start.
    QTest::newRow("short") << "pe" << false;
}

void TestBackgroundPicture::pictureTest()
{
    QFETCH(QString, name);
    QTEST(IsBackgroundPicture(name), "picture");
}

void TestBackgroundPicture::saveFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::newRow("jpg") << "sea.jpg" << "JPG format (*.jpg)";
    // The filter is built from the last three characters of the name, so "sea.jpeg" gives "peg"
    // and not "jpeg". The label is put in capitals, while the pattern keeps the case of the name,
    // as the BMP row shows.
    QTest::newRow("jpeg") << "sea.jpeg" << "PEG format (*.peg)";
    QTest::newRow("upper") << "Tile.BMP" << "BMP format (*.BMP)";
}

void TestBackgroundPicture::saveFilter()
{
    QFETCH(QString, name);
    QTEST(BackgroundSaveFilter(name), "filter");
}

void TestBackgroundPicture::grid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<int>("canvas");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("maximum");

    // Lengths are in twips. Cells start at 120 and repeat every 955, six to a row, so the sixth
    // picture stands at 120 + 5 * 955 = 4895 and the seventh opens a second row at 120 + 955 =
    // 1075. From six pictures on, the canvas is 955 per row plus 20: 975 for one row, 1930 for
    // two. A lone picture gets a canvas as tall as the viewport.
    QTest::newRow("one") << 1 << 5895 << QPoint(120, 120) << 5895 << false << 0;
    QTest::newRow("six, one row") << 6 << 5895 << QPoint(4895, 120) << 975 << false << 0;
    QTest::newRow("seven") << 7 << 5895 << QPoint(120, 1075) << 1930 << false << 0;
    QTest::newRow("thirty-six fit") << 36 << 5895 << QPoint(4895, 4895) << 5750 << false << 0;
    // Seven rows need 7 * 955 + 20 = 6705, more than the viewport's 5895, so the bar is enabled.
    // Its maximum is -(5895 - 150) = -5745.
    QTest::newRow("thirty-seven scroll") << 37 << 5895 << QPoint(120, 5850) << 6705 << true << -5745;
    // The own tab has a lower viewport of 5415, so the six rows of 5750 that fit in the gallery
    // already scroll here. The maximum is -(5415 - 150) = -5265.
    QTest::newRow("thirty-one on the own tab") << 31 << 5415 << QPoint(120, 4895) << 5750 << true << -5265;
}

void TestBackgroundPicture::grid()
{
    QFETCH(int, count);
    QFETCH(int, viewport);
    QFETCH(int, canvas);
    // Cells are numbered from 0, so the last of count pictures is count - 1. QTEST fetches the
    // expected value from the named column itself, which is why "last", "scrolls" and "maximum"
    // have no QFETCH.
    QTEST(ThumbnailGrid::cell(count - 1), "last");
    QCOMPARE(ThumbnailGrid::canvasHeight(count, viewport), canvas);
    const ThumbnailGrid::Range r = ThumbnailGrid::scrollRange(canvas, viewport);
    QTEST(r.enabled, "scrolls");
    // The limits are compared just for rows that scroll; the 0 in the other rows' maximum column
    // is a filler that is not checked.
    if (r.enabled) {
        QCOMPARE(r.minimum, -canvas);
        QTEST(r.maximum, "maximum");
        // Top of the range: canvas at 0; bottom: its foot 150 above the viewport's.
        QCOMPARE(ThumbnailGrid::canvasTop(canvas, r.minimum), 0);
        // With 37 pictures the top is -960 at the maximum, and -960 + 6705 = 5745, which is 5895 -
        // 150.
        QCOMPARE(ThumbnailGrid::canvasTop(canvas, r.maximum) + canvas, viewport - 150);
    }
}

void TestBackgroundPicture::previewPageKeepsNamesOutOfTheMarkup()
{
    const QString page = BackgroundPreviewPage("/tmp/pics/a\"b<script>x.jpg");
    QVERIFY(page.startsWith("<html>\r\n<body background=\"file:///tmp/pics/a"));
    QVERIFY(page.endsWith("\">\r\n"));
    // The two quotes are those around the attribute value and the two "<" open html and body. One
    // more of either would mean that a character of the file name had got into the markup
    // unescaped.
    QCOMPARE(page.count('"'), 2);
    QCOMPARE(page.count('<'), 2);
    QVERIFY(page.contains("a%22b%3Cscript%3Ex.jpg"));
    QCOMPARE(BackgroundPreviewPage("/tmp/a b.bmp"), QString("<html>\r\n<body background=\"file:///tmp/a%20b.bmp\">\r\n"));
}

void TestBackgroundPicture::copy()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("tile.bmp");
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("BMtile");
    // Closing flushes the bytes to disk; the copy opens the file by its path and could otherwise
    // find it empty.
    f.close();
    auto read = [](const QString &path) {
        QFile r(path);
        return r.open(QIODevice::ReadOnly) ? r.readAll() : QByteArray("<none>");
    };

    // A copy over an older file replaces it.
    const QString target = dir.filePath("site/back.bmp");
    // The folder serves two steps: it holds the target, and it must exist for the path
    // "site/../tile.bmp" further down to lead back to the source.
    QDir().mkpath(dir.filePath("site"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(CopyBackgroundPicture(source, target));
    QCOMPARE(read(target), QByteArray("BMtile"));

    // A copy onto itself leaves the picture whole.
    QVERIFY(CopyBackgroundPicture(source, dir.filePath("site/../tile.bmp")));
    QCOMPARE(read(source), QByteArray("BMtile"));

    // A copy that cannot be made leaves the target as it was.
    QVERIFY(!CopyBackgroundPicture(dir.filePath("missing.bmp"), target));
    QCOMPARE(read(target), QByteArray("BMtile"));
    QVERIFY(!CopyBackgroundPicture(source, dir.filePath("no/such/folder/x.bmp")));
    // A folder given as the source must fail like a missing file.
    QVERIFY(!CopyBackgroundPicture(dir.path(), target));
}

// A disk that fills up during the copy (a file size limit in a child
// process): the earlier picture at the target stays whole, and the failure
// names the target and the cause.
void TestBackgroundPicture::fullDiskCopyKeepsTarget()
{
    QTemporaryDir dir;
    QFile source(dir.filePath("big.bmp"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(QByteArray(20000, 'B'));
    source.close();
    const QString target = dir.filePath("back.bmp");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    // The limit of 1000 bytes lies well under the 20000 of the source, so writing fails partway.
    // The result and the error text are folded into one bool, which is what the function run under
    // the limit hands back.
    QVERIFY(RunWithFileSizeLimit(1000, [&] {
        QString error;
        return !CopyBackgroundPicture(source.fileName(), target, &error)
            && error == "'" + target + "' could not be written: " + FileTooLarge();
    }));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old picture"));
    // Hidden files are listed too, so a partly written temporary file left beside the target would
    // show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"back.bmp", "big.bmp"}));
}

void TestBackgroundPicture::bodyEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain body") << "<html><body><p>x</p></body>" << 0 << 0
                                << "<html><body background=\"img/sea.jpg\"><p>x</p></body>";
    // An existing attribute is found whatever its case and is replaced in its place, so text=
    // still follows it. The tag name keeps its capitals.
    QTest::newRow("background already there")
        << "<BODY BACKGROUND=\"old.gif\" text=\"#000000\">" << 0 << 0
        << "<BODY background=\"img/sea.jpg\" text=\"#000000\">";
    QTest::newRow("unquoted background")
        << "<body background=old.gif bgcolor=white>" << 0 << 0
        << "<body background=\"img/sea.jpg\" bgcolor=white>";
    // The word inside the style value must not be taken for the attribute; a new one is added at
    // the end of the tag instead.
    QTest::newRow("background inside style")
        << "<body style=\"background: url(a.gif)\">" << 0 << 0
        << "<body style=\"background: url(a.gif)\" background=\"img/sea.jpg\">";
    QTest::newRow("no body: at the caret over the selection")
        << "<p>abc</p>" << 3 << 3 << "<p><body background=\"img/sea.jpg\"></p>";
    // A body tag without its ">" doesn't count as a body, so the new tag goes in at the caret.
    // With the caret at 1 that is right after the first "<", and nothing is replaced because the
    // selection is empty.
    QTest::newRow("body without end") << "<p>x</p><body" << 1 << 0 << "<<body background=\"img/sea.jpg\">p>x</p><body";
    // The attribute text is 9 + 300 + 3 = 312 characters, which puts the end of the tag far beyond
    // 201. The new attribute must still land before that end.
    const QString attrs = " onload=\"" + QString(300, QLatin1Char('f')) + "()\"";
    QTest::newRow("body tag over 201 characters")
        << "<head></head>\r\n<body" + attrs + ">\r\n<p>x</p>" << 0 << 0
        << "<head></head>\r\n<body" + attrs + " background=\"img/sea.jpg\">\r\n<p>x</p>";
}

void TestBackgroundPicture::bodyEdit()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    // The edit is computed from the same text it is applied to, since its position refers to that
    // text.
    QTEST(ApplySourceEdits(text, {BodyBackgroundEdit(text, "img/sea.jpg", selStart, selLength)}), "expected");
}


void TestBackgroundPicture::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The page has no body tag, so the text of the edit is the complete new tag and can be parsed
    // by itself. The expected side holds the quote as typed, after the parser has undone the
    // escaping.
    QTest::newRow("no body") << BodyBackgroundEdit("<p>", "a\"b.gif", 0, 0).text
                             << QStringList{"body", "background=a\"b.gif"};
}

void TestBackgroundPicture::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// No application object is created, so the functions tested here have to work without an event
// loop.
QTEST_APPLESS_MAIN(TestBackgroundPicture)
#include "tst_backgroundpicture.moc"
