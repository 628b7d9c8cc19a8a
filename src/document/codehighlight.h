// The colouring source editor: a plain-text edit that colours HTML, script and Tidy words, keeps its own undo ring and numbers its lines.
#pragma once

#include "document/documentsaver.h"
#include "document/highlightengine.h"
#include "document/softbreaks.h"
#include "document/undoring.h"
#include "platform/textfile.h"

#include <QFont>
#include <QTextCharFormat>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QMimeData;
class QPagedPaintDevice;
class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
class QTimer;

class CodeEditArea;

// Positions: every character position this control takes or returns (SelStart,
// SelLength, Search's start, LineStartPos, LineLength's argument, Text's
// indexes) counts a line break as two characters, carriage return + line
// feed, exactly as in Text(). Positions are 0-based; line numbers are 0-based.
// The control translates to the inner edit's own positions in one place, so
// no caller ever converts.
//
// Long lines: a line longer than SoftBreaks::splitLength() characters is
// shown in rows of about SoftBreaks::rowLength() characters (each row a block
// of the inner document, joined by soft breaks). Rows are how the line is
// laid out on screen only: every member here (positions, lines, the text,
// the file, the undo ring) counts the line as one, and a soft break is no
// character of it.
//
// Changes: every change of the text (typing, paste, cut, drop, Undo, Redo,
// setText, setSelText, LoadFile, the Tab indent) emits Change. Colouring
// alone never does.
//
// Keys: KeyDown/KeyPress/KeyUp carry Windows-style key codes (13 Enter,
// 27 Escape, 32 Space, 8 Backspace, 9 Tab, 46 Delete, 37-40 arrows, 65-90
// letters, 112.. F1..) and a shift mask (1 Shift, 2 Ctrl, 4 Alt). Handlers are
// called directly, in the order connected; a handler that sets KeyCode (or
// KeyAscii) to 0 swallows the key: the control does nothing more with it and
// no KeyPress follows a swallowed KeyDown. A KeyPress handler that changes
// KeyAscii to another character has that character typed instead.
//
// The editor's own shortcuts, after KeyDown has let the host see them: Ctrl+Z
// Undo, Ctrl+Y and Ctrl+Shift+Z Redo. Ctrl+V and Shift+Insert paste the
// clipboard's plain text coloured, Ctrl+X and Shift+Delete cut; both raise
// KeyPress first, with KeyAscii 22 (paste) or 24 (cut), as typed keys do.
//
// Snapshots: every KeyPress that is not a delimiter key (see HighlightCode)
// arms a snapshot 5 ms later; so do Backspace and Delete. A change the host
// makes while it handles KeyDown or KeyPress (an accepted completion, an
// indent, an end tag) is one undo step of its own: the text it started from
// and the text it leaves are both recorded. A snapshot is only taken when the
// text changed since the last one, and Undo and Redo first record a text that
// is not recorded yet, so Redo can bring it back. LoadFile records the loaded
// text. Other hosts that change the text themselves call AddUndo first.
class CodeHighlight : public QWidget
{
    Q_OBJECT

public:
    explicit CodeHighlight(QWidget *parent = nullptr);
    ~CodeHighlight() override;

    // ----- members, in the control's interface order -----

    short Tall() const { return m_tall; }
    void setTall(short v) { m_tall = v; }

    // Word lookup: 0 exact, 1 ignoring case.
    int CompareCase() const;
    void setCompareCase(int v);

    // Found words are written back in the word table's spelling.
    bool GiveCorrectCase() const;
    void setGiveCorrectCase(bool v);

    // First visible line of box (the inner edit when box is null or not a text edit).
    int TopLineIndex(QWidget *box = nullptr) const;

    // Step forward / back in the undo ring. Both emit KeyDone (see below) and Change when the text changes.
    void Redo();
    void Undo();

    // Number of lines of box (the inner edit when box is null or not a text edit).
    int LineCount(QWidget *box = nullptr) const;

    void AddCommentTag(const QString &CommentTagStart, const QString &CommentTagEnd);

    // Background colour of the text: a colour value (red + 256 green + 65536
    // blue, or a system colour with the high bit set).
    quint32 BackColor() const;
    void setBackColor(quint32 newColor);

