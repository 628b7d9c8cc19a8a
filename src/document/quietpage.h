// A web page of the program's own views whose scripts can never hold the program: alert, confirm and prompt answer at once and are told as a status text, and a page's further ones after its first stop its script; it opens no window, and a page that keeps asking for dialogs or windows is stopped; a watch tells whether its renderer still answers; storage and cookies a page is refused as an origin of its own are kept in memory for it alone.
#pragma once

#include <QWebEnginePage>

class PageWatch;

class QuietPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit QuietPage(QWebEngineProfile *profile, QObject *parent = nullptr);
    // What was kept for the page to read goes with it.
    ~QuietPage() override;

    // Whether the page's renderer still answers.
    PageWatch *watch() const { return m_watch; }
    // Past this many alerts, confirms, prompts and windows its script asked
    // for in one page shown (each frame may ask once for a dialog), the page
    // asks in a loop that never ends: its renderer is ended.
    static constexpr int MostDialogs = 20;

    // The status text of the page's alert, confirm or prompt.
    static QString dialogText(const QString &kind, const QString &message);

signals:
    // The page said or asked something: the text to show in the status bar.
    void scriptDialog(const QString &text);

protected:
    // Nothing a page opens becomes a window.
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;

private:
    void tell(const QString &text);
    // Counts one more dialog (or window, when window is set) the page asked
    // for; false once the page has asked too often and was stopped.
    bool count(bool window);

    PageWatch *m_watch;
    bool m_told = false;  // the page shown now said something already
    int m_dialogs = 0;    // alerts, confirms, prompts and windows of the page shown now
    int m_windows = 0;    // of them, the windows
};
