// The prompt service behind real Qt dialogs.
#pragma once

#include "platform/prompts.h"

// Has no data members, so the single static object in Prompts::instance can serve all calls.
class QtPrompts : public Prompts
{
public:
    // The default arguments are declared on Prompts alone; calls that leave any out must go
    // through that type.
    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      MsgDefault defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest &req) override;
    std::optional<QStringList> openFiles(const FileDialogRequest &req) override;
    // A returned name is never empty.
    std::optional<QString> saveFile(const FileDialogRequest &req) override;
    std::optional<QString> folder(const QString &title, const QString &start) override;
    std::optional<QColor> color(const QColor &initial, const QString &title) override;
};