    // Finds Text from start (ignoring case) and selects it; nothing changes when
    // it is not there. Returns the position found, -1 when not found.
    qsizetype Search(const QString &Text, qsizetype start);

    // The editor's font. QWidget::setFont works as well and goes to the text
    // (the margin takes the family only).
    QFont Font() const;
    void SetFont(const QFont &newFont);

    quint32 ForeColor() const { return m_foreColor; }
    quint32 FunctionColor() const { return m_functionColor; }
    void setForeColor(quint32 newForeColor) { m_foreColor = newForeColor; }
    void setFunctionColor(quint32 newFunctionColor);

    // Colours a block of plain text (line breaks CR LF) without touching the
    // control. result.coloured is false when the block came back as it was.
    HighlightResult HighlightBlock(const QString &sBlock) const;

    // 1: colour the caret's line as the person types; any other value: don't.
    int HighlightCode() const { return m_highlightCode; }
    void setHighlightCode(int v) { m_highlightCode = v; }

    quint32 KeywordColor() const { return m_keywordColor; }
    quint32 DelimiterColor() const { return m_delimiterColor; }
    void setDelimiterColor(quint32 newDelimiterColor);

    // Text of the caret's line without its line break; lngLine is not used
    // (callers first put the caret on the line they want).
    QString Line(qsizetype lngLine = 0) const;
    // Puts the caret at the start of that line (position 1 for a line past the last).
    void setLineIndex(int lngNewLineIndex);
    // Length of the line that holds CharacterIndex, without the line break.
    qsizetype LineLength(qsizetype CharacterIndex) const;
    // Position of the first character of a line, -1 when there is no such line.
    qsizetype LineStartPos(int LineIndex) const;
    // Line of the caret (the start of the selection).
    int LineIndex() const;

    // Reads a whole file as TextFile finds it (UTF-16 after its mark, UTF-8
    // when valid, else Windows-1252); remembers its format and each line's own break so that
    // SaveFile writes the text back byte for byte when it was not edited.
    // Colours it (when not larger than LargeFileLimit); caret at the end.
    // Raises Notice when the reading is worth telling (another encoding used).
    // Returns false, leaving the text as it was, when the file cannot be read.
    //
    // A large file shows at once: its last lines (where the caret ends) go in
    // before LoadFile returns and the lines above them follow piece by piece
    // from the event loop, once the editor has painted. Until the last piece
    // is in (Loading), every member that reads or changes the text, a key and
    // a click first put the rest in, so no caller ever sees part of a file:
    // text, line count, caret, modified state, undo ring and format end
    // exactly as after reading it whole.
    // False, the reason in *error, when the file cannot be read, is no
    // plain file or is beyond the bound (TextFile::readPlain: nothing at the
    // name is waited on); link as there.
    bool LoadFile(const QString &strFilename, QString *error = nullptr, ReadBound bound = ReadBound::Document,
                  LinkAtName link = LinkAtName::Follow);
    // The same for a file's bytes already in memory (a page from the web):
    // format, when given, is how they are encoded (else it is found as for a
    // file), and notice is raised as LoadFile raises its own.
    void LoadBytes(QByteArray bytes, const std::optional<TextFormat> &format = std::nullopt,
                   const QString &notice = QString());
    // True while a file's lines are still going in (see LoadFile).
    bool Loading() const { return bool(m_load); }
    // Puts the lines still to come in at once.
    void FinishLoading();

    quint32 OperatorColor() const { return m_operatorColor; }
    // Colour value of the text colour at the start of the selection.
    quint32 SelColor() const;
    void setKeywordColor(quint32 newKeywordColor);
    void setOperatorColor(quint32 newOperatorColor);

    // Writes the text atomically in the remembered format, each line with its
    // own break (lines added since take the file's most common one). In a
    // markup file, characters Windows-1252 has no place for are written as
    // character references and Notice says so; where a reference would not
    // read back the person is asked whether to save as UTF-8 (No: nothing is
    // written, false). On failure tells the person "Can't save '<path>'" with
    // the reason and returns false; the old file is left as it was. The
    // deciding is the saver's (see DocumentSaver): the document's when it
    // set one, else one of the editor's own that decides the same way. The
    // file written is own (see DocumentSaver::OwnFile), strFilename only
    // its name to the person; without own, strFilename is written as a
    // name the person chose (see ChosenName), thing what they are told it is.
    bool SaveFile(const QString &strFilename, const std::optional<DocumentSaver::OwnFile> &own);
    bool SaveFile(const QString &strFilename, const WrittenThing &thing = WrittenThing::thePage());
    void setSaver(std::shared_ptr<const DocumentSaver> saver) { m_saver = std::move(saver); }

