// A web page of the program's own views whose scripts can never hold the program: alert, confirm and prompt answer at once and are told as a status text, and a page's further ones after its first stop its script; storage and cookies a page is refused as an origin of its own are kept in memory for it alone.
#pragma once

#include <QWebEnginePage>

class QuietPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit QuietPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // The status text of the page's alert, confirm or prompt.
    static QString dialogText(const QString &kind, const QString &message);

signals:
    // The page said or asked something: the text to show in the status bar.
    void scriptDialog(const QString &text);

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg, const QString &defaultValue,
                          QString *result) override;

private:
    void tell(const QString &text);

    bool m_told = false;  // the page shown now said something already
};
