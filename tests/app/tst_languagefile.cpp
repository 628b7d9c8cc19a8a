/*
 * Tests how a file of translated captions is split into fields, and how those fields land on the
 * main window's menus and toolbar tips. The first tests feed text straight to
 * LanguageFile::ReadFields; the later ones mostly write language.lng into the program folder,
 * build a frmMain and call LoadLanguageFile. Position alone ties a text to its target: entry i of
 * LanguageFile::fields() names the menu item that takes text i. A test that touches the folder or
 * the window creates its TestEnv first, and the language file has to be written before
 * LoadLanguageFile runs.
 */
#include "app/frmmain.h"
#include "app/languagefile.h"
#include "platform/programfolder.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolBar>

class TestLanguageFile : public QObject
{
    Q_OBJECT
private slots:
    void readFields_data();
    void readFields();
    void stopsAtTheFieldLimit();
    void oneLineAndOneFieldPerLineReadAlike();
    void readsWindows1252();
    void missingFileChangesNothing();
    void shortFileChangesWhatItReaches();
    void fullFileReachesEveryItem();
    void tipsFollowTheirCaptions();

private:
    static void writeLanguageFile(const QByteArray &content);
    static QHash<QString, QString> captions(frmMain &main);
    // Puts plain buttons on a toolbar: count buttons, separators where asked.
    static void makeButtons(QToolBar *toolbar, int count, QList<int> separators);
};

// Takes raw bytes, so the caller settles the encoding. The QFile closes as it goes out of scope,
// which flushes it, so the content is on disk when the caller goes on to load it.
void TestLanguageFile::writeLanguageFile(const QByteArray &content)
{
    QFile f(ProgramFolder::path() + "/language.lng");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Snapshot of captions keyed by item name, for comparing the menus before and after a load. A name
// without a menu action is left out, and value() then gives an empty string for it.
QHash<QString, QString> TestLanguageFile::captions(frmMain &main)
{
    QHash<QString, QString> out;
    for (const LanguageFile::Field &f : LanguageFile::fields())
        if (QAction *a = main.menuItem(f.item))
            out.insert(f.item, a->text());
    return out;
}

// Positions count from 1 and a separator uses one up: count 10 with separators 4 and 7 makes eight
// buttons, and b5 sits at actions().at(4). The "designed N" tips let a test tell an untouched
// button from a translated one.
void TestLanguageFile::makeButtons(QToolBar *toolbar, int count, QList<int> separators)
{
    toolbar->clear();
    for (int i = 1; i <= count; ++i) {
        if (separators.contains(i))
            toolbar->addSeparator();
        else
            toolbar->addAction(QStringLiteral("b%1").arg(i))->setToolTip(QStringLiteral("designed %1").arg(i));
    }
}

void TestLanguageFile::readFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // CR LF has to count as one break, or an empty field would stand between the two captions. The
    // break that ends the text adds no field.
    QTest::newRow("one per line, CR LF") << "&Datei\r\n&Neu\r\n" << QStringList{"&Datei", "&Neu"};
    QTest::newRow("one per line, LF") << "&Datei\n&Neu" << QStringList{"&Datei", "&Neu"};
    QTest::newRow("one per line, CR") << "&Datei\r&Neu\r" << QStringList{"&Datei", "&Neu"};
    QTest::newRow("commas on one line") << "a,b,c" << QStringList{"a", "b", "c"};
    QTest::newRow("commas and lines mixed") << "a,b\r\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("quoted comma") << "\"Save, then close\",x" << QStringList{"Save, then close", "x"};
    QTest::newRow("quoted, written by a program") << "\"&File\",\"&New\"\r\n" << QStringList{"&File", "&New"};
    QTest::newRow("blanks around unquoted") << "   &File  ,\t&New \r\n" << QStringList{"&File", "&New"};
    // The blanks before the opening quote go, those inside the quotes stay. Quoting is thus the
    // way to keep a caption's outer blanks.
    QTest::newRow("blanks kept inside quotes") << "  \" &About \"" << QStringList{" &About "};
    QTest::newRow("empty field between commas") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("empty quoted field") << "\"\",b" << QStringList{"", "b"};
    // An empty line in the middle must hold its place, because dropping it would shift each later
    // caption onto the wrong item.
    QTest::newRow("blank line is an empty field") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("text after closing quote dropped") << "\"a\" junk,b" << QStringList{"a", "b"};
    // No text gives no fields at all, not one empty field.
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("ampersand kept") << "&&Tools & more" << QStringList{"&&Tools & more"};
}

