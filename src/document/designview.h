// The design view of a document: a web page in design mode, driven like an HTML editing control (load, HTML back, insert, editing commands, borders and details).
#pragma once

#include "document/pagescheme.h"
#include "document/protectedsource.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>

class DesignBridge;
class QTimer;
class QWebChannel;
class QWebEngineView;

// The page's own scripts never run; the view's script runs in a world of its
// own. It tells of each edit by a count alone, and the HTML is read from the
// page when the program reads it (DocumentHTML, IsDirty): the read waits for
// the page's answer, so whatever the page shows is in it however soon after
// the last key, and typing costs the same on a page of any size. What the
// engine would rewrite or drop (server code, script and style text) never
// reaches it, and the HTML given back is the loaded source with only the
// edits written in.
class DesignView : public QWidget
{
    Q_OBJECT
public:
    // Command numbers of ExecCommand.
    enum Command {
        Bold = 5000, Copy = 5002, Cut = 5003, Delete = 5004,
        GetBlockFormat = 5011, GetFontName = 5013, GetFontSize = 5014,
        Hyperlink = 5016, Image = 5017, Indent = 5018, Italic = 5023,
        JustifyCenter = 5024, JustifyLeft = 5025, JustifyRight = 5026,
        OrderedList = 5030, Outdent = 5031, Paste = 5032, Redo = 5033,
        RemoveFormat = 5034, SelectAll = 5035, SetBackColor = 5042, SetBlockFormat = 5043,
        SetFontName = 5044, SetFontSize = 5045, SetForeColor = 5046,
        Underline = 5048, Undo = 5049, Unlink = 5050, UnorderedList = 5051,
        InsertTableColumn = 5020, InsertTableRow = 5021,
    };

    explicit DesignView(QWidget *parent = nullptr);
    ~DesignView() override;

    // Runs an editing command on the selection. The Get commands answer the
    // selection's paragraph format ("Normal", "Heading 1" ...), font name and
    // font size ("1" to "7"); the Set commands and Hyperlink / Image take the
    // argument (a format name, a font name, a size, "#RRGGBB" or "RRGGBB",
    // an address). InsertTableRow and InsertTableColumn add an empty row
    // below, or an empty column right of, the cell holding the selection;
    // outside a table they do nothing.
    QVariant ExecCommand(int command, const QVariant &argument = QVariant());

    // Loads a page from a file; scripts of the page do not run.
    void LoadDocument(const QString &path);
    // Loads html as the page standing at path: its relative addresses reach
    // the files beside path, as far as reach lets it. Nothing is written to disk.
    void LoadPage(const QString &html, const QString &path, PageScheme::Reach reach = {});
    // The page as HTML, as it stands (see settle): the loaded source itself
    // until an edit, then that source with the edits written into the
    // stretches they touched.
    QString DocumentHTML();
    // True once the loaded page is ready for editing.
    bool isReady() const { return m_ready; }
    // The page changed since it was loaded (or marked clean), as it stands
    // (see settle).
    bool IsDirty();
    // What DocumentHTML gave last is in the source now.
    void markClean() { m_cleanCount = m_htmlCount; }

    // Brings what the page shows into DocumentHTML: asks the page for its
    // HTML and waits for the answer. The person's keys and clicks wait
    // meanwhile; timers and other windows' work go on. A page that does not
    // answer is not waited on for long (see MostUnansweredMs): then the HTML
    // it last gave stands, the person is told so once, and false comes back;
    // its answer, when it comes, is taken in for the next read.
    bool settle();
    // A read waits for the page's answer (see settle): the document is not
    // to be closed or changed under it. What was kept waiting for it goes on
    // at ReadDone.
    bool isSettling() const { return m_settling > 0; }
    // How long a read waits for a page that runs and does not answer, in ms
    // of the renderer's own time: time it waited for a processor on a busy
    // machine does not count, up to MostWaitMs in all.
    static constexpr int MostUnansweredMs = 4000;
    static constexpr int MostWaitMs = 20000;
    // The HTML of the page is taken this long after its last edit without
    // being asked for, so a read finds it in and a renderer that ends
    // unexpectedly loses at most what came since.
    static constexpr int TakeAfterEditMs = 1000;
    // Empties the view.
    void Reset();
    // Pastes HTML over the selection (at the end of the page when nothing is selected).
    void PasteHTML(const QString &html);

    bool ShowBorders() const { return m_borders; }
    void setShowBorders(bool on);
    bool ShowDetails() const { return m_details; }
    void setShowDetails(bool on);

    QString DocumentTitle() const { return m_title; }
    QString BlockFormat() const { return m_block; }
    QString FontName() const { return m_fontName; }
    QString FontSize() const { return m_fontSize; }
    // The element under the pointer: tag name in lower case and, for a link, its href.
    QString hoverTag() const { return m_hoverTag; }
    QString hoverHref() const { return m_hoverHref; }

    // The path the loaded page stands at.
    QString loadedPath() const { return m_path; }
    QWebEngineView *view() const { return m_view; }

    // Paragraph format names and the tags they stand for.
    static QString blockFormatName(const QString &tag);
    static QString blockFormatTag(const QString &name);

signals:
    // The selection or the display changed; the format values are current.
    void DisplayChanged();
    void ShowContextMenu(int x, int y);
    void onmousemove();
    void onmouseover();
    void onkeypress();
    void GotFocus();
    // An edit changed the page.
    void Changed();
    // A loaded page is ready for editing.
    void Loaded();
    // The last read under way is over, its word to the person (see settle)
    // included; raised inside the read's caller, which goes on after it.
    void ReadDone();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWebEngineView *ensureView();
    // The keyboard is in this page (also while its window is not the active one).
    bool holdsKeyboard() const;
    // Puts the source back in place of placeholders in what was just copied out of the page.
    void restoreCopiedSource();
    void reportFailure();
    void runScript(const QString &code);
    struct Read;
    // Asks the page for its HTML when it changed since the HTML taken last;
    // read, when given, learns of the answer.
    void askForHtml(const std::shared_ptr<Read> &read);
    void takeAnswer(const QVariant &answer);
    // The page has had count edits since it was loaded.
    void countEdits(int count);
    void tellUnanswered();
    // A new page, or none: nothing of the one before counts.
    void forgetPage();
    void applyStyle();
    void withdrawPage();

    QWebEngineView *m_view = nullptr;
    QWebChannel *m_channel = nullptr;
    DesignBridge *m_bridge = nullptr;
    QString m_html, m_path, m_title, m_block, m_fontName, m_fontSize, m_hoverTag, m_hoverHref;
    bool m_ready = false;
    // Edits since the page was loaded: as the page last told, as of m_html,
    // as of what is in the source (markClean).
    int m_editCount = 0, m_htmlCount = 0, m_cleanCount = 0;
    quint64 m_pageSerial = 0;   // one for each page loaded, so a late answer finds its own
    int m_settling = 0;         // reads waiting for the page's answer
    bool m_unanswered = false;  // a read gave up on the page and nothing has come from it since
    QTimer *m_takeSoon = nullptr;
    bool m_borders = false;
    bool m_details = false;
    bool m_failureTold = false;
    int m_published = 0;       // the page as served to the engine
    QString m_host;            // this view's own host of the page scheme
    ProtectedSource m_source;  // the loaded text and what was kept from the engine
    QString m_initialHtml;     // the engine's HTML before any edit
    mutable QString m_mergedFor, m_merged;
    QElapsedTimer m_copyAsked;  // since the last Copy or Cut command
};