    void setSelLength(qsizetype lngNewSelLength);
    qsizetype SelLength() const;
    qsizetype SelStart() const;
    // Moves the caret; the selection becomes empty.
    void setSelStart(qsizetype lngNewSelStart);

    // Right margin in twips: 0 wraps at the window's edge, 250000 (or any value
    // of 100000 and more) turns wrapping off, other values wrap at that width.
    int Margin() const { return m_margin; }
    void setMargin(int newMargin);

    // Character set of the font as a number; a text that is no number changes nothing.
    void CharCode(const QString &newCodes);
    int charSet() const { return m_charSet; }

    // Adds a word (kind 1 keyword, 2 operator, 3 function) or, for kind 4, a region tag pair.
    void AddWord(const QString &Word, int WordType);

    // Records an undo snapshot of the whole text and the caret; nothing when
    // the text has not changed since the last snapshot.
    void AddUndo();

    // The whole text, line breaks as CR LF.
    QString Text() const;
    QString SelText() const;
    void SetFocus();
    // Replaces the selection with the text, coloured; the caret ends after it.
    void setSelText(const QString &newSelText);
    // Replaces the whole text, coloured; the caret ends at the end.
    void setText(const QString &newText);

    // 0 none, 1 Visual Basic, 2 Java, 3 HTML, 4 Tidy configuration. Setting
    // another value loads its tables and re-colours the whole text; setting the
    // value it has does nothing.
    int Language() const;
    void setLanguage(int v);

    // Prints the selection, or the whole text when nothing is selected.
    void SelPrint(QPagedPaintDevice *printer);

    // ----- stored properties -----
    // Keys "Text", "Language", "BackColor", "KeywordColor", "OperatorColor",
    // "DelimiterColor", "ForeColor", "FunctionColor", "HighlightCode", "Font";
    // a missing key reads as its default. The constructor reads an empty set,
    // so a new control has the defaults (HighlightCode 1, blue keywords ...).
    void ReadProperties(const QVariantMap &bag);
    // Only values that differ from the defaults are written.
    QVariantMap WriteProperties() const;

    // ----- additions for the program around it -----

    // The word-table colour entries, "\red0\green0\blue255;" and the like.
    QString KeywordEntry() const { return m_keywordEntry; }
    QString OperatorEntry() const { return m_operatorEntry; }
    QString FunctionEntry() const { return m_functionEntry; }
    QString DelimiterEntry() const { return m_delimiterEntry; }
    const HighlightEngine &engine() const { return m_engine; }

    // Format SaveFile writes (new editors: UTF-8, LF).
    TextFormat format() const
    {
        settleLoad();
        return m_format;
    }
    void setFormat(const TextFormat &f) { m_format = f; }
    // The text as SaveFile would write it, before encoding: each line with its own break.
    QString FileText() const;
    // The selection with each line break as the file has it and every
    // character as it stands (a no-break space stays one), without the soft
    // breaks of long lines. What Copy and Cut put on the clipboard, whichever
    // road they come by. A file's paragraph separator goes as the editor's
    // stand-in, so a paste brings it back.
    QString ClipboardText() const;

    // Length of the whole text in CR LF positions (Text().size(), without building it).
    qsizetype TextLength() const;
    // Selects a range in one step (both in CR LF positions).
    void setSelection(qsizetype start, qsizetype length);

    // Re-colours the lines first..last (whole text when last < 0).
    void ColourLines(int first, int last);

    bool canUndo() const
    {
        settleLoad();
        return m_undo.canUndo();
    }
    bool canRedo() const
    {
        settleLoad();
        return m_undo.canRedo();
    }
    const UndoRing &undoRing() const
    {
        settleLoad();
        return m_undo;
    }
    UndoRing &undoRing()
    {
        settleLoad();
        return m_undo;
    }

