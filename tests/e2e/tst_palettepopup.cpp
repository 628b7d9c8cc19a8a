// End to end on a real X server: the main toolbar's colour button drops the
// palette down, the mouse clicks a cell, and its colour lands at the caret.
#include "colour/frmcolorpicker.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class TestPalettePopup : public QObject
{
    Q_OBJECT
private slots:
    void clickACell();
};

void TestPalettePopup::clickACell()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<p style=\"color:\">x</p>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    doc->rtfText->setSelStart(16);

    main.Picture1_ButtonClick(25);
    auto *palette = qobject_cast<frmColorPicker *>(main.loadedWindow("frmColorPicker"));
    QVERIFY(palette);
    QTRY_VERIFY(palette->isVisible());
    QLabel *red = palette->findChild<QLabel *>("Picture1_180");
    QTest::mouseMove(red, QPoint(4, 4));
    QTest::mouseClick(red, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTRY_VERIFY(!palette->isVisible());
    QCOMPARE(doc->rtfText->Text(), QString("<p style=\"color:#FF0000\">x</p>\r\n"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPalettePopup)
#include "tst_palettepopup.moc"
