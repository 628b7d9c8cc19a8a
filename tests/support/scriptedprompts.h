// Prompt service for tests: answers from a script, fails the test on any prompt it was not told to expect.
#pragma once

#include "platform/prompts.h"

#include <QList>
#include <QVariant>
#include <functional>

class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder, Color };

    struct Asked
    {
        Kind kind;
        QString text;   // message text, input prompt or dialog title
        QString title;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Each expect* queues one answer; prompts are answered in order. A
    // std::nullopt / Cancel answer stands for the person cancelling.
    ScriptedPrompts &expectMessage(MsgResult answer, const QString &containing = QString());
    ScriptedPrompts &expectInput(std::optional<QString> answer);
    ScriptedPrompts &expectOpenFile(std::optional<QString> answer);
    ScriptedPrompts &expectOpenFiles(std::optional<QStringList> answer);
    ScriptedPrompts &expectSaveFile(std::optional<QString> answer);
    ScriptedPrompts &expectFolder(std::optional<QString> answer);
    ScriptedPrompts &expectColor(std::optional<QColor> answer);

    // Every prompt shown so far, in order.
    const QList<Asked> &asked() const { return m_asked; }
    QStringList messages() const;
    // True when every queued answer was used.
    bool allAnswered() const { return m_script.isEmpty(); }
    int pending() const { return int(m_script.size()); }
    void clear();

    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      MsgDefault defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    std::optional<QString> openFile(const FileDialogRequest &req) override;
    std::optional<QStringList> openFiles(const FileDialogRequest &req) override;
    std::optional<QString> saveFile(const FileDialogRequest &req) override;
    std::optional<QString> folder(const QString &title, const QString &start) override;
    std::optional<QColor> color(const QColor &initial, const QString &title) override;

    // The last file dialog request seen (title, filter, initial name).
    FileDialogRequest lastFileRequest;
    // The default button of the last message box.
    MsgDefault lastMessageDefault = MsgDefault::First;

private:
    struct Answer
    {
        Kind kind;
        QVariant value;     // empty QVariant: cancelled
        QString containing; // for messages: text that must appear
    };
    QVariant take(Kind kind, const QString &text, const QString &title);

    QList<Answer> m_script;
    QList<Asked> m_asked;
};