    // While a file loads, the lines still to come above a document position
    // (the line-number margin adds them); 0 otherwise.
    int linesToComeAbove(int documentPosition) const;
    // Files larger than this many bytes go in piece by piece, each piece about
    // this long (tests make it small to load small fixtures in many pieces).
    static void setLoadPieceBytes(qsizetype bytes);
    static qsizetype loadPieceBytes();

    // Translation between CR LF positions and the inner document's positions.
    qsizetype toDocumentPosition(qsizetype crlfPosition) const;
    qsizetype fromDocumentPosition(qsizetype documentPosition) const;
    // The rows of long lines in the inner document (see Long lines above).
    const SoftBreaks &softBreaks() const { return *m_soft; }
    // The line (0-based) a block of the inner document belongs to.
    int lineOfBlock(const QTextBlock &block) const;
    // Puts the rows of long lines as their lengths want them now, where
    // edits left them waiting (tests call it to see the rows at once).
    void ArrangeRows();
    // Every editor of the program writes each page of memory of its whole
    // text once, as it stands (see ownTextPages).
    static void OwnTextPagesOfAll();
    // Whether the editor holds its own copy of the whole text beside the
    // document's: not while a file goes in nor after, until the text is
    // first asked for or about to change (see Text).
    bool holdsWholeText() const { return m_textHeld; }

    // The inner text edit (objectName "rich") and its document.
    QPlainTextEdit *richControl() const;
    QTextDocument *document() const;

    // Windows-style key code of a Qt key (0 when there is none).
    static int KeyCodeFromQtKey(int qtKey);
    // Shift mask (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
    static int ShiftFromModifiers(Qt::KeyboardModifiers m);

signals:
    // ----- events, in the control's interface order -----
    void SelChange();
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    // Button: 1 left, 2 right, 4 middle; X and Y in twips over the text.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    // Effect: 0 none, 1 copy, 2 move.
    void OLECompleteDrag(int &Effect);
    void OLEDragDrop(const QMimeData *Data, int &Effect, int Button, int Shift, float X, float Y);
    // State: 0 enter, 1 leave, 2 over.
    void OLEDragOver(const QMimeData *Data, int &Effect, int Button, int Shift, float X, float Y,
                     int State);
    void OLEGiveFeedback(int &Effect, bool &DefaultCursors);
    void OLESetData(const QMimeData *Data, int DataFormat);
    void OLEStartDrag(const QMimeData *Data, int &AllowedEffects);
    // Raised when the focus leaves the text; Cancel keeps it there.
    void Validate(bool &Cancel);

    // ----- calls on the document window the editor sits in -----
    // After Undo and Redo: the host sets its KeyDone to true.
    void KeyDone();
    // The first visible line changed (the text scrolled): the host closes its
    // completion lists (its RemoveLists).
    void RemoveLists();
    // Something about loading or saving the person should read in the status bar.
    void Notice(const QString &text);
    // The last piece of a file being loaded is in (see LoadFile).
    void LoadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class CodeEditArea;
    struct PendingLoad;
    friend class OwnEditScope;

