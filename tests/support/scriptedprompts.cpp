/*
 * Answers the program's prompts from a queue that the test fills beforehand. While the object
 * lives it is the installed prompt service. The expect methods append answers, and each prompt the
 * program shows goes through take(), which records it, checks it against the head of the queue and
 * hands back the stored value. An invalid QVariant means cancelled and becomes std::nullopt on the
 * way out. A prompt that does not match fails the test but still gets an answer, so the program
 * under test can carry on.
 */
#include "support/scriptedprompts.h"

#include <QTest>

namespace {
const char *kindName(ScriptedPrompts::Kind k)
{
    switch (k) {
    case ScriptedPrompts::Kind::Message: return "message";
    case ScriptedPrompts::Kind::Input: return "input box";
    case ScriptedPrompts::Kind::OpenFile: return "open dialog";
    case ScriptedPrompts::Kind::OpenFiles: return "open dialog (many)";
    case ScriptedPrompts::Kind::SaveFile: return "save dialog";
    case ScriptedPrompts::Kind::Folder: return "folder dialog";
    case ScriptedPrompts::Kind::Color: return "colour dialog";
    }
    // Reached just for a value outside the enum; with no default label the compiler can warn about
    // a kind added later.
    return "?";
}
} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Taken out before the object goes, so that no later prompt is sent to a destroyed one.
    Prompts::install(nullptr);
}

void ScriptedPrompts::clear()
{
    // Drops unused answers as well as the record; lastFileRequest and lastMessageDefault keep
    // their values.
    m_script.clear();
    m_asked.clear();
}

QStringList ScriptedPrompts::messages() const
{
    QStringList out;
    for (const Asked &a : m_asked)
        if (a.kind == Kind::Message)
            out << a.text;
    return out;
}

ScriptedPrompts &ScriptedPrompts::expectMessage(MsgResult answer, const QString &containing)
{
    // Stored as an int, which message() casts back to MsgResult.
    m_script.append({Kind::Message, QVariant::fromValue(int(answer)), containing});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectInput(std::optional<QString> answer)
{
    // A given empty string still makes a valid QVariant, so an empty answer and a cancelled box
    // stay apart.
    m_script.append({Kind::Input, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectOpenFile(std::optional<QString> answer)
{
    m_script.append({Kind::OpenFile, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectOpenFiles(std::optional<QStringList> answer)
{
    m_script.append({Kind::OpenFiles, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectSaveFile(std::optional<QString> answer)
{
    m_script.append({Kind::SaveFile, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectFolder(std::optional<QString> answer)
{
    m_script.append({Kind::Folder, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectColor(std::optional<QColor> answer)
{
    m_script.append({Kind::Color, answer ? QVariant(*answer) : QVariant(), {}});
    return *this;
}

QVariant ScriptedPrompts::take(Kind kind, const QString &text, const QString &title)
{
    // Recorded before the check, so asked() lists unexpected prompts too.
    m_asked.append({kind, text, title});
    // On a mismatch the queue stays as it was: with an input answer at the head, a message box
    // fails the test and the input answer still waits for the next prompt.
    if (m_script.isEmpty() || m_script.first().kind != kind) {
        const QByteArray msg = QByteArray("Unexpected ") + kindName(kind) + ": " + text.toUtf8()
            + (m_script.isEmpty() ? QByteArray(" (nothing expected)")
                                  : QByteArray(" (expected a ") + kindName(m_script.first().kind) + ")");
        // qFail marks the test as failed but does not leave the function, hence the return of a
        // cancelled answer.
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return {};
    }
    const Answer a = m_script.takeFirst();
    // The comparison is case-sensitive. The answer is used up and returned even when the text does
    // not fit.
    if (!a.containing.isEmpty() && !text.contains(a.containing)) {
        const QByteArray msg = "Message \"" + text.toUtf8() + "\" lacks \"" + a.containing.toUtf8() + "\"";
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
    }
    return a.value;
}

MsgResult ScriptedPrompts::message(const QString &text, MsgButtons buttons, MsgIcon, const QString &title,
                                   MsgDefault defaultButton)
{
    lastMessageDefault = defaultButton;
    const QVariant v = take(Kind::Message, text, title);
    // Happens on an unexpected message alone, as expectMessage stores a valid number. A box with
    // just an OK button cannot be cancelled, so it gets Ok.
    if (!v.isValid())
        return buttons == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Cancel;
    return MsgResult(v.toInt());
}

std::optional<QString> ScriptedPrompts::input(const QString &prompt, const QString &title, const QString &)
{
    const QVariant v = take(Kind::Input, prompt, title);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogRequest &req)
{
    lastFileRequest = req;
    // The dialog has no text of its own, so its title is recorded as both text and title.
    const QVariant v = take(Kind::OpenFile, req.title, req.title);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> ScriptedPrompts::openFiles(const FileDialogRequest &req)
{
    lastFileRequest = req;
    const QVariant v = take(Kind::OpenFiles, req.title, req.title);
    if (!v.isValid())
        return std::nullopt;
    return v.toStringList();
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogRequest &req)
{
    lastFileRequest = req;
    const QVariant v = take(Kind::SaveFile, req.title, req.title);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> ScriptedPrompts::folder(const QString &title, const QString &)
{
    const QVariant v = take(Kind::Folder, title, title);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QColor> ScriptedPrompts::color(const QColor &, const QString &title)
{
    const QVariant v = take(Kind::Color, title, title);
    if (!v.isValid())
        return std::nullopt;
    return v.value<QColor>();
}
