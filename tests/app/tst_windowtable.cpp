#include "app/frmmain.h"
#include "app/menutable.h"
#include "app/toolbartable.h"
#include "app/windowtable.h"
#include "shell/windowregistry.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTest>

#include <memory>

// Every window the main window names must be one a feature folder registers:
// a misspelt name would otherwise leave a greyed menu item or a dead button.
class TestWindowTable : public QObject
{
    Q_OBJECT
private slots:
    void registered_data();
    void registered();
    void noNameRegisteredTwice();
    void secondRegistrationIsRefused();
    void dispatchItemsAreMenuItems();
    void dispatchedWindowsAreReachable();
};

void TestWindowTable::registered_data()
{
    QTest::addColumn<QString>("window");
    for (const DispatchItem &d : DispatchTable())
        QTest::newRow(qPrintable(QStringLiteral("menu %1").arg(QLatin1String(d.item)))) << QString::fromLatin1(d.window);
    for (const QString &w : ToolbarWindows())
        QTest::newRow(qPrintable(QStringLiteral("toolbar %1").arg(w))) << w;
    for (const QString &w : ToolboxWindows())
        QTest::newRow(qPrintable(QStringLiteral("toolbox %1").arg(w))) << w;
}

void TestWindowTable::registered()
{
    TestEnv env;
    QFETCH(QString, window);
    QVERIFY2(WindowRegistry::instance().contains(window),
             qPrintable(window + " is named by the main window but no folder registers it"));
}

// Two folders registering one name would leave one of the two windows
// unreachable, whichever came first.
void TestWindowTable::noNameRegisteredTwice()
{
    TestEnv env;
    const QStringList twice = WindowRegistry::instance().refused();
    QVERIFY2(twice.isEmpty(), qPrintable("registered twice: " + twice.join(QLatin1String(", "))));
}

void TestWindowTable::secondRegistrationIsRefused()
{
    WindowRegistry registry;
    auto named = [](const char *name) {
        return [name](MainWindow *) {
            auto *w = new QWidget;
            w->setObjectName(QLatin1String(name));
            return w;
        };
    };
    QVERIFY(registry.add("frmOne", named("first")));
    QVERIFY(!registry.add("frmOne", named("second")));
    QVERIFY(registry.add("frmTwo", named("other")));
    QCOMPARE(registry.refused(), QStringList{"frmOne"});
    QCOMPARE(registry.names(), (QStringList{"frmOne", "frmTwo"}));
    std::unique_ptr<QWidget> w(registry.create("frmOne", nullptr));
    QCOMPARE(w->objectName(), QStringLiteral("first"));
    // A stand-in is put in place on purpose, and is no refusal.
    registry.replace("frmOne", named("stand-in"));
    w.reset(registry.create("frmOne", nullptr));
    QCOMPARE(w->objectName(), QStringLiteral("stand-in"));
    QCOMPARE(registry.refused(), QStringList{"frmOne"});
}

void TestWindowTable::dispatchItemsAreMenuItems()
{
    QSet<QString> items;
    for (const MenuEntry &e : MenuTable())
        items.insert(e.name);
    for (const DispatchItem &d : DispatchTable())
        QVERIFY2(items.contains(QLatin1String(d.item)), d.item);
}

void TestWindowTable::dispatchedWindowsAreReachable()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    // Each item of the table gets its window's command, so it is enabled
    // while no document is open (the menu refresh greys only those that need one).
    for (const DispatchItem &d : DispatchTable())
        QVERIFY2(main.hasCommand(QLatin1String(d.item)), d.item);
    // The toolbar buttons that open a window of their own are live.
    for (const QString &toolbar : ToolbarNames())
        for (const ToolbarButtonSpec &b : ToolbarButtons(toolbar))
            if (b.command == ToolCommand::FontDialog || b.command == ToolCommand::TablePicker)
                QVERIFY2(main.ToolbarButton(toolbar, b.index)->isEnabled(),
                         qPrintable(ToolbarButtonName(toolbar, b.index)));
}

TARNEL_TEST_MAIN(TestWindowTable)
#include "tst_windowtable.moc"
