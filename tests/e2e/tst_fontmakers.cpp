// End to end on a real X server: a font family that two makers ship (fontconfig set up so) is listed once, by its family alone, in the format bar and the font dialog, and Ctrl+D, Insert > Font and the design view's format bar write that family alone as the face.
#include "dialogs/elements/frmfont.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestFontMakers : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void familyOfTwoMakersIsWrittenAlone();
    void optionsListTheFamilyOnceAndWriteItAlone();
};

namespace {

const QString kFamily = QStringLiteral("Zq Sans");
// The font copied for both makers.
const QString kCopied = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// What a face the program wrote must never hold: a maker in brackets.
bool namesAMaker(const QString &text)
{
    return text.contains(kFamily + QStringLiteral(" ["));
}

} // namespace

void TestFontMakers::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestFontMakers::familyOfTwoMakersIsWrittenAlone()
{
    SKIP_WITHOUT_PACKAGE(QFile::exists(kCopied), "fonts-dejavu-core");
    // Qt itself tells the two makers apart, as it does on a desktop where they
    // ship one family.
    const QStringList qtNames = QFontDatabase::families();
    QVERIFY(qtNames.contains(kFamily + QStringLiteral(" [aaa]")));
    QVERIFY(qtNames.contains(kFamily + QStringLiteral(" [bbb]")));

    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("site/page.html", "<html><body><p>hello</p>\n</body></html>\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(!doc->rtfText->Loading());

    // The format bar's list: the family once, no maker.
    QStringList listed;
    for (int i = 0; i < main.Font1->count(); ++i)
        listed << main.Font1->itemText(i);
    QCOMPARE(listed.count(kFamily), 1);
    QVERIFY(!namesAMaker(listed.join('\n')));

    // Ctrl+D in the editor, the family picked from the dialog's list and added.
    const QString text = doc->rtfText->Text();
    const qsizetype at = text.indexOf("</p>");
    doc->rtfText->setSelStart(at);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    rich->setFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    QStringList offered;
    whenModalOpens<frmFont>([&offered](frmFont *dlg) {
        for (int i = 0; i < dlg->FontList->count(); ++i)
            offered << dlg->FontList->itemText(i);
        dlg->FontList->setFocus();
        dlg->FontList->setCurrentIndex(dlg->FontList->findText(kFamily));
        QTest::qWait(150);
        QTest::mouseClick(dlg->Command4, Qt::LeftButton);
        QTest::qWait(150);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QTest::keyClick(rich, Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(doc->rtfText->Text() != text);
    QCOMPARE(offered.count(kFamily), 1);
    QVERIFY(!namesAMaker(offered.join('\n')));
    const QString fromDialog = QStringLiteral("<font face=\"%1\" ></font>").arg(kFamily);
    QCOMPARE(doc->rtfText->Text(), text.left(at) + fromDialog + text.mid(at));

    // Insert > Font > the family.
    QAction *item = nullptr;
    for (int i = 0; QAction *a = main.menuItem("mnuFontName", i); ++i)
        if (a->text() == kFamily)
            item = a;
    QVERIFY(item);
    const QString before = doc->rtfText->Text();
    const qsizetype caret = doc->rtfText->SelStart();
    item->trigger();
    QTRY_VERIFY(doc->rtfText->Text() != before);
    // The tag's case follows the tag-case setting.
    QVERIFY2(doc->rtfText->Text().mid(caret).startsWith(QStringLiteral("<font face=\"%1\"></font>").arg(kFamily),
                                                         Qt::CaseInsensitive),
             qPrintable(doc->rtfText->Text().mid(caret, 60)));

    // The design view's format bar: the paragraph's text takes the family.
    QWebEngineView *view = DesignViewWithKeys(main, doc);
    QVERIFY(view);
    QTRY_VERIFY(main.Picture2->isVisible());
    doc->Design->ExecCommand(DesignView::SelectAll);
    QTest::qWait(300);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    // The list dropped down and the family clicked, as a person picks it.
    main.Font1->showPopup();
    QAbstractItemView *list = main.Font1->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex family = main.Font1->model()->index(main.Font1->findText(kFamily), 0);
    list->scrollTo(family);
    QTest::qWait(200);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(family).center());
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains(kFamily), kEventWait);
    QVERIFY2(!namesAMaker(doc->Design->DocumentHTML()), qPrintable(doc->Design->DocumentHTML()));
    fMainForm = nullptr;
}

// Tools > Options > Editor > Font: the family once, by its name alone; the
// one picked is the one stored and given to the editor.
void TestFontMakers::optionsListTheFamilyOnceAndWriteItAlone()
{
    SKIP_WITHOUT_PACKAGE(QFile::exists(kCopied), "fonts-dejavu-core");
    const QStringList qtNames = QFontDatabase::families();
    QVERIFY(qtNames.contains(kFamily + QStringLiteral(" [aaa]")));
    QVERIFY(qtNames.contains(kFamily + QStringLiteral(" [bbb]")));

    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString path = env.writeFile("site/page.html", "<html><body><p>hello</p>\n</body></html>\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(!doc->rtfText->Loading());

    QStringList listed;
    bool confirmed = false;
    whenModalOpens<frmOptions>([&](frmOptions *dlg) {
        clickNode(dlg, "Font");
        for (int i = 0; i < dlg->List1->count(); ++i)
            listed << dlg->List1->item(i)->text();
        QListWidgetItem *family = dlg->List1->findItems(kFamily, Qt::MatchExactly).value(0);
        QVERIFY(family);
        dlg->List1->scrollToItem(family);
        QTest::qWait(150);
        QTest::mouseClick(dlg->List1->viewport(), Qt::LeftButton, {}, dlg->List1->visualItemRect(family).center());
        QTest::qWait(150);
        QCOMPARE(dlg->Label14->font().family(), kFamily);
        QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        confirmed = true;
    }, true);
    main.menuItem("mnuToolsOptions")->trigger();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(confirmed);
    QCOMPARE(listed.count(kFamily), 1);
    QVERIFY2(!namesAMaker(listed.join('\n')), qPrintable(listed.filter(kFamily).join(", ")));
    // Every family once.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    QCOMPARE(GetSetting("Editor", "FontName"), kFamily);
    QCOMPARE(doc->rtfText->Font().family(), kFamily);
    fMainForm = nullptr;
}

// Two copies of one font, each scanned as the family Zq Sans of its own
// maker, beside the fonts the machine has; set up before the application
// reads its fonts.
int main(int argc, char *argv[])
{
    QTemporaryDir fonts;
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                                    "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                    "  <cachedir>%1/cache</cachedir>\n")
                         .arg(fonts.path());
    for (const char *maker : {"aaa", "bbb"}) {
        const QString dir = fonts.path() + QLatin1Char('/') + QLatin1String(maker);
        QDir().mkpath(dir);
        QFile::copy(kCopied, dir + QStringLiteral("/DejaVuSans.ttf"));
        config += QStringLiteral("  <dir>%1</dir>\n"
                                 "  <match target=\"scan\">\n"
                                 "    <test name=\"file\" compare=\"contains\"><string>%1/</string></test>\n"
                                 "    <edit name=\"family\" mode=\"assign\" binding=\"same\"><string>Zq Sans</string></edit>\n"
                                 "    <edit name=\"foundry\" mode=\"assign\" binding=\"same\"><string>%2</string></edit>\n"
                                 "  </match>\n")
                      .arg(dir, QLatin1String(maker));
    }
    config += QStringLiteral("</fontconfig>\n");
    const QString configPath = fonts.path() + QStringLiteral("/fonts.conf");
    QFile file(configPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(config.toUtf8());
    file.close();
    qputenv("FONTCONFIG_FILE", configPath.toLocal8Bit());

    TestEnv::prepareApplication();
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFontMakers tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return Needs::exitCode(QTest::qExec(&tc, argc, argv));
}

#include "tst_fontmakers.moc"
