// The font list: its order and icons, and how the format bar's font box and
// the Insert > Font items are filled from it.
#include "commands/designedpictures.h"
#include "commands/fontlist.h"
#include "document/tst_frmdocument_fixture.h"
#include "widgets/skinimagelist.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

// Checks FontList's icon rule on bare names, then follows a made-up family list through
// frmMain::FillFontList into the format bar's font box and the Insert > Font items. The box and
// the menu are filled in the same order, so row i of one must match item i of the other. A last
// test covers the picture list the icons come from. The metatype declaration lets FontIcon travel
// as a test data column.
Q_DECLARE_METATYPE(FontIcon)

class TestFontList : public QObject
{
    Q_OBJECT
private slots:
    void icon_data();
    void icon();
    void fillsTheFontBoxAndMenu();
    void makersAreNeverWritten();
    void designedPicturesComeFirst();
};

// Rows come in contrasting pairs. "Times New Roman Baltic" still counts as a web font because its
// beginning matches, while "Courier New Baltic" falls to Plain because that family needs the whole
// name. "Roman" alone has no icon, but "Roman Sans" gets Plain, so the None names match only in
// full.
void TestFontList::icon_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<FontIcon>("icon");
    QTest::newRow("Arial Black: prefix") << "Arial Black" << FontIcon::Web;
    QTest::newRow("Arial Narrow: prefix") << "Arial Narrow" << FontIcon::Web;
    QTest::newRow("Times New Roman Baltic: prefix") << "Times New Roman Baltic" << FontIcon::Web;
    QTest::newRow("Courier New Baltic: exact names only") << "Courier New Baltic" << FontIcon::Plain;
    QTest::newRow("VERDANA: case ignored") << "VERDANA" << FontIcon::Web;
    QTest::newRow("lucida sans unicode") << "lucida sans unicode" << FontIcon::Web;
    QTest::newRow("MODERN") << "MODERN" << FontIcon::None;
    QTest::newRow("Roman") << "Roman" << FontIcon::None;
    QTest::newRow("Script") << "Script" << FontIcon::None;
    QTest::newRow("Roman Sans") << "Roman Sans" << FontIcon::Plain;
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << FontIcon::Plain;
}

void TestFontList::icon()
{
    QFETCH(QString, name);
    QFETCH(FontIcon, icon);
    QCOMPARE(FontList::iconFor(name), icon);
}

void TestFontList::fillsTheFontBoxAndMenu()
{
    DocumentFixture f;
    FontList::setSource([] {
        return QStringList{"Zurich", "arial", "Arial", "Arial Black", "Courier New Baltic", "MODERN", "Arial"};
    });
    f.main->FillFontList();
    // Reset before the checks, since a failing QCOMPARE returns from the function at once and
    // would leave the made-up source in place for later tests.
    FontList::setSource({});

    // Character codes decide: every capital before every small letter; a
    // name given twice stays twice.
    const QStringList order{"Arial", "Arial", "Arial Black", "Courier New Baltic", "MODERN", "Zurich", "arial"};
    const QString web = QLatin1String(DesignedPictures::WebFont);
    const QString plain = QLatin1String(DesignedPictures::PlainFont);
    // Runs parallel to order; an empty entry means no icon. The last "arial" is still a web font,
    // as case counts for sorting but not for the icon.
    const QStringList icons{web, web, web, plain, "", plain, web};
    QComboBox *box = f.main->findChild<QComboBox *>("Font1");
    QVERIFY(box);
    QCOMPARE(box->count(), int(order.size()));
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(box->itemText(i), order[i]);
        const QIcon shown = box->itemIcon(i);
        if (icons[i].isEmpty()) {
            QVERIFY2(shown.isNull(), qPrintable(order[i]));
        } else {
            QVERIFY2(!shown.isNull(), qPrintable(order[i]));
            // QIcon has no equality operator, so the drawn pixels are compared.
            QCOMPARE(shown.pixmap(16).toImage(), f.main->ImageList1->image(icons[i]).pixmap(16).toImage());
        }
        QAction *item = f.main->menuItem("mnuFontName", i);
        QVERIFY(item);
        QCOMPARE(item->text(), order[i]);
        QVERIFY(item->isVisible());
        QVERIFY(f.main->hasCommand("mnuFontName", i));
    }
    // The items follow "Font Dialog" and its separator under Insert > Font.
    const QList<QAction *> actions = f.main->menu("mnuFont")->actions();
    // Seven names give 9 actions, so a leftover or doubled item fails here.
    QCOMPARE(actions.size(), 2 + int(order.size()));
    QCOMPARE(actions[0]->objectName(), QString("mnuFontDialog"));
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2], f.main->menuItem("mnuFontName", 0));
}

// A family that two makers ship shows once by its name alone, and the face
// the font menu writes is that name.
void TestFontList::makersAreNeverWritten()
{
    DocumentFixture f;
    FontList::setSource([] { return QStringList{"Nimbus Sans [urw]", "Arial", "Nimbus Sans [UKWN]"}; });
    f.main->FillFontList();
    FontList::setSource({});
    QComboBox *box = f.main->findChild<QComboBox *>("Font1");
    QVERIFY(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // Three source entries become two rows: both Nimbus names are equal once the bracketed part is
    // gone, unlike the plain "Arial" given twice above, which keeps both rows.
    QCOMPARE(shown, (QStringList{"Arial", "Nimbus Sans"}));
    QCOMPARE(f.main->menuItem("mnuFontName", 1)->text(), QString("Nimbus Sans"));
    QVERIFY(!f.main->menuItem("mnuFontName", 2));

    // The document must exist before the item is triggered, as the font tag is written into its
    // text.
    frmDocument *doc = f.newDocument();
    f.main->menuItem("mnuFontName", 1)->trigger();
    QVERIFY2(doc->rtfText->Text().contains("face=\"Nimbus Sans\""), qPrintable(doc->rtfText->Text()));
}

void TestFontList::designedPicturesComeFirst()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    main.BuildSkinToolbar();
    // Pictures 1 to 7, each made by the build, then the skin's.
    const QStringList expected = DesignedPictures::keys() + QStringList{"Server", "Local"};
    // Comparing whole lists checks order and count too, so an extra, missing or moved key fails.
    QCOMPARE(main.ImageList1->keys(), expected);
    // A key can be listed without a usable picture, so each image is checked as well.
    for (const QString &key : DesignedPictures::keys())
        QVERIFY2(!main.ImageList1->image(key).isNull(), qPrintable(key));
}

TARNEL_TEST_MAIN(TestFontList)
#include "tst_fontlist.moc"
