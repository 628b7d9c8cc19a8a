// Shared pieces of the fuzz harnesses: the Qt application they need and a way to fail loudly.
#pragma once

#include "platform/prompts.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Stops the run with a message: libFuzzer keeps the input that did it.
#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

// Answers every prompt at once, as a person pressing the first button would,
// so no harness ever waits on a dialog.
class SilentPrompts : public Prompts
{
public:
    MsgResult message(const QString &, MsgButtons buttons, MsgIcon, const QString &, MsgDefault) override
    {
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::No
                                                                                 : MsgResult::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> openFile(const FileDialogRequest &) override { return {}; }
    std::optional<QStringList> openFiles(const FileDialogRequest &) override { return {}; }
    std::optional<QString> saveFile(const FileDialogRequest &) override { return {}; }
    std::optional<QString> folder(const QString &, const QString &) override { return {}; }
    std::optional<QColor> color(const QColor &, const QString &) override { return {}; }
};

// A headless application for harnesses that need widgets, fonts or text
// documents; made once, on the first input.
inline void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    static SilentPrompts prompts;
    Prompts::install(&prompts);
}

inline QString FuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
