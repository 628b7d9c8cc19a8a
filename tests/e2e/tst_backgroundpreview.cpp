// End to end on a real X server: Insert > Background shows each picture picked, of the gallery and of a folder of the person's own, in its preview pane, through the program's page scheme; opened again in the same session it shows them again.
#include "dialogs/page/backgroundpreview.h"
#include "dialogs/page/frmbackground.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>

namespace {

constexpr int kWait = 30000;

void writePicture(const QString &path, const char *format, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, format));
}

// Whether the preview pane shows colour in the middle of its page, as the
// person sees it.
bool Shows(WebBackgroundPreview *pane, const QColor &colour)
{
    const QImage shot = pane->view()->grab().toImage();
    if (shot.isNull())
        return false;
    const QColor seen = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    return qAbs(seen.red() - colour.red()) < 8 && qAbs(seen.green() - colour.green()) < 8
        && qAbs(seen.blue() - colour.blue()) < 8;
}

} // namespace

class TestBackgroundPreview : public QObject
{
    Q_OBJECT
private slots:
    void showsEachPicturePicked();
    void untitledPageKeepsItsPictureWhenSavedElsewhere();
};

void TestBackgroundPreview::showsEachPicturePicked()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QColor red(200, 30, 30), green(30, 160, 60), blue(40, 60, 210);
    writePicture(frmBackground::GalleryFolder() + "/Aaa.bmp", "BMP", red);
    writePicture(frmBackground::GalleryFolder() + "/Bbb.gif", "PNG", green); // named as the dialog lists it
    const QString own = env.scratch() + "/my pictures #1";
    writePicture(own + "/Sky.jpg", "PNG", blue);

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "index.html", "site/index.html", page));

    for (int round = 0; round < 2; ++round) {
        prompts.expectFolder(own);
        bool seen = false;
        whenModalOpens<frmBackground>(
            [&](frmBackground *dlg) {
                // A check that fails still closes the dialog.
                const auto closing = qScopeGuard([dlg] { QTest::mouseClick(dlg->Command4, Qt::LeftButton); });
                auto *pane = qobject_cast<WebBackgroundPreview *>(dlg->WebBrowser1);
                QVERIFY(pane);
                QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), kWait);
                const QList<QListWidgetItem *> second = dlg->List1->findItems("Bbb.gif", Qt::MatchExactly);
                QCOMPARE(second.size(), 1);
                const int index = dlg->List1->row(second.first());
                QVERIFY(index > 0 && index < dlg->Image1.size());
                // The first gallery picture as the dialog opens ...
                QTRY_VERIFY_WITH_TIMEOUT(Shows(pane, red), kWait);
                // ... the one the person clicks ...
                QTest::mouseClick(dlg->Image1.at(index), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(Shows(pane, green), kWait);
                // ... and a picture of a folder of their own.
                QTabBar *tabs = dlg->SSTab2->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                QTRY_COMPARE(dlg->SSTab2->currentIndex(), 1);
                QTest::mouseClick(dlg->FButton2, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling() && dlg->Image2.size() == 1, kWait);
                QTRY_VERIFY_WITH_TIMEOUT(Shows(pane, blue), kWait);
                seen = true;
            },
            true);
        QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuBackground"));
        QTRY_VERIFY_WITH_TIMEOUT(seen, 2 * kWait);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(prompts.allAnswered());
    }
    fMainForm = nullptr;
}

// A new page (untitled, in the split view) gets a background from the
// gallery, copied to a folder of the person's: the page names the picture by
// its full address, so saved into another folder it still shows it.
void TestBackgroundPreview::untitledPageKeepsItsPictureWhenSavedElsewhere()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    SaveSetting("Settings", "Startup", "3");
    const QColor red(200, 30, 30);
    writePicture(frmBackground::GalleryFolder() + "/Star.bmp", "BMP", red);
    const QString picture = env.scratch() + "/pages/Star.bmp";
    const QString saved = env.scratch() + "/elsewhere/deeper/page.html";
    QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()) && QDir().mkpath(QFileInfo(saved).absolutePath()));

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QVERIFY(doc->isUntitled());
    QCOMPARE(doc->Status->text(), QString("Split"));

    prompts.expectSaveFile(picture).expectMessage(MsgResult::Ok, "will insert the absolute path");
    bool applied = false;
    whenModalOpens<frmBackground>(
        [&](frmBackground *dlg) {
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling() && dlg->Image1.size() == 1, kWait);
            QTest::mouseClick(dlg->Command5, Qt::LeftButton);
            applied = true;
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuBackground"));
    QTRY_VERIFY_WITH_TIMEOUT(applied, 2 * kWait);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(picture), TestEnv::readFile(frmBackground::GalleryFolder() + "/Star.bmp"));
    const QString attribute = "background=\"file://" + picture + "\"";
    QVERIFY2(doc->rtfText->Text().contains(attribute), qPrintable(doc->rtfText->Text()));

    // The person types a word and saves the page in a folder of its own.
    const qsizetype body = doc->rtfText->Text().indexOf("<body");
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf('>', body) + 1);
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kWait);
    TypeSlowly(QApplication::focusWidget(), "Hi");
    prompts.expectSaveFile(saved);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isModified(), kWait);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(doc->Caption(), saved);
    QVERIFY(QString::fromUtf8(TestEnv::readFile(saved)).contains(attribute));

    // What the person sees: the preview's page tiled with the picture.
    auto showsRed = [doc, red] {
        QWebEngineView *view = doc->WebBrowser1->view();
        if (!view)
            return false;
        const QImage shot = view->grab().toImage();
        if (shot.isNull())
            return false;
        const QColor seen = shot.pixelColor(shot.width() - 20, shot.height() - 20);
        return qAbs(seen.red() - red.red()) < 8 && qAbs(seen.green() - red.green()) < 8
            && qAbs(seen.blue() - red.blue()) < 8;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsRed(), 2 * kWait);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestBackgroundPreview)
#include "tst_backgroundpreview.moc"
