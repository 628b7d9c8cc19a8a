// The preview pane of a document window: a web view made on the first real page, with the navigation calls the document and the preview bar use.
#pragma once

#include <QWidget>

class QWebEngineView;

class PreviewBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget *parent = nullptr);

    // Goes to an address typed by the person (a web address or a file path).
    void Navigate(const QString &address);
    // Goes to an address as given: "file://...", "http://...", "about:blank";
    // any other "about:" address shows its text as the page.
    void Navigate2(const QString &address);
    void GoBack();
    void GoForward();
    void Refresh();

    // While the program starts, previews wait with their pages until the main
    // window has painted once: starting the web engine takes longer than
    // the whole first screen of the editor. Releasing loads in every waiting
    // preview the page it last asked for.
    static void holdWebEngine();
    static void releaseWebEngine();

    // Kept for the preview bar; the preview never goes on line by itself.
    bool Offline() const { return m_offline; }
    void setOffline(bool offline) { m_offline = offline; }

    // The address last asked for.
    QString LocationURL() const { return m_location; }
    // Pages that finished loading so far.
    int loadCount() const { return m_loads; }
    // The web view; nullptr until the first page other than about:blank.
    QWebEngineView *view() const { return m_view; }

signals:
    void NavigateComplete2(const QString &url);
    void StatusTextChange(const QString &text);
    void loadFinished(bool ok);
    // The keyboard focus went into the preview.
    void GotFocus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWebEngineView *ensureView();
    // False (and the address kept for the release) while previews wait.
    bool mayLoad(const QString &address, bool typed);

    QWebEngineView *m_view = nullptr;
    QString m_location;
    bool m_offline = false;
    int m_loads = 0;
    QString m_waitingAddress;
    bool m_waitingTyped = false;
};