    // The handlers of the inner edit's events.
    // A key: KeyDown, then the editor's own keys, then the character it types.
    bool handleKeyPress(QKeyEvent *event);
    bool handleMouse(QEvent *event);
    bool handleDrag(QEvent *event);
    void handleSelectionChanged();
    void handleContentsChange(int from, int charsRemoved, int charsAdded);
    // What a change of the document does to the rows waiting to be arranged,
    // to the rows it may need, and to the whole text and its undo record.
    void rowsFollowChange(int from, int removed, int added);
    void noteRowsOfChange(int from, int added);
    void followChange(int from, int added);
    // The text (CR LF) of the document positions from .. to - 1.
    QString crlfText(int from, int to) const;
    // Rows: where a change may have made a line too long or short for its
    // rows, the rows wait to be arranged (from the event loop, or at the end
    // of the control's own edit).
    void noteRows(int from, int to);
    void arrangeRows(int from, int to);
    void arrangeAllRows();
    // The soft breaks just put in at these document positions take their mark.
    void markSoftBreaks(const std::vector<int> &at);
    // Puts a whole new text in, plain: the edit control would give it the
    // format at the caret (a comment's green italic, say), which colouring
    // leaves on text it shows in the plain colour.
    void putPlainText(const QString &text);
    // A line in rows as one block again.
    QTextBlock joinRows(const QTextBlock &row);
    // The block of the whole line row belongs to, joined when the line may be
    // coloured; invalid when it is too long to colour (HighlightBlock's notice
    // then comes as for its text).
    QTextBlock colourableLine(const QTextBlock &row);
    // Keeps the screen on the same text while rows change above it.
    void keepTopLine(const std::function<void()> &change);
    void marginTick();
    void snapshotTick();
    // The piece-wise load: the next piece from the event loop, one piece, the end.
    void loadNextPiece();
    void insertPiece(PendingLoad &load);
    void completeLoad(bool fromEventLoop);
    // The loaded text is in: colours, caret tracking, format and the undo record.
    void finishLoadedText(TextFormat format, const qsizetype counts[3], const QString &stand,
                          bool deferNotice);
    // Members that read or change the text call this first.
    void settleLoad() const
    {
        if (m_load)
            const_cast<CodeHighlight *>(this)->FinishLoading();
    }
    // The context menu's paste and cut: a snapshot after, and one before
    // when the text as it stands is not recorded yet.
    void paste();
    void cut();
    void pasteClipboard();
    void pasteText(const QString &text);
    void cutSelection();
    void snapshotUnrecorded();
    bool indentBlock();
    // Around the handling of a key by the host (or by the Tab indent): a
    // change made there is one undo step of its own.
    void beginKeyEdit();
    void endKeyEdit();
    // Colours the caret's line after a typed character (runs only: words are
    // re-spelled when a delimiter ends them).
    void colourTypedLine();
    // Backspace (backward) or Delete next to a soft break: the caret goes
    // over it first, so the key takes a character of the text.
    void stepOverSoftBreak(bool backward);
    // The editor's own keys, which type no character: the Tab indent of a
    // block, Undo and Redo, and over rows the word deletes and arrow steps.
    // True when the key was one of them and is done.
    bool editorKey(QKeyEvent *e, int code);
    // Ctrl+Backspace / Ctrl+Delete on a line in rows: true when done.
    bool deleteWordInRows(QKeyEvent *e);
    // Left or Right (with their word steps) while the text has rows.
    void arrowOverRows(QKeyEvent *e);
    // The character a clipboard chord types: 22 paste, 24 cut, 0 none.
    static int clipboardCharacter(const QKeyEvent *e);
    // The character a key types (typedAscii): KeyPress, then in it goes.
    // True when the key is done; false leaves it to the inner edit.
    bool typeCharacter(QKeyEvent *e, int typedAscii, int clipboardChar, bool enter);
    // A typed character and its line's colours in one edit (see typeCharacter).
    struct TypingEdit;
    // The character is a delimiter and colouring is on as the person types.
    bool delimiterKey(int ascii) const;
    // Colours the caret's line before a delimiter goes in; in the typing
    // edit when the line does not change.
    void colourBeforeDelimiter(TypingEdit &edit, int ascii);
    void beginTypingEdit(TypingEdit &edit, const QTextBlock &line);
    // Enter, or a character 13 a KeyPress handler asks for.
    void typeLineBreak(TypingEdit &edit);
    // Closes the edit, colours the typed line (colourTyped) and repaints the
    // line alone where its height stayed.
    void endTypingEdit(TypingEdit &edit, bool colourTyped);
    // The caret's row is a row of a line in rows.
    bool inRows() const;
    // Where a word step from document position p goes, over the whole line
    // as the edit steps in a block (Ctrl+Right / Ctrl+Left and their deletes).
    int wordStep(int p, bool forward) const;

