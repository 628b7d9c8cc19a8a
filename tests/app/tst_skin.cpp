/*
 * Checks the table of skin icons, the loader that reads it, and the main window's buttons that
 * show the result. LoadSkinIcons goes through the table in order, sorts the pictures into two
 * image lists and stops at the first one it cannot read, so its return value tells how far it
 * came. The damaged skins are made by copySkin from the same table and differ from the shipped
 * skin by one file.
 */
#include "app/frmmain.h"
#include "app/skin.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "widgets/skinimagelist.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    void tableNamesEveryIconOnce();
    void shippedSkinIsComplete();
    void loadStopsAtFirstBadIcon_data();
    void loadStopsAtFirstBadIcon();
    void emptySkinNameIsNotReplaced();
    void buttonsShowTheLoadedIcons_data();
    void buttonsShowTheLoadedIcons();
};

namespace {

QString shippedSkin()
{
    return TestEnv::shippedData() + "/Skins/Default";
}

// Copies the shipped skin to folder, leaving out one file or spoiling it.
void copySkin(const QString &folder, const QString &leaveOut, const QString &spoil)
{
    // mkpath makes missing parent folders too and succeeds when the folder is already there.
    QDir().mkpath(folder);
    for (const SkinIcon &icon : SkinIcons()) {
        if (icon.file == leaveOut)
            continue;
        const QString to = folder + "/" + icon.file;
        // The spoiled file exists and can be opened but holds no image, so it tests the decoding
        // apart from a missing file.
        if (icon.file == spoil) {
            QFile f(to);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is not a picture");
            continue;
        }
        // QFile::copy does not overwrite, so the folder must not hold these icons beforehand.
        QVERIFY(QFile::copy(shippedSkin() + "/" + icon.file, to));
    }
}

} // namespace

void TestSkin::tableNamesEveryIconOnce()
{
    QCOMPARE(SkinIcons().size(), 29);
    QStringList files, keys;
    int list1 = 0;
    for (const SkinIcon &icon : SkinIcons()) {
        files << icon.file;
        keys << icon.key;
        // The comparison counts as 0 or 1, so this adds up the icons meant for the first list.
        list1 += icon.list == 1;
    }
    // removeDuplicates returns how many entries it took out, so 0 means that the names are unique.
    QCOMPARE(files.removeDuplicates(), 0);
    QCOMPARE(keys.removeDuplicates(), 0);
    QCOMPARE(list1, 2);
    // The order of the table decides what a broken skin still loads, so its first, twentieth and
    // last entries are pinned.
    QCOMPARE(SkinIcons().first().file, QString("New.ico"));
    QCOMPARE(SkinIcons()[19].key, QString("removeformat"));
    QCOMPARE(SkinIcons().last().file, QString("indent.ico"));
}

void TestSkin::shippedSkinIsComplete()
{
    // The build makes every icon of the table into the shipped data.
    for (const SkinIcon &icon : SkinIcons())
        QVERIFY2(QFile::exists(shippedSkin() + "/" + icon.file), qPrintable(icon.file));
    SkinImageList l1, l2;
    QCOMPARE(LoadSkinIcons(shippedSkin(), l1, l2), 29);
    QCOMPARE(l1.keys(), QStringList({"Server", "Local"}));
    // The other 2 of the 29 icons went into the first list.
    QCOMPARE(l2.count(), 27);
    QCOMPARE(l2.keys().mid(0, 3), QStringList({"New", "Open", "Save"}));
    QCOMPARE(l2.keys().last(), QString("Indent"));
}

void TestSkin::loadStopsAtFirstBadIcon_data()
{
    QTest::addColumn<QString>("leaveOut");
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QStringList>("list2");
    QTest::addColumn<QStringList>("list1");
    QTest::newRow("complete") << "" << "" << 29 << QStringList() << QStringList({"Server", "Local"});
    // Undo comes fourth, so three icons are loaded, and the two of the first list, which come
    // later, are not reached.
    QTest::newRow("no Undo.ico") << "Undo.ico" << "" << 3 << QStringList({"New", "Open", "Save"})
                                 << QStringList();
    // The 24 icons before local.ico are loaded: Server in the first list and 23 in the second.
    QTest::newRow("local.ico not a picture") << "" << "local.ico" << 24 << QStringList() << QStringList({"Server"});
    QTest::newRow("no New.ico") << "New.ico" << "" << 0 << QStringList() << QStringList();
}

