// The one way a test skips for what this machine lacks: by the Debian package that would bring it.
#pragma once

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

// Skips the running test function unless present holds, naming the package in
// one fixed form, "needs package <name>", and nothing after it. CTest counts a
// test that printed it, and failed nothing, as skipped rather than passed
// (tests/CMakeLists.txt), and scripts/check-skips.sh fails the run when the
// package is one scripts/install-deps.sh installs. Skips for other reasons
// (the tester's rights, the file system) say why in their own words.
#define SKIP_WITHOUT_PACKAGE(present, package)                                                                  \
    do {                                                                                                        \
        if (!(present))                                                                                         \
            QSKIP("needs package " package);                                                                    \
    } while (false)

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