    // Colouring and replacing text.
    // typedAt: document position where a delimiter is being typed; the word
    // ending there may be re-spelled (see respellTypedWord), no other.
    void colourLine(int line, int typedAt = -1);
    QString respellTypedWord(const QString &line, const QString &respelled, int lineStart,
                             int typedAt) const;
    void applyRuns(int docStart, const HighlightResult &result, int docLength, bool fresh = false);
    // fresh: the lines were just put in plain, nothing to clear first.
    void colourLines(int first, int last, bool fresh);
    void replaceRange(qsizetype crlfStart, qsizetype crlfLength, const QString &text, bool colour);
    // The kind of break the line of row ends with (a block's user state).
    int lineBreakOf(const QTextBlock &row) const;
    // After line breaks went in from block first to block last: first ends
    // with the break its line had (ownBreak), the line of last with the
    // file's common one.
    void lineBreakInserted(QTextBlock first, const QTextBlock &last, int ownBreak);
    // No colour, bold or italic in the document positions from .. to - 1.
    bool rangeIsPlain(int from, int to) const;
    // Joins the rows of the lines in the document positions from .. to - 1.
    void removeSoftBreaks(int from, int to);
    // Puts in (true) or takes out (false) soft breaks at document positions.
    void changeRows(std::vector<std::pair<int, bool>> ops);
    void restoreSnapshot(const UndoRing::Change &change);
    void emitChange();
    // The document positions from..to (to at most the last character) with
    // each line's own break and no soft break; reserved characters still as
    // their stand-ins.
    QString fileTextBetween(int from, int to) const;
    // The first length characters of the file text (as FileText), or all of it.
    QString fileTextHead(qsizetype length) const;
    // The file text (as FileText) handed to sink piece by piece; false once sink refuses.
    bool fileTextPieces(const std::function<bool(QStringView)> &sink) const;
    // A line's break as the file has it.
    QString breakOf(const QTextBlock &b) const;
    // Makes the changes a save made in the text on its way to the file (its
    // declaration made to name UTF-8) in the text shown, as an undo step of
    // their own; the caret and the selection stay on the same characters.
    void takeSavedChanges(const QList<TextChange> &changes);
    // The file's reserved characters back in place of their stand-ins.
    void restoreReserved(QChar *text, qsizetype length) const;
    // Text dropped or put in by the inner edit itself, at its cursor.
    void insertFromEdit(const QString &text);
    void updateMarginText();
    void applyMargin();
    void rebuildFormats();

    QPlainTextEdit *rich = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Line1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *m_pieceTimer = nullptr;
    std::unique_ptr<PendingLoad> m_load;
    std::shared_ptr<const DocumentSaver> m_saver;  // see SaveFile
    int m_loadingPiece = 0;  // > 0 while a piece of a loading file goes in

    HighlightEngine m_engine;
    UndoRing m_undo;

    short m_tall = 0;
    quint32 m_backColor = 0x80000005u;
    int m_highlightCode = 0;
    quint32 m_keywordColor = 0;
    quint32 m_operatorColor = 0;
    quint32 m_delimiterColor = 0;
    quint32 m_foreColor = 0;
    quint32 m_functionColor = 0;
    QString m_keywordEntry, m_operatorEntry, m_delimiterEntry, m_functionEntry;
    int m_margin = 0;
    int m_charSet = 0;
    TextFormat m_format;
    QString m_standIns;       // private-use stand-ins of the file's reserved characters