void TestLanguageFile::readFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(LanguageFile::ReadFields(text), fields);
}

void TestLanguageFile::stopsAtTheFieldLimit()
{
    QStringList many;
    for (int i = 1; i <= 100; ++i)
        many << QStringLiteral("f%1").arg(i);
    // Called without a limit, ReadFields stops after 88 fields, so f89 to f100 are dropped from
    // the end.
    const QStringList got = LanguageFile::ReadFields(many.join("\r\n"));
    QCOMPARE(got.size(), 88);
    QCOMPARE(got.last(), QStringLiteral("f88"));
    QCOMPARE(LanguageFile::ReadFields("a,b,c,d", 2), (QStringList{"a", "b"}));
}

void TestLanguageFile::oneLineAndOneFieldPerLineReadAlike()
{
    QStringList texts;
    for (int i = 1; i <= 88; ++i)
        texts << QStringLiteral("&Item %1").arg(i);
    // The captions hold blanks but no commas, so the same 88 texts can stand bare on lines of
    // their own or quoted on a single line.
    QStringList quoted;
    for (const QString &t : texts)
        quoted << '"' + t + '"';
    const QStringList perLine = LanguageFile::ReadFields(texts.join("\r\n") + "\r\n");
    const QStringList oneLine = LanguageFile::ReadFields(quoted.join(","));
    QCOMPARE(perLine, texts);
    QCOMPARE(oneLine, texts);
}

void TestLanguageFile::readsWindows1252()
{
    // The literal below is split after \xC9 because the d that follows is a hex digit and would be
    // taken into the escape. Byte 0x80 is the euro sign in Windows-1252 but a control character in
    // Latin-1, so it shows which of the two the reader uses.
    TestEnv env;
    // "Édition" and "Euro €" as a Windows-1252 file writes them.
    writeLanguageFile(QByteArray("\xC9" "dition\r\nEuro \x80\r\n"));
    QStringList fields;
    QVERIFY(LanguageFile::ReadFile(ProgramFolder::path() + "/language.lng", fields));
    QCOMPARE(fields, (QStringList{QString::fromUtf8("Édition"), QString::fromUtf8("Euro €")}));
    // fields still holds the two texts of the read above, so this shows that a failed read empties
    // the list as well as returning false.
    QVERIFY(!LanguageFile::ReadFile(ProgramFolder::path() + "/none.lng", fields));
    QVERIFY(fields.isEmpty());
}

void TestLanguageFile::missingFileChangesNothing()
{
    TestEnv env;
    frmMain main;
    makeButtons(main.Picture1, 10, {4, 7});
    const auto before = captions(main);
    main.LoadLanguageFile();
    QCOMPARE(captions(main), before);
    QCOMPARE(main.menuItem("mnuFile")->text(), QStringLiteral("&File"));
    QCOMPARE(main.menuItem("mnuHelpAbout")->text(), QStringLiteral("&About "));
    QCOMPARE(main.Picture1->actions().at(0)->toolTip(), QStringLiteral("designed 1"));
}

void TestLanguageFile::shortFileChangesWhatItReaches()
{
    TestEnv env;
    QStringList texts;
    for (int i = 1; i <= 20; ++i)
        texts << QStringLiteral("T%1").arg(i);
    // Field 1 belongs to mnuFile, a menu rather than a plain item, so its text is also checked as
    // the menu's title further down.
    texts[0] = QStringLiteral("&Datei");
    writeLanguageFile(texts.join("\r\n").toLatin1());

    frmMain main;
    makeButtons(main.Picture1, 10, {4, 7});
    const auto before = captions(main);
    main.LoadLanguageFile();
    const auto after = captions(main);

    const QList<LanguageFile::Field> &fields = LanguageFile::fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QString &item = fields[i].item;
        // Index 19 takes T20, the last text in the file; from index 20 on the captions must equal
        // the snapshot.
        QCOMPARE(after.value(item), i < 20 ? texts[i] : before.value(item));
    }
    QCOMPARE(main.menu("mnuFile")->title(), QStringLiteral("&Datei"));
    // Field 18 (Paste) reaches button 10; nothing reaches the separators.
    QCOMPARE(main.Picture1->actions().at(9)->toolTip(), QStringLiteral("T18"));
    QCOMPARE(main.Picture1->actions().at(0)->toolTip(), QStringLiteral("T2"));
}

