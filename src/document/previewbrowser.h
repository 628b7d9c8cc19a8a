// The preview pane of a document window: a web view made when a page is to be shown and given back while nobody can see it, with the navigation calls the document and the preview bar use, and a note over a page that does not answer.
#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QWidget>

#include <memory>

class OutsideWatch;
class PageNote;
class QLabel;
class QTimer;
class QWebEngineView;

class PreviewBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget *parent = nullptr);
    ~PreviewBrowser() override;

    // Goes to an address typed by the person (a web address or a file path).
    void Navigate(const QString &address);
    // Goes to an address as given: "file://...", "http://...", "about:blank";
    // any other "about:" address shows its text as the page.
    void Navigate2(const QString &address);
    void GoBack();
    void GoForward();
    void Refresh();
    // The person asked for the page again (Refresh Browser): the addresses
    // the preview gave up waiting for are asked for again at its next load.
    void askServersAgain();

    // While the program starts, previews wait with their pages until the main
    // window has painted once: starting the web engine takes longer than
    // the whole first screen of the editor. Releasing loads in every waiting
    // preview the page it last asked for.
    static void holdWebEngine();
    static void releaseWebEngine();

    // Whether the person can see the preview (its document's window shows it
    // and no other window covers it whole). A preview not shown makes no web
    // view; one that stops being shown gives its web view back a little
    // later. Shown again, it makes a new one with the page it last asked for,
    // scrolled to where it was. A preview made alone is shown.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // How long a preview stays whole after it stopped being shown.
    static constexpr int GiveBackMs = 1500;
    // How long a refresh may keep the page's last picture up while it loads.
    static constexpr int UncoverMs = 15000;
    // How often a page on its way is asked whether its own text is read.
    static constexpr int ReadCheckMs = 100;
    // How long the page's parser stands at a script that waits for a server
    // before the page counts as read.
    static constexpr int ServerWaitMs = 1000;
    // How long that question may go unanswered before it is taken as lost.
    static constexpr int ReadAnswerMs = 1000;
    // The scheduling priority of the preview's renderer beside the window's
    // (a nice value: higher gives way).
    static constexpr int RendererNiceness = 10;

    // Kept for the preview bar; the preview never goes on line by itself.
    bool Offline() const { return m_offline; }
    void setOffline(bool offline) { m_offline = offline; }

    // The address last asked for.
    QString LocationURL() const { return m_location; }
    // Pages that finished loading so far.
    int loadCount() const { return m_loads; }
    // A page is on its way into the web view: asked for, not yet finished,
    // and its renderer still answers.
    bool isLoading() const;
    // The page asked for last has not yet had its own text read and laid
    // out, and its renderer still answers. What the page fetches (pictures,
    // fonts, style sheets, scripts, frames) does not count: a page whose
    // parser has stood for ServerWaitMs at a script or style sheet still on
    // its way from a server is read.
    bool isReading() const;
    // The web view; nullptr until a page other than about:blank is to be
    // shown, and again while the preview is not shown.
    QWebEngineView *view() const { return m_view; }

signals:
    void NavigateComplete2(const QString &url);
    void StatusTextChange(const QString &text);
    void loadFinished(bool ok);
    // The page asked for last has had its own text read and laid out (see
    // isReading); what it fetches may still be on its way.
    void pageRead();
    // The page's renderer stopped answering (or was ended): a load under way gets no further.
    void stoppedAnswering();
    // The keyboard focus went into the preview.
    void GotFocus();
    // A renderer process of the preview's was started from this process.
    void rendererStarted();
    // The page's script said or asked something (alert, confirm, prompt): it
    // is answered at once and told here, never in a box that holds the program.
    void ScriptMessage(const QString &text);
    // An outside address the page waited for did not answer and was given up
    // (see OutsideWatch): what to tell the person, once.
    void GaveUpWaiting(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWebEngineView *ensureView();
    // Loads the address last asked for as soon as the preview may.
    void request();
    void loadLocation();
    void giveBack();
    // A refresh of the page shown loads behind a picture of the page as it
    // showed: the web engine draws no half-built page, and the person sees no
    // blank pane. The view shows again once the new page has loaded.
    void coverWhileLoading();
    void uncover();
    void giveWayToWindow();
    // Marks a load as asked of the view: not yet started, its text not yet read.
    void beginLoad();
    // Asks the page whether its own text is read and laid out.
    void checkRead();
    // The page asked for last is read: it shows where it stood, uncovered.
    void setRead();
    // Deletes the web view, the window told to forget it.
    void dropView();
    // Ends the renderer of a page that does not answer (or was stopped) and
    // lets go of its view.
    void dropStuckView();

    QWebEngineView *m_view = nullptr;
    QTimer *m_giveBack = nullptr;
    PageNote *m_note = nullptr;  // says that the page does not answer
    OutsideWatch *m_outside = nullptr; // gives up what the page waits for from a server that does not answer
    QLabel *m_cover = nullptr;
    QTimer *m_uncover = nullptr;   // a load that takes too long shows as it goes
    QString m_location;
    bool m_typed = false;      // the address was typed by the person
    bool m_pending = false;    // the address is not yet in a web view
    bool m_asked = false;      // a load asked of the view has not yet started
    bool m_read = true;        // the page asked for last has had its own text read and laid out
    double m_askedAt = 0;      // when that load was asked, in ms since the epoch
    // The page that answered last, and the one the view held when the last
    // load was asked, by the time their loads began.
    double m_origin = 0;
    double m_oldOrigin = 0;
    bool m_checking = false;   // a question whether the page is read waits for its answer
    quint64 m_question = 0;    // the question asked last
    QElapsedTimer m_questionAsked; // since it was asked
    QTimer *m_readCheck = nullptr;
    // This preview while it lives, for the answers its page gives later: a
    // page may answer while it is deleted with the preview.
    std::shared_ptr<PreviewBrowser *> m_self = std::make_shared<PreviewBrowser *>(this);
    qint64 m_gaveWay = 0;      // the renderer last set to give way to the window
    bool m_shown = true;
    bool m_offline = false;
    int m_loads = 0;
    QPointF m_seenScroll;      // where the page last stood while shown
    QPointF m_scroll;          // where a page loaded again is to stand
    bool m_restoreScroll = false;
    QPointF m_scrolledTo;      // where the page could stand when it was read
    bool m_scrollAgain = false; // it stood short of m_scroll: once more when it has loaded
};