    bool m_trackSelection = true;
    bool m_restoring = false;
    bool m_unrecorded = false;  // the text changed since the last snapshot
    // What changed since the last snapshot: the text positions m_pendFrom ..
    // m_pendTo - 1 of the text as it is, which held m_pendOld in the snapshot
    // (-1: nothing changed). The undo ring takes it as the snapshot's change.
    qsizetype m_pendFrom = -1, m_pendTo = -1;
    QString m_pendOld;
    void notePending(qsizetype at, const QString &gone, qsizetype came);
    void clearPending();
    // Records the text as it is (length text positions) as a snapshot.
    // newer: the pending region's text when it is not the text as it stands
    // (the text before a change that is already in the document).
    void recordSnapshot(qsizetype caret, qsizetype length, const QString *newer = nullptr);
    // The loaded text is a snapshot; the text it replaced goes with the one before.
    void recordLoadedText();
    QString m_loadOld;
    bool m_loadingText = false;
    // The text of the latest snapshot.
    QString snapshotText() const;
    // The text positions from .. to - 1 of the text as it is.
    QString textBetween(qsizetype from, qsizetype to) const;
    // The whole text (CR LF), kept in step with every change of the document:
    // what a change takes out is read here for Undo, and Text() hands it out.
    // A page opened costs one copy of its text, the document's: this one is
    // not made while a file goes in nor once it is in (m_textHeld false). It
    // is made once the text first changes, a piece at a time from the event
    // loop, between keys (m_copied: how much of the text it holds so far,
    // kept in step with changes too), and the rest at once when the text is
    // asked for whole (Text, Search, a save). Until it is whole, what a
    // change takes out past it is read from what was noted of the document
    // just before the change (see noteBefore).
    QString m_text;
    bool m_textHeld = true;
    qsizetype m_copied = 0;
    QTimer *m_copyTimer = nullptr;  // the copy's next piece
    // Makes the copy whole now when it is not (and no file is going in).
    void needWholeText() const
    {
        if (!m_textHeld && !m_loadingText)
            const_cast<CodeHighlight *>(this)->holdWholeText();
    }
    void holdWholeText();
    void copyNextPiece();
    void letGoOfWholeText();
    // While the copy is not whole: the text positions m_beforeFrom .. of the
    // text as it stood before the change to come, as far as that change may
    // reach (m_before); -1 when nothing is noted. And the text's length.
    qsizetype m_beforeFrom = -1;
    QString m_before;
    qsizetype m_unheldLength = 0;
    // Ahead of a change of the document positions from .. to - 1 while the
    // copy is not whole: notes them, with the lines around them (a key's
    // delete reaches no further). A key, a drop or a typed character starts
    // afresh (fresh); a change its handling makes too is noted with what it
    // noted, or, far from it, the copy is made whole there and then.
    void noteBefore(int from, int to, bool fresh = false);
    // The same for the selection.
    void noteBeforeSelection(bool fresh = false);
    // A change while the copy is not whole: what went (from the copy's part
    // and from what was noted), false when it was not there to read; the
    // copy's part and what was noted then follow the change.
    bool followChangeWithoutCopy(int from, int added, qsizetype at, qsizetype came, QString *gone);
    // The text positions from .. to - 1 of the text as it stood before a
    // change at `at` that took out gone and put came characters in.
    QString textBeforeChange(qsizetype from, qsizetype to, qsizetype at, const QString &gone, qsizetype came) const;
    // A change of the text whose going text was neither copied nor noted:
    // Undo cannot put it back, so the history starts again from here. No
    // event reaches it (see ReachOfEvent), only an edit of the inner
    // document behind the editor's back; the warning it writes fails the
    // tests that watch for it.
    void changedWithoutCopy();
    // A process started from this one (a preview's renderer) shares each
    // page of memory with it until the page is next written, and that first
    // write costs a fault of the kernel's: a key after it would pay for the
    // thousands of pages of a large page's text at once. Written here ahead
    // of the key, each with what it holds, nothing changes.
    void ownTextPages();
    quint64 m_textEdits = 0;    // changes of the text so far
    // The copy of the text holds what the document shows, compared where the
    // document changed since the copy was last made or compared (see SaveFile).
    bool copyInStep() const;
    int m_keyEdit = 0;         // > 0 while the host handles a key
    bool m_keyEditStarted = false;  // the host's first change (and the text before it) is past
    qsizetype m_keyEditCaret = 0;
    quint64 m_keyEditEdits = 0;
    int m_colouring = 0;      // > 0 while only formats are being changed
    int m_ownEdit = 0;        // > 0 while the control changes the text itself
    bool m_changedInOwnEdit = false;
    int m_lastLine = 0;
    int m_lastTopLine = -4;
    int m_lastTopBlock = -4;
    qsizetype m_lastAnchor = -1, m_lastPosition = -1;
    QTextCharFormat m_formats[5][2][2];  // colour number, bold, italic
    QTextCharFormat m_softFormat;        // of a soft break (see SoftBreaks)
    bool m_everColoured = false;         // a colour, bold or italic went on since the text was put in
    std::unique_ptr<SoftBreaks> m_soft;
    int m_rowEdit = 0;        // > 0 while only rows are rearranged: the text stays
    bool m_typingEdit = false;     // a typed key's edit is open
    int m_typedAt = -1;            // where its character goes in (document position)
    qsizetype m_typedLength = 0;   // and the text's length before it
    bool m_selectionMoved = false; // the selection moved meanwhile
    int m_rowsFrom = -1, m_rowsTo = -1;  // document positions whose rows wait
    QTimer *m_rowsTimer = nullptr;
    QFont m_defaultFont;
};
