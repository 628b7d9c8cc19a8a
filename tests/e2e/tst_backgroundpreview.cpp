// End to end on a real X server: Insert > Background shows each picture picked, of the gallery and of a folder of the person's own, in its preview pane, through the program's page scheme; opened again in the same session it shows them again.
#include "dialogs/page/backgroundpreview.h"
#include "dialogs/page/frmbackground.h"
#include "document/frmdocument.h"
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

TARNEL_TEST_MAIN(TestBackgroundPreview)
#include "tst_backgroundpreview.moc"