void TestSkin::loadStopsAtFirstBadIcon()
{
    QFETCH(QString, leaveOut);
    QFETCH(QString, spoil);
    QFETCH(int, loaded);
    QFETCH(QStringList, list2);
    QFETCH(QStringList, list1);
    TestEnv env;
    const QString folder = env.scratch() + "/skin";
    copySkin(folder, leaveOut, spoil);
    SkinImageList l1, l2;
    QCOMPARE(LoadSkinIcons(folder, l1, l2), loaded);
    QCOMPARE(l1.count() + l2.count(), loaded);
    // A row with no names for the second list relies on the sum above and on the first list's
    // keys.
    if (!list2.isEmpty())
        QCOMPARE(l2.keys(), list2);
    QCOMPARE(l1.keys(), list1);
}

void TestSkin::emptySkinNameIsNotReplaced()
{
    TestEnv env;
    SaveSetting("Settings", "Skin", "");
    // A stored empty name is used as it is, which leaves the path ending in a slash instead of
    // falling back to another skin.
    QCOMPARE(ChosenSkinFolder(), ProgramFolder::path() + "/Skins/");
    // Icons lying in the Skins folder itself are what an empty name reaches.
    copySkin(ProgramFolder::path() + "/Skins", QString(), QString());
    SkinImageList l1, l2;
    QCOMPARE(LoadSkinIcons(ChosenSkinFolder(), l1, l2), 29);
}

void TestSkin::buttonsShowTheLoadedIcons_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("leaveOut");
    QTest::addColumn<int>("imageList2");
    QTest::addColumn<int>("imageList1");
    QTest::addColumn<QStringList>("withImage");
    QTest::addColumn<QStringList>("withoutImage");
    // The second list holds 4 designed pictures plus 27 from the skin, 31 in all; the first holds
    // 7 plus 2.
    QTest::newRow("complete")
        << "Default" << "" << 31 << 9
        << QStringList({"NoWindows 1", "Picture1 5", "Picture1 25", "Toolbar1 28", "Toolbar2 2", "Toolbar3 1", "Toolbar3 2"})
        << QStringList();
    // Three icons load before the gap, so the second list has 4 + 3 = 7 and the first stays at its
    // own 7.
    QTest::newRow("no Undo.ico")
        << "Partial" << "Undo.ico" << 7 << 7
        << QStringList({"NoWindows 1", "NoWindows 2", "Picture1 3", "Toolbar1 1"})
        << QStringList({"Picture1 5", "Picture1 6", "Toolbar1 20", "Toolbar2 1", "Toolbar3 1", "Toolbar3 2"});
    QTest::newRow("no such skin")
        << "Nowhere" << "" << 4 << 7
        << QStringList()
        << QStringList({"NoWindows 1", "Picture1 1", "Toolbar1 27", "Toolbar3 1"});
}

void TestSkin::buttonsShowTheLoadedIcons()
{
    QFETCH(QString, skin);
    QFETCH(QString, leaveOut);
    QFETCH(int, imageList2);
    QFETCH(int, imageList1);
    QFETCH(QStringList, withImage);
    QFETCH(QStringList, withoutImage);
    TestEnv env(true);
    ScriptedPrompts prompts;
    // Only the Partial skin is made here; Default has to be in the program folder already, and
    // Nowhere has to be missing.
    if (skin == "Partial")
        copySkin(ProgramFolder::path() + "/Skins/Partial", leaveOut, QString());
    // The name must be stored before BuildSkinToolbar runs, as the chosen folder comes from this
    // setting.
    SaveSetting("Settings", "Skin", skin);
    frmMain main;
    main.BuildSkinToolbar();
    QCOMPARE(main.ImageList2->count(), imageList2);
    // ImageList1 starts with the main window's seven own pictures.
    QCOMPARE(main.ImageList1->count(), imageList1);
    // The four designed pictures come first.
    QCOMPARE(main.ImageList2->keys().mid(0, 4), QStringList({"Back", "Next", "Reload", "fontCol"}));
    auto button = [&](const QString &spec) {
        // A spec is a toolbar name and a button number: "Picture1 5" asks for button 5 of
        // Picture1.
        const QStringList p = spec.split(' ');
        return main.ToolbarButton(p[0], p[1].toInt());
    };
    for (const QString &b : withImage) {
        QVERIFY2(button(b), qPrintable(b));
        QVERIFY2(!button(b)->icon().isNull(), qPrintable(b));
    }
    for (const QString &b : withoutImage) {
        // A missing icon must leave the button in place, just without a picture.
        QVERIFY2(button(b), qPrintable(b));
        QVERIFY2(button(b)->icon().isNull(), qPrintable(b));
    }
}

TARNEL_TEST_MAIN(TestSkin)
#include "tst_skin.moc"
