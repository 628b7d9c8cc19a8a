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
    // Context number for HHDisplayTopicID.
    int HHTopicID() const { return m_topicId; }
    void setHHTopicID(int v) { m_topicId = v; }
    // Link names, separated by ";", for HHDisplayALink.
    QString HHALink() const { return m_aLink; }
    void setHHALink(const QString &v) { m_aLink = v; }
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
    // Text pop-ups: kind 1 shows topic HHPopupID of the text file HHPopupFile
    // inside the help book, kind 2 the text for the number HHPopupID, kind 4
    // the text HHPopupText; kind 0 shows nothing. Colours are colour values
    // (red in the low byte); the custom pair is used while
    // HHPopupCustomColors is true. An empty font is "Arial", an empty size
    // "10". Every pop-up resets colours, font and styles.
    void setHHPopupFile(const QString &v) { m_popupFile = v; }
    void setHHPopupID(int v) { m_popupId = v; }
    void setHHPopupText(const QString &v) { m_popupText = v; }
    void setHHPopupType(int v) { m_popupType = v; }
    void setHHPopupTextColor(quint32 v) { m_popupTextColor = v; }
    void setHHPopupBackColor(quint32 v) { m_popupBackColor = v; }
    void setHHPopupCustomTextColor(quint32 v) { m_popupCustomTextColor = v; }
    void setHHPopupCustomBackColor(quint32 v) { m_popupCustomBackColor = v; }
    bool HHPopupCustomColors() const { return m_popupCustomColors; }
    void setHHPopupCustomColors(bool v) { m_popupCustomColors = v; }
    void setHHPopupTextFont(const QString &v) { m_popupFont = v; }
    void setHHPopupTextSize(const QString &v) { m_popupSize = v; }
    void setHHPopupTextBold(bool v) { m_popupBold = v; }
    void setHHPopupTextItalic(bool v) { m_popupItalic = v; }
    void setHHPopupTextUnderline(bool v) { m_popupUnderline = v; }
    // The font text the next pop-up uses: "Arial, 10, ascii, Bold Italic ".
    QString PopupFontText() const;
    // The pop-up shown last, while it is open.
    QWidget *lastPopup() const { return m_popup; }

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
    // Opens the page the book lists under the context number HHTopicID (as
    // an index keyword); the first page when it lists none.
    void HHDisplayTopicID(QWidget *CallingForm);
    // Opens the page of the first of the names in HHALink the book's index
    // knows, without showing the first page before.
    void HHDisplayALink(QWidget *CallingForm);
    // Shows a small text window at the mouse pointer (see the pop-up
    // properties); it closes at the next click.
    void HHDisplayPopup(QWidget *CallingForm);
    // Closes every help window this object opened.
    void HHClose();
    // Puts the application into "What's This?" mode.
    void HHInvokeWhatsThisHelp(QWidget *CallingForm);
    // The text of topic id in a pop-up text file: the lines after its
    // ".topic <id>" line up to the next ".topic" line, trimmed; empty when
    // the file has no such topic.
    static QString PopupTopicText(const QString &file, int id);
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
    bool IsValidPopupFile(const QString &name);
    // Shows the page of the first known keyword, else HHDefaultURL and the
    // not-found message; true when a keyword was found.
    bool showKeywords(HelpWindow *w, const QString &keywords);
    void resetPopup();
    void ShowError(const QString &text);
    void ShowWarning(const QString &text);
    void ShowInfo(const QString &text);
    // The common start of every display: name check, file check, window.
    HelpWindow *prepare(QWidget *CallingForm, bool show = true);

    QString m_window, m_topicUrl, m_msgTitle, m_msgText, m_keyword, m_defaultUrl, m_chmFile, m_aLink;
    int m_topicId = 0;
    QString m_popupFile, m_popupText, m_popupFont, m_popupSize;
    int m_popupId = 0, m_popupType = 0;
    quint32 m_popupTextColor = 0, m_popupBackColor = 0, m_popupCustomTextColor = 0, m_popupCustomBackColor = 0;
    bool m_popupCustomColors = false, m_popupBold = false, m_popupItalic = false, m_popupUnderline = false;
    QPointer<QWidget> m_popup;
    bool m_showOnTop = false;
    QString m_regFileName, m_regFilePath;
    bool m_regFileExists = false;
    QPointer<HelpWindow> m_last;
    QList<QPointer<HelpWindow>> m_windows;
};
