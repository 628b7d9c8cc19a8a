// Rewriting a document with tidy under a configuration: the preset items' and the script editor's one run sequence.
#pragma once

#include <QByteArray>
#include <QString>

class frmDocument;

// Tidy's in-place rewrite of a text under a configuration, in a private run
// folder removed afterwards. The configuration goes to tidy byte for byte,
// less the lines that would make tidy write a file (TidyConfig::ForTidy);
// the text is handed over as UTF-8 and the result read back as UTF-8 when
// valid, else Windows-1252, with its line breaks made LF.
struct TidyRewrite
{
    bool ok = false;      // tidy ran to its end and its result was read
    QString text;         // the file as tidy left it (unchanged when tidy found errors)
    int exitCode = -1;    // 0 clean, 1 warnings, 2 errors (the text is then unchanged)
    // Tidy found errors and wrote no page (force-output off): the file is as
    // it was handed over, and nothing came back.
    bool refused = false;
    QString messages;     // what tidy said, its closing notes left out
    QString error;        // why it did not run, when not ok
};
TidyRewrite RewriteWithTidy(const QByteArray &configuration, const QString &documentText);

// The page tidy reads, as it stands: in design view the design's edits come
// into the source first. Only a read: it records no undo step and leaves the
// design page as the person left it.
QString PageAsItStands(frmDocument *doc);

// The whole run on a document: tidy rewrites the source under configuration;
// once tidy has finished the person confirms "Script completed!", and the
// result replaces the source as an edit (modified, path kept, safe in design
// view). undoSnapshots: one undo snapshot before the run and one after the
// reload, as the preset items record; the script editor records none. Any
// failure, doc null included, tells "Could not execute script!" and leaves
// the document as it was; returns false then. So does a run whose result is
// empty while the page was not. A run tidy refused tells that tidy gave
// nothing back, with tidy's messages, and leaves the document as it was
// (text and modified flag); so does a result that is the text as it stood,
// after "Script completed!".
bool RunTidyScript(frmDocument *doc, const QByteArray &configuration, bool undoSnapshots);

// Tells the person that a run failed, and why when the cause is known.
void TidyScriptFailed(const QString &cause = QString());
