// Test fixture: a temporary program folder and settings folder, so no test touches the user's own.
#pragma once

#include "support/needs.h"

#include <QString>
#include <QTemporaryDir>

class TestEnv
{
public:
    // seedData: copy the shipped data into the temporary program folder.
    explicit TestEnv(bool seedData = false);
    ~TestEnv();

    QString programFolder() const;
    QString settingsFolder() const;
    // A scratch folder for the test's own files.
    QString scratch() const;
    // Writes a file (UTF-8) and returns its full path.
    QString writeFile(const QString &relative, const QByteArray &content) const;
    // Every byte of a file (empty when it cannot be read).
    static QByteArray readFile(const QString &path);
    // The program itself, built beside the tests; empty when it is not there.
    static QString builtProgram();
    // The tests' committed fixture files (tests/fixtures).
    static QString fixtures();
    // The data the build ships beside the program (share/tarnel).
    static QString shippedData();

    // Call once at the start of a test program, before QApplication exists.
    static void prepareApplication();
    // And once QApplication exists.
    static void applicationMade();

private:
    QTemporaryDir m_dir;
};

// QTEST_MAIN for tests that use widgets and the web engine; a skip for a
// missing package ends the program as skipped (support/needs.h).
#define TARNEL_TEST_MAIN(TestObject)                    \
    int main(int argc, char *argv[])                    \
    {                                                   \
        TestEnv::prepareApplication();                  \
        QApplication app(argc, argv);                   \
        TestEnv::applicationMade();                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);        \
        TestObject tc;                                  \
        QTEST_SET_MAIN_SOURCE_PATH                      \
        return Needs::exitCode(QTest::qExec(&tc, argc, argv)); \
    }
