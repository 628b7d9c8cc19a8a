// Help wrapper: opens the program's help collection at a keyword, its contents or its search page, and checks the help file first.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class HelpWindow;
class QWidget;

// Callers name the help file with its classic ".chm" name; the help book
// itself is a Qt help collection of the same name ending in ".qhc" beside it
// (with its compressed help file). Every display method checks the name and
// the file first and says what is wrong in a message box of its own.
//
// The road the program takes: setCHMFile, setHHKeyword and setHHShowOnTop,
// then HHDisplayKeyword, HHDisplaySearch or HHDisplayContents with nullptr as
// the calling window. Settings stay set from one caller to the next.
class HTMLHelp : public QObject
{
    Q_OBJECT
public:
    explicit HTMLHelp(QObject *parent = nullptr);
    ~HTMLHelp() override;

    // ---- Properties ------------------------------------------------------
    // Name of a window type. Kept for callers that set it; the viewer has one
    // kind of window.
    QString HHWindow() const { return m_window; }
    void setHHWindow(const QString &v) { m_window = v; }
    // Page inside the help book for HHDisplayTopicURL ("about.html").
    QString HHTopicURL() const { return m_topicUrl; }
    void setHHTopicURL(const QString &v) { m_topicUrl = v; }
    // Title and text of a message shown when a keyword is not found; no
    // message while the text is empty.
    QString HHMsgTitle() const { return m_msgTitle; }
    void setHHMsgTitle(const QString &v) { m_msgTitle = v; }
    QString HHMsgText() const { return m_msgText; }
    void setHHMsgText(const QString &v) { m_msgText = v; }
    // Keyword, or keywords separated by ";", for HHDisplayKeyword.
    QString HHKeyword() const { return m_keyword; }
    void setHHKeyword(const QString &v) { m_keyword = v; }
    // Page shown when a keyword is not found; the book's first page when empty.
    QString HHDefaultURL() const { return m_defaultUrl; }
    void setHHDefaultURL(const QString &v) { m_defaultUrl = v; }
    // Path of the help file. A display method may rewrite it to the full path.
    QString CHMFile() const { return m_chmFile; }
    void setCHMFile(const QString &v) { m_chmFile = v; }
    // True: the help window belongs to the calling window (when one is given).
    bool HHShowOnTop() const { return m_showOnTop; }
    void setHHShowOnTop(bool v) { m_showOnTop = v; }
    // Filled by HHCheckRegistry. This platform keeps no register of help
    // files, so a bare file name is always looked for in the program folder.
    QString HHRegFileName() const { return m_regFileName; }
    QString HHRegFilePath() const { return m_regFilePath; }
    bool HHRegFileExists() const { return m_regFileExists; }
    // The help window the last display method opened; without one, a warning
    // and nullptr.
    HelpWindow *HHWndHandle();

    // ---- Display ---------------------------------------------------------
    // Opens the book at its first page, then at the page of HHKeyword (looked
    // up without regard to case). A keyword the index lacks leaves the first
    // page (or HHDefaultURL) in view.
    void HHDisplayKeyword(QWidget *CallingForm);
    // Opens the search page with an empty search text.
    void HHDisplaySearch(QWidget *CallingForm);
    // Opens the table of contents.
    void HHDisplayContents(QWidget *CallingForm);
    // Opens the keyword index.
    void HHDisplayIndex(QWidget *CallingForm);
    // Opens the page HHTopicURL.
    void HHDisplayTopicURL(QWidget *CallingForm);
    // Closes every help window this object opened.
    void HHClose();
    // Puts the application into "What's This?" mode.
    void HHInvokeWhatsThisHelp(QWidget *CallingForm);
    // 1: the program folder's "Library.chm"; 2: "Library.txt"; else empty.
    static QString HHSetHelpFile(int intSelHelpFile);

    // ---- Checks ----------------------------------------------------------
    // True when the help book behind FileToFind exists. A bare file name is
    // first placed in the program folder (FileToFind keeps the full path).
    // Warns when the file is missing.
    bool EnsureFileExists(QString &FileToFind);
    // Looks a help file up in the register of help files (none here: the
    // results stay empty).
    void HHCheckRegistry(QString &FileToCheck);

    // The collection a help file name stands for: the last three letters
    // ("chm") become "qhc".
    static QString collectionFor(const QString &chmFile);

    // The caption of every message this class shows.
    static QString messageTitle() { return QStringLiteral("HTML Help Class"); }

private:
    bool IsValidChmFile(const QString &name);
    void ShowError(const QString &text);
    void ShowWarning(const QString &text);
    void ShowInfo(const QString &text);
    // The common start of every display: name check, file check, window.
    HelpWindow *prepare(QWidget *CallingForm);

    QString m_window, m_topicUrl, m_msgTitle, m_msgText, m_keyword, m_defaultUrl, m_chmFile;
    bool m_showOnTop = false;
    QString m_regFileName, m_regFilePath;
    bool m_regFileExists = false;
    QPointer<HelpWindow> m_last;
    QList<QPointer<HelpWindow>> m_windows;
};
