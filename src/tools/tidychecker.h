// The toolbox's Error Checker layer: "Check!" runs tidy over the active document, the list shows its messages, a click goes to one.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class frmDocument;
class MainWindow;
class QListWidgetItem;
class QTimer;
class TidyRunner;

// What tidy is handed for a check: its messages go to errorFile, the page
// is read from page.
QStringList TidyCheckArguments(const QString &errorFile, const QString &page);

// The handlers of the layer's controls, which the main window builds
// (Command3 "Check!", List5). Every handler looks the active document up
// afresh. The list shows the active document's last results: when another
// document becomes the active one, the list's rows stay with the document
// they belong to and come back with it, and a check's results go to the
// document that was checked.
class TidyChecker : public QObject
{
    Q_OBJECT
public:
    explicit TidyChecker(MainWindow *main);
    ~TidyChecker() override;

    // Writes the document to a private run folder and starts tidy on it. A
    // check started while another runs replaces it.
    void Command3_Click();
    // Stops the running check: the messages read so far are listed, with a
    // row that says the check was stopped.
    void cmdStopCheck_Click();
    // Tidy has ended: its report is read and its messages and totals go to
    // the list, then the run folder is removed. A short report is listed at
    // once; a long one is read in sittings with the window free between
    // them. A run ended at its bounds lists what it wrote up to there, and
    // why it stopped.
    void tidyFinished();
    // Puts the caret on the line and column the row names.
    void List5_Click(QListWidgetItem *item);

    // Whether a check waits for tidy or reads its report.
    bool checking() const { return m_tidy != nullptr; }

    // Shows the results of the document that is active now.
    void activeDocumentChanged();

private:
    // Tells the person the check failed, with the cause when one is known.
    void fail(const QString &cause = QString());
    void endRun();
    // Starts reading the run's report as tidy left it; stoppedBecause names
    // why the check ended early, when it did. False when it cannot be read.
    bool readReport(const QString &stoppedBecause);
    // Lists what was read of the report for the document checked and ends
    // the run.
    void listRead(const QString &stoppedBecause);
    QStringList rowsOf(const frmDocument *doc) const;
    void addRows(frmDocument *doc, const QStringList &rows);

    MainWindow *m;
    // The report being read, from tidy's end to its listing.
    struct Reading;
    std::unique_ptr<Reading> m_reading;
    QTimer *m_sitting;  // gives the next sitting, once the window has had its turn
    // The running tidy and its folder, a child of this; let go once the
    // check has ended.
    TidyRunner *m_tidy = nullptr;
    QPointer<frmDocument> m_shown;    // whose results the list shows
    QPointer<frmDocument> m_checked;  // whose text the running check reads
    QMetaObject::Connection m_checkedGoes;  // its close ends the check
    QHash<const frmDocument *, QStringList> m_kept;  // the other documents' results
};
