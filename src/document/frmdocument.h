// A document window: one open document in its source editor, design view and preview, with the state other windows read and write.
#pragma once

#include "platform/chosenname.h"
#include "document/documentsaver.h"
#include "platform/diskstamp.h"
#include "shell/viewmode.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CodeHighlight;
class DesignView;
class DocumentSaver;
class IntervalTimer;
class PreviewBrowser;
class QFrame;
class QToolBar;
class StateLabel;
namespace PageScheme {
struct Reach;
}

// True when a preview copy was rewritten and the preview not yet reloaded;
// shared by every document window.
extern bool PreviewDirty;

class frmDocument : public QWidget
{
    Q_OBJECT
public:
    explicit frmDocument(QWidget *parent = nullptr);
    ~frmDocument() override;

    // ---- The document's name -----------------------------------------------
    // The full path of the document; an untitled one is named in TempDirectory.
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString &caption);
    bool isUntitled() const;
    // Whether the page came from the web (Open from Web sets it as it makes
    // the document): until the person saves it under a name, its views load
    // nothing of the disk, and say why once.
    bool isFromWeb() const { return m_fromWeb; }
    void setFromWeb(bool fromWeb);
    // Whether the window holding this document shows it as the active one.
    bool isActiveDocument() const;

    // ---- Controls and state other windows use --------------------------------
    CodeHighlight *rtfText;
    // View mode: "HTML", "Design", "Preview", "Split"; writing it switches the view.
    // Read it through viewMode(), never by its text.
    StateLabel *Status;
    // "1" with unsaved changes, "0" after a save, empty in a new window.
    StateLabel *Modyfied;
    // Path of the copy an outside browser was last given (View page in
    // browser); empty until one was written.
    StateLabel *Banen;
    // "1" while the design view holds the document, "0" after it was left.
    StateLabel *Des;
    // "1" until the first view switch after loading.
    StateLabel *Load;
    // The preview address; writing it navigates the preview.
    StateLabel *lblAddress;
    // Split orientation: "0" browser above the editor, any other number side by side.
    StateLabel *SplitHV;
    DesignView *Design;
    PreviewBrowser *WebBrowser1;
    IntervalTimer *Refresher;
    IntervalTimer *AutoSave;
    // Document toolbar: 1 "Split Mode", 2 "HTML Source Mode", 3 "Preview Mode", 4 "Design Mode".
    QToolBar *Toolbar1;
    QFrame *SplitH;
    QFrame *SplitV;

    // The view mode Status holds, as a value.
    ViewMode viewMode() const;
    bool isDesignView() const { return viewMode() == ViewMode::Design; }

    // An edit happened since the preview was last reloaded.
    bool KeyDone = false;
    // Caret of the source kept while the design view is shown.
    qsizetype Sted = 0;

    // ---- Operations ------------------------------------------------------------
    // The window's load: layout, first view switch, start mode, word wrap.
    void Form_Load();
    // Refreshes the main window for this document (status, lists, bars, auto-save).
    void Form_Activate();
    // Lays the panes out for the view mode.
    void Form_Resize();
    // Closes the completion popups; the keyboard stays where it is.
    void RemoveLists();
    // The key-down handling of the editor as far as this window has it: Escape
    // closes the completion popups.
    void rtfText_KeyDown(int &KeyCode, int Shift);
    // Updates the design view's link tool tip for the element under the pointer.
    void DynaLink();
    // The document toolbar's buttons, 1 to 4.
    void Toolbar1_ButtonClick(int index);
    // Switches to the design view.
    void SetDesignMode();
    // 0 "Split", 1 "HTML", 2 "Preview", 3 "Design"; other numbers do nothing.
    void SetViewMode(int mode);

    // ---- Loading, filling and saving ----------------------------------------------
    bool isModified() const;
    // Loads a file as the document's text; the document stays unmodified.
    // False (text unchanged, the reason in *error) when the file cannot be
    // read; only a plain file is read, and nothing at the name is waited on
    // (TextFile::readPlain). A save of the file that ended half way is
    // offered back first.
    bool LoadDocumentFile(const QString &path, QString *error = nullptr);
    // The bytes of the file at path, as readPlain read them, as the
    // document's text; the document stays unmodified.
    void LoadDocumentBytes(const QString &path, FileBytes read);
    // Fills a new document (skeleton, template) without marking it modified;
    // from a file (a template, a name from a folder's listing: no link at
    // its name is followed), false with the reason in *error when it cannot
    // be read.
    void FillText(const QString &text);
    bool FillFromFile(const QString &path, QString *error = nullptr);
    // Writes the text to path; on success the document is unmodified. A
    // failure has been told to the person and leaves everything as it was.
    // The document's own path writes the file it read or last wrote (the
    // file a link led to then) and no other: a link put at its place is
    // refused, another program's file or change there is asked about first.
    // Any other path is a name given to the page (the one the document was
    // started on, or one just picked in a dialog) and goes as ChosenName
    // says: a new file where nothing stood, never through a link unasked.
    bool SaveTo(const QString &path);
    // Writes the copy an outside browser is given (its path then in Banen)
    // from what the document shows: the design view's page in design view,
    // else the source. It lies in the program's own temporary folder, with
    // the page's folder as its base address. A failure has been told to the
    // person, naming the copy.
    bool WritePreviewCopy();
    // The address the preview (and the tools that read the page as a browser
    // shows it) reads the page at: the program's own page scheme, standing at
    // the document's path. Empty when the file name has no ".".
    QUrl PreviewAddress() const { return m_pageAddress; }
    // The text of the page that address serves (PageScheme gives its bytes).
    QString PageText() const;
    // Serves that page at host as well: a host another view made its own
    // (PageAddress::NewHost), so that its loads and the preview's let go of
    // nothing of each other's. Until the number returned is withdrawn
    // (PageScheme::Withdraw); 0 when the file name gives no page.
    int PublishPageAt(const QString &host);
    // In design view: brings the design view's edits into the source, without
    // the two lines an editing control adds. Does nothing when the design view
    // holds no edits.
    void CopyDesignBack();

    // The one safe way for a dialog to change the source: in design view the
    // design's edits come into the source first and the design view is loaded
    // again afterwards, so neither edit is lost when the view changes. The text
    // as it stood before the edit (and before the design's edits came in) is
    // an undo step of its own, so one Undo takes back exactly the edit.
    void EditSource(const std::function<void(CodeHighlight *)> &edit);

    // The save question of closing; true when the window may close.
    bool QueryClose();
    // Asks this window's close as closing it does (the save question, a
    // close kept while the design view's text is read); true when it may
    // close. The window stays as it is, its page served, only its timers
    // stopped: once it agreed, its close goes without asking again.
    bool agreesToClose();
    // The close agreed to is given up (the program's close was cancelled at
    // another window's question): the window goes on as it was, asked again
    // at its next close, its timers running as before.
    void closeGivenUp();
    // What of an agreed window outlives the program, were it left: the copy
    // an outside browser was given. The program's end calls this instead of
    // closing the window; the page's own files go with the run.
    void endsWithTheProgram();
    // A close asked while the design view's text was being read waits for
    // the read and is carried out after it (see closeEvent).
    bool closeKept() const { return !m_keptClose.isNull(); }
    // What the kept close closes once carried out: window (the main window
    // that was closing the program) instead of this document's own window.
    void keepCloseOf(QWidget *window) { m_keptClose = window; }

    // ---- Hooks of the completion popups (set by the completion controller) --------
    std::function<void()> removeListsHook;
    std::function<void()> raiseListsHook;
    std::function<void(int &KeyCode, int Shift)> keyDownHook;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Status_Change();
    void Modyfied_Change();
    void lblAddress_Change();
    void rtfText_Change();
    void Refresher_Timer();
    void AutoSave_Timer();
    // Writes the text to path (own: the document's own file, see
    // DocumentSaver::OwnFile) and takes the file's stamp afresh. ours: the
    // file was as this window left it before the write (no other program's
    // change was overwritten); then a failed write is stamped too, since a
    // page written over in place has its old contents back (or what the
    // person was told) at a time of this program's making.
    bool writeText(const QString &path, const std::optional<DocumentSaver::OwnFile> &own, bool ours);
    // Writes the text under a name the page was given and nothing of it was
    // written to yet (see ChosenName); asks: the person saves, else auto-save.
    bool writeToGivenName(const QString &path, bool asks);
    void Design_DisplayChanged();
    void applyWordWrap();
    void syncProjectFolder();
    void applyModeToMainWindow(ViewMode mode);
    void updateToolbarButtons(ViewMode mode);
    void enterDesign();
    void leaveDesignForPreview();
    void previewCurrentText();
    void leaveDesignForSource();
    void removeGeneratorLines();
    bool previewFromLocalFile() const;
    QString addressBoxText() const;
    void navigateToAddressBox(const QString &emptyText);
    void focusActiveEditor();
    // Serves the page at the caption's path; true when that address changed
    // to a page.
    bool publishPage();
    // How far the page reaches of the disk in this document's views.
    PageScheme::Reach pageReach();
    // Shows what the page of a view says to the person in the status bar of
    // the view mode, while this document is the active one; false otherwise.
    bool tellAboutPage(const QString &text);
    // Tells the preview whether the person can see it (see PreviewBrowser::setShown).
    void updatePreviewShown();
    void watchWindow();
    void splitterPress(QFrame *bar, QMouseEvent *event);
    void splitterMove(QFrame *bar, QMouseEvent *event);
    void splitterRelease(QFrame *bar);
    bool dragging(QFrame *bar) const;
    // The window a close of this document closes: the one it sits in.
    QWidget *closingWindow();
    void carryOutKeptClose();

    int m_quiet = 0;           // > 0 while a fill must not mark the document modified
    // The document's file as this window last read or wrote it: which file
    // it is (a save writes that one only) and how it was (a save over a file
    // another program has changed since asks first).
    DiskStamp m_diskStamp;
    // The name the document was started on, as it stood then, while nothing
    // of the page has been written there.
    std::optional<ChosenName> m_givenName;
    // Decides how the editor's saves are encoded and what they ask.
    std::shared_ptr<DocumentSaver> m_saver;
    QString m_pageHost;        // the preview's own host of the page scheme
    QUrl m_pageAddress;        // where the preview reads the page
    int m_pageId = 0;          // the page as served
    bool m_fromWeb = false;    // the page came from the web and was not saved under a name
    bool m_toldFromWeb = false; // the person was told why its local files do not show
    int m_serial = 0;          // names this document's copy for outside browsers
    QString m_browserCopy;
    bool m_watching = false;
    bool m_previewCheck = false;
    // A refresh came due while the preview was still reading the last page.
    bool m_refreshWaits = false;
    // Counts the changes of the text; the count the preview's last refresh read.
    quint64 m_textVersion = 0;
    std::optional<quint64> m_shownVersion;
    // The window to close once the design view's read is done (see closeEvent).
    QPointer<QWidget> m_keptClose;
    // The close was asked and agreed to (see agreesToClose).
    bool m_closeAgreed = false;
    // The timers' intervals when the close was agreed to (0: not running).
    int m_refreshAtClose = 0;
    int m_autoSaveAtClose = 0;
};
