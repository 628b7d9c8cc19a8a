// Start-up timing switch: with TARNEL_FIRST_SCREEN set, the program answers its start-up messages itself and reports on standard output when the editor first shows text and when a loading file is wholly in.
#pragma once

#include "platform/prompts.h"

#include <QObject>

class QPlainTextEdit;

// Answers every question with OK and every file, folder or colour dialog
// with Cancel, so nothing waits for a person.
class AnsweringPrompts : public Prompts
{
public:
    MsgResult message(const QString &, MsgButtons, MsgIcon, const QString &, MsgDefault) override;
    std::optional<QString> input(const QString &, const QString &, const QString &) override;
    std::optional<QString> openFile(const FileDialogRequest &) override;
    std::optional<QStringList> openFiles(const FileDialogRequest &) override;
    std::optional<QString> saveFile(const FileDialogRequest &) override;
    std::optional<QString> folder(const QString &, const QString &) override;
    std::optional<QColor> color(const QColor &, const QString &) override;
};

// Prints "first screen" once an editor has painted text, then "whole text"
// when no file is still going in (with the peak memory in kilobytes), and
// ends the program. Modal windows shown meanwhile (the tip of the day) are
// closed as they open.
class FirstScreenProbe : public QObject
{
public:
    // Installs the probe when the environment asks for it.
    static void installIfAsked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportWhenWhole(QPlainTextEdit *rich);
    bool m_painted = false;
    AnsweringPrompts m_prompts;
};