void TestLanguageFile::fullFileReachesEveryItem()
{
    TestEnv env;
    // Each text carries a comma inside its quotes. A reader that split there would make 176 pieces
    // of the 88 fields, and the captions would go wrong from the first item on.
    QStringList texts;
    for (int i = 1; i <= 88; ++i)
        texts << QStringLiteral("\"L%1, x\"").arg(i);
    writeLanguageFile(texts.join(",").toLatin1());
    frmMain main;
    main.LoadLanguageFile();
    const QList<LanguageFile::Field> &fields = LanguageFile::fields();
    for (int i = 0; i < fields.size(); ++i) {
        QAction *a = main.menuItem(fields[i].item);
        QVERIFY2(a, qPrintable(fields[i].item));
        QCOMPARE(a->text(), QStringLiteral("L%1, x").arg(i + 1));
    }
    // Items that no field reaches keep their captions.
    QCOMPARE(main.menuItem("mnuSaveAsTemplate")->text(), QStringLiteral("Save As &Template"));
    QCOMPARE(main.menuItem("mnuTabs")->text(), QStringLiteral("&Document Bar"));
}

void TestLanguageFile::tipsFollowTheirCaptions()
{
    TestEnv env;
    QStringList texts;
    for (int i = 1; i <= 88; ++i)
        texts << QStringLiteral("L%1").arg(i);
    texts[1] = QStringLiteral("&Nouveau");
    writeLanguageFile(texts.join("\n").toLatin1());

    frmMain main;
    // The toolbars may not have their buttons yet when the file is read.
    main.NoWindows->clear();
    // With the bars empty, the load can set menu captions but has no button to give a tip to.
    main.Picture1->clear();
    main.Toolbar1->clear();
    main.LoadLanguageFile();
    QCOMPARE(main.menuItem("mnuFileNew")->text(), QStringLiteral("&Nouveau"));

    makeButtons(main.NoWindows, 2, {});
    makeButtons(main.Picture1, 26, {4, 7, 11, 15, 19, 24});
    makeButtons(main.Toolbar1, 28, {4, 7, 11, 15, 19});
    // The buttons were made after the load, so their tips have to come from this call;
    // LoadLanguageFile is not run again.
    main.ApplyLanguageTips();

    // index is the position on the bar counted from 1, separators included, hence the index - 1 in
    // the lookup. Buttons and fields do not run in step: on Picture1, button 3 takes field 5 and
    // button 5, just past the separator at 4, takes field 14. The "designed" rows are buttons that
    // no field reaches. The ampersand of a caption stays in its tip.
    const struct { QToolBar *bar; int index; QString tip; } expected[] = {
        {main.NoWindows, 1, "&Nouveau"}, {main.NoWindows, 2, "L3"},
        {main.Picture1, 1, "&Nouveau"}, {main.Picture1, 2, "L3"}, {main.Picture1, 3, "L5"},
        {main.Picture1, 5, "L14"}, {main.Picture1, 6, "L15"}, {main.Picture1, 8, "L16"},
        {main.Picture1, 9, "L17"}, {main.Picture1, 10, "L18"}, {main.Picture1, 12, "designed 12"},
        {main.Toolbar1, 1, "&Nouveau"}, {main.Toolbar1, 3, "L5"}, {main.Toolbar1, 10, "L18"},
        {main.Toolbar1, 20, "designed 20"},
    };
    for (const auto &e : expected)
        QCOMPARE(e.bar->actions().at(e.index - 1)->toolTip(), e.tip);
}

TARNEL_TEST_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
