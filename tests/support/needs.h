// The one way a test skips for what this machine lacks: by the Debian package that would bring it.
#pragma once

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Needs {

// What a test program returns when a test function of it skipped for a
// missing package and none failed: CTest counts the program skipped, not
// passed. The number is chosen once, in tests/CMakeLists.txt, which gives it to
// CTest as every test's SKIP_RETURN_CODE and to this header. It must be one no
// other end of a test program can give: a failure, a crash or a sanitizer's
// report keeps its own code, and none of those may read as a skip.
#ifndef TARNEL_SKIP_EXIT_CODE
#error "TARNEL_SKIP_EXIT_CODE comes from tests/CMakeLists.txt (tarnel_testsupport)"
#endif
inline constexpr int kSkippedForPackage = TARNEL_SKIP_EXIT_CODE;

// Qt Test returns the number of rows that failed, at most this many; so does
// exitCode below.
inline constexpr int kMostFailuresTold = 127;
// A shell that runs a test program (the end-to-end tests run through
// tests/e2e/own-display.sh) returns 128 + N for a program that signal N ended,
// and Linux's signals go up to 64.
inline constexpr int kMostSignalledShellCode = 128 + 64;
static_assert(kSkippedForPackage > kMostFailuresTold && kSkippedForPackage > kMostSignalledShellCode
                  && kSkippedForPackage <= 255,
              "the skip code must be an exit status above every count of failed rows and every code of a shell whose program a signal ended");

struct SkipState
{
    bool skipped = false;  // a test function skipped for a package
    bool reported = false; // main returned through exitCode
};

inline SkipState &skipState()
{
    static SkipState state;
    return state;
}

// A program whose main does not hand its result to exitCode would pass for
// one that ran every test: it fails instead, and says why.
inline void failUnreported()
{
    if (skipState().skipped && !skipState().reported) {
        std::fflush(stdout);
        std::fputs("FAIL!  : a test skipped for a missing package, but the test program's main does not return "
                   "through Needs::exitCode (use TARNEL_TEST_MAIN, TARNEL_QTEST_MAIN or TARNEL_GUILESS_TEST_MAIN)\n",
                   stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
}

// Called by SKIP_WITHOUT_PACKAGE as it skips.
inline void markPackageSkip()
{
    if (!skipState().skipped)
        std::atexit(failUnreported);
    skipState().skipped = true;
}

// What a test program's main returns, given Qt Test's result (the number of
// rows that failed): that number, held below the skip code, however many
// failed.
inline int exitCode(int failures)
{
    skipState().reported = true;
    if (failures > 0)
        return failures < kMostFailuresTold ? failures : kMostFailuresTold;
    if (failures < 0)
        return 1;
    return skipState().skipped ? kSkippedForPackage : 0;
}

} // namespace Needs

// Skips the running test function unless present holds, naming the package in
// one fixed form, "needs package <name>", and nothing after it. The program
// then ends with Needs::kSkippedForPackage when nothing failed, so CTest
// counts it skipped rather than passed, and scripts/check-skips.sh fails the
// run when the package is one scripts/install-deps.sh installs. Skips for
// other reasons (the tester's rights, the file system) say why in their own
// words and leave the program's result alone.
#define SKIP_WITHOUT_PACKAGE(present, package)                                                                  \
    do {                                                                                                        \
        if (!(present)) {                                                                                       \
            Needs::markPackageSkip();                                                                           \
            QSKIP("needs package " package);                                                                    \
        }                                                                                                       \
    } while (false)

// QTEST_MAIN and QTEST_GUILESS_MAIN for a test program that skips for a
// package: main returns through Needs::exitCode (TARNEL_TEST_MAIN does too).
#define TARNEL_MAIN_THROUGH_NEEDS(TestObject, ...)                                                             \
    int main(int argc, char *argv[])                                                                           \
    {                                                                                                          \
        QTest::Internal::callInitMain<TestObject>();                                                           \
        __VA_ARGS__                                                                                            \
        TestObject tc;                                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                                             \
        return Needs::exitCode(QTest::qExec(&tc, argc, argv));                                                 \
    }
#define TARNEL_QTEST_MAIN(TestObject) TARNEL_MAIN_THROUGH_NEEDS(TestObject, QTEST_MAIN_SETUP())
#define TARNEL_GUILESS_TEST_MAIN(TestObject) TARNEL_MAIN_THROUGH_NEEDS(TestObject, QTEST_QAPP_SETUP(QCoreApplication))

namespace Needs {

// A program on PATH, found the way the program itself finds its tools.
inline bool program(const char *name)
{
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// Python's documentation as python3-doc installs it: the real pages many tests
// read, copy and open.
inline const QString kPythonDocs = QStringLiteral("/usr/share/doc/python3-doc/html");

inline bool pythonDocs()
{
    return QFileInfo::exists(kPythonDocs + QStringLiteral("/index.html"));
}

} // namespace Needs
