// A function run after return waits until whatever armed it has gone back
// to the event loop: a dialog that code opens next does not run it, and it
// runs once the code is done, never after its context went.
#include "platform/afterreturn.h"
#include "support/needs.h"

#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

class TestAfterReturn : public QObject
{
    Q_OBJECT
private slots:
    void runsOnceTheArmingCodeReturned_data();
    void runsOnceTheArmingCodeReturned();
};

void TestAfterReturn::runsOnceTheArmingCodeReturned_data()
{
    QTest::addColumn<bool>("contextGoes");  // the context is deleted while the code goes on
    QTest::newRow("context kept") << false;
    QTest::newRow("context gone") << true;
}

void TestAfterReturn::runsOnceTheArmingCodeReturned()
{
    QFETCH(bool, contextGoes);
    auto context = std::make_unique<QObject>();
    int runs = 0;
    bool ranInDialog = true, ranBeforeReturn = true;
    QEventLoop program;
    // A handler of the program's event loop arms it, then opens a dialog
    // (an event loop of its own) and goes on after it.
    QTimer::singleShot(0, &program, [&] {
        AfterReturn::run(context.get(), [&] { ++runs; });
        QEventLoop dialog;
        QTimer::singleShot(100, &dialog, &QEventLoop::quit);
        dialog.exec();
        ranInDialog = runs > 0;
        if (contextGoes)
            context.reset();
        ranBeforeReturn = runs > 0;
    });
    QTimer::singleShot(300, &program, &QEventLoop::quit);
    program.exec();
    QVERIFY(!ranInDialog);
    QVERIFY(!ranBeforeReturn);
    QCOMPARE(runs, contextGoes ? 0 : 1);
}

TARNEL_GUILESS_TEST_MAIN(TestAfterReturn)
#include "tst_afterreturn.moc"
