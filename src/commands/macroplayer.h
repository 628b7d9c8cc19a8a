// Macro player: plays a macro into a document, its text at the caret and its commands carried out.
#pragma once

#include "commands/macroscript.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class frmDocument;

// How a playback ended.
struct MacroOutcome
{
    // The fault that stopped it; what played before stays.
    std::optional<MacroFault> fault;
    // [End] asked for the program to close.
    bool endProgram = false;
    // The playing document was closed during a [Wait].
    bool documentClosed = false;
    // Another macro was playing: this one did not start.
    bool ignored = false;
};

// Text pieces and the editor's own commands (cut, copy, paste, move cursor,
// search for, selection length, replace all) go to the playing document's
// source editor in every view, through its selection, so every change marks
// the document modified and the macro is one undo step. Main-window commands
// and [Insert Tag] act on the active document. After [New HTML] the new
// document is the playing document.
//
// Playback runs its steps without letting events run in between; only [Wait]
// and the modal windows a command opens do, and a macro started meanwhile is
// ignored. Closing the playing document during a [Wait] ends the playback.
class MacroPlayer
{
public:
    // Plays a macro file into doc: its text less one final line break.
    static MacroOutcome playFile(frmDocument *doc, const QString &path);
    // Plays a macro text into doc.
    static MacroOutcome play(frmDocument *doc, const QString &macroText);

    // True while a macro plays.
    static bool isPlaying();

    // The sound of [Beep]; tests put in one that counts. An empty function
    // restores the system's beep.
    using Beeper = std::function<void()>;
    static void setBeeper(Beeper beeper);

private:
    explicit MacroPlayer(frmDocument *doc);
    MacroOutcome run(const MacroScriptRead &script);
    // false: the step ended the playback (fault or end in m_outcome).
    bool carryOut(const MacroStep &step);
    void insertText(const QString &text);
    void insertTag(const QString &text);
    void replaceAll(const QString &find, const QString &with);
    void sendKeys(const QList<KeyStroke> &keys);
    // false when the playing document was closed meanwhile.
    bool wait(int milliseconds);
    bool documentOpen() const;

    QPointer<frmDocument> m_doc;
    // The document whose design view is brought up to date afterwards.
    QPointer<frmDocument> m_designDoc;
    MacroOutcome m_outcome;
};
