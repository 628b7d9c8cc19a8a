// Rewriting a document with tidy under a configuration: the preset items' and the script editor's one run, which tidy does while the window goes on.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class frmDocument;
class MainWindow;
class TidyRunner;

// The page tidy reads, as it stands: in design view the design's edits come
// into the source first. Only a read: it records no undo step and leaves the
// design page as the person left it.
QString PageAsItStands(frmDocument *doc);

// Tells the person that a run failed, and why when the cause is known.
void TidyScriptFailed(const QString &cause = QString());

// Tidy's in-place rewrite of a document under a configuration, in a private
// run folder. The configuration goes to tidy byte for byte, less the lines
// that would make tidy write a file (TidyConfig::ForTidy); the page is handed
// over as UTF-8 and the result read back as UTF-8 when valid, else
// Windows-1252, with its line breaks made LF.
//
// Tidy works while the window goes on answering; nothing waits for it. One
// rewrite runs at a time. Once tidy has ended well, the person confirms
// "Script completed!" and the result replaces the source of the document the
// run started from, through frmDocument::EditSource (modified, path kept,
// safe in design view, one Undo takes it back), but only when that
// document's page is still what tidy was handed: edits made meanwhile are
// never overwritten, the person is told the result was not put in. A run
// stopped, cut short at its bounds or failed leaves the document exactly as
// it was. Closing the document, or the window the run was started from, ends
// tidy; the program's end ends it too, and the run folder goes with it.
class TidyScriptRun : public QObject
{
    Q_OBJECT
public:
    explicit TidyScriptRun(QObject *parent = nullptr);

    // The main window's one run, made on first use as a child of its window;
    // null for no main window.
    static TidyScriptRun *of(MainWindow *main);

    // Writes the page and the configuration to a run folder and starts tidy;
    // returns at once, true when tidy runs. undoSnapshots: the preset items'
    // undo step after the result (the script editor records none). The run
    // ends with startedBy, when given (the window whose Run it is). A failure
    // to start is told ("Could not execute script!") and changes nothing.
    // While a run goes no second one starts: the person is asked whether to
    // stop the one running (offerStop).
    bool start(frmDocument *doc, const QByteArray &configuration, bool undoSnapshots,
               QObject *startedBy = nullptr);
    // Asks whether to stop the run that goes on; stops it on Yes.
    void offerStop();
    // Ends tidy; the document stays as it was. Nothing is told.
    void stop();

    bool running() const { return m_tidy != nullptr; }
    // The document the running rewrite belongs to.
    frmDocument *document() const;

signals:
    // A run began (true) or is over (false), before its result is told.
    void runningChanged(bool running);
    // A run is over, whichever way, and the document has what it gets of it.
    void ended();

private:
    // Tidy has ended by itself or at its bounds.
    void tidyFinished();
    // Lets go of tidy and the run folder; tells runningChanged when a run went.
    void endRun();
    // What came back: the text, or why there is none. messages: tidy's
    // words for a page it refused to write.
    struct Result;
    Result readResult(const QString &handed) const;
    void deliver(const Result &result, const QPointer<frmDocument> &doc, const QString &handed, bool undoSnapshots);

    // The running tidy and its folder, a child of this; let go once it has
    // ended.
    TidyRunner *m_tidy = nullptr;
    QPointer<frmDocument> m_doc;
    QString m_handed;  // the page as tidy was handed it
    bool m_undoSnapshots = false;
    QMetaObject::Connection m_docGoes;      // the document's close ends the run
    QMetaObject::Connection m_starterGoes;  // so does the close of the window it came from
};
