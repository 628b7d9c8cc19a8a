// The clipboard's text kept from its last change: asked once a change, however often it is read.
#include "platform/clipboardtext.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

class TestClipboardText : public QObject
{
    Q_OBJECT
private slots:
    void askedOnceAChange();
};

void TestClipboardText::askedOnceAChange()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("first"));
    QCOMPARE(ClipboardText::text(), QString("first"));
    const int asked = ClipboardText::fetches();
    for (int i = 0; i < 100; ++i) {
        QVERIFY(ClipboardText::holdsText());
        QCOMPARE(ClipboardText::text(), QString("first"));
    }
    QCOMPARE(ClipboardText::fetches(), asked);

    // Each change is asked about once, when it is told.
    clipboard->setText(QStringLiteral("second"));
    QCOMPARE(ClipboardText::fetches(), asked + 1);
    QCOMPARE(ClipboardText::text(), QString("second"));
    QCOMPARE(ClipboardText::fetches(), asked + 1);

    // A picture alone, or nothing: no text.
    auto *picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    clipboard->setMimeData(picture);
    QVERIFY(!ClipboardText::holdsText());
    clipboard->setText(QStringLiteral("third"));
    QVERIFY(ClipboardText::holdsText());
    clipboard->clear();
    QVERIFY(!ClipboardText::holdsText());
    QCOMPARE(ClipboardText::text(), QString());
    QCOMPARE(ClipboardText::fetches(), asked + 4);
}

TARNEL_TEST_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
