#include "document/previewbrowser.h"

#include "document/outsidewatch.h"
#include "document/pagenote.h"
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <sys/resource.h>

// Each load of a preview, for the benches that time a refresh from outside
// (QT_LOGGING_RULES="tarnel.preview.info=true"); silent otherwise.
Q_LOGGING_CATEGORY(lcPreview, "tarnel.preview", QtWarningMsg)

namespace {
bool &held()
{
    static bool h = false;
    return h;
}

QList<QPointer<PreviewBrowser>> &waiting()
{
    static QList<QPointer<PreviewBrowser>> list;
    return list;
}

bool isBlank(const QString &address)
{
    return address.isEmpty() || address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

// Runs in the program's own world of each page shown, before the page's own
// scripts: it keeps which scripts and style sheets of the page have come (or
// failed), and tells whether the page's own text is read. It is read once
// the parser has gone through it, or once the parser has stood for a while
// (ServerWaitMs) at a script that waits for what the page fetches from a
// server (which may never answer): a script from a server, or a style sheet
// before it that is still on its way from one, itself or a sheet it imports.
// A server that answers, or a name that cannot be found, keeps the parser a
// moment only: the page read then is the page, not its head. A script or
// style sheet of the disk comes at once: waiting for it is part of reading
// the page. Read, the page is laid out at once, so that it shows whole when
// it is uncovered.
const char kPageRead[] = R"JS(
(function () {
  var came = new WeakSet();
  function note(e) { if (e.target && e.target.nodeType === 1) came.add(e.target); }
  document.addEventListener('load', note, true);
  document.addEventListener('error', note, true);
  function fromServer(url) {
    try {
      var scheme = new URL(url, document.baseURI).protocol;
      return scheme === 'http:' || scheme === 'https:';
    } catch (e) { return false; }
  }
  function importsFromServer(sheet) {
    try {
      var rules = sheet ? sheet.cssRules : [];
      for (var i = 0; i < rules.length; i++)
        if (rules[i].type === CSSRule.IMPORT_RULE && fromServer(rules[i].href)) return true;
    } catch (e) {}
    return false;
  }
  function sheetOnItsWay() {
    var sheets = document.querySelectorAll('link[rel~="stylesheet" i][href], style');
    for (var i = 0; i < sheets.length; i++) {
      var s = sheets[i];
      if (came.has(s)) continue;
      if (s.localName === 'style') {
        if (importsFromServer(s.sheet)) return true;
        continue;
      }
      // A style sheet of the disk that is in waits for what it imports.
      if (fromServer(s.href) || s.sheet) return true;
    }
    return false;
  }
  function waitsAt() {
    var n = document.documentElement;
    while (n && n.lastChild) n = n.lastChild;
    var script = n && (n.nodeType === 1 ? n : n.parentNode);
    if (!script || script.localName !== 'script') return null;
    if (script.hasAttribute('src') && !came.has(script) && fromServer(script.src)) return script;
    return sheetOnItsWay() ? script : null;
  }
  var waiting = null, since = 0;
  function parserWaits() {
    var script = waitsAt();
    if (script !== waiting) {
      waiting = script;
      since = performance.now();
    }
    return script !== null && performance.now() - since >= %1;
  }
  globalThis.tarnelPageRead = function () {
    if (document.readyState === 'loading' && !parserWaits()) return false;
    if (document.documentElement) document.documentElement.getBoundingClientRect();
    return true;
  };
})();
)JS";

// The question: which document answers (its time origin and address), and
// whether its own text is read. A page the script above did not reach (an
// engine's own page) is read once parsed.
const char kAskRead[] =
    "[performance.timeOrigin, typeof tarnelPageRead === 'function' ? tarnelPageRead()"
    " : document.readyState !== 'loading', location.href]";

// A document whose navigation began this long before its load was asked for
// is the one the view held before (the clocks of the window and the renderer
// may stand a little apart).
constexpr double kOlderDocumentMs = 1000;
} // namespace

void PreviewBrowser::holdWebEngine()
{
    held() = true;
}

void PreviewBrowser::releaseWebEngine()
{
    if (!held())
        return;
    held() = false;
    const QList<QPointer<PreviewBrowser>> list = std::exchange(waiting(), {});
    for (const QPointer<PreviewBrowser> &browser : list)
        if (browser && browser->m_pending)
            browser->request();
}

PreviewBrowser::PreviewBrowser(QWidget *parent)
    : QWidget(parent)
    , m_giveBack(new QTimer(this))
    , m_note(new PageNote(this))
    , m_outside(new OutsideWatch(this))
    , m_cover(new QLabel(this))
    , m_uncover(new QTimer(this))
    , m_readCheck(new QTimer(this))
{
    m_readCheck->setInterval(ReadCheckMs);
    connect(m_readCheck, &QTimer::timeout, this, &PreviewBrowser::checkRead);
    m_cover->setObjectName("cover");
    m_cover->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cover->hide();
    m_uncover->setSingleShot(true);
    m_uncover->setInterval(UncoverMs);
    connect(m_uncover, &QTimer::timeout, this, &PreviewBrowser::uncover);
    setObjectName("WebBrowser1");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_giveBack->setSingleShot(true);
    m_giveBack->setInterval(GiveBackMs);
    connect(m_giveBack, &QTimer::timeout, this, &PreviewBrowser::giveBack);
    // Loading again ends a renderer that does not answer and makes the view
    // anew; what the page waited for in vain is asked for again.
    connect(m_note, &PageNote::reload, this, [this] {
        askServersAgain();
        loadLocation();
    });
    // The page loads again without what it waited for in vain, so that it
    // shows; the person is told what that was.
    connect(m_outside, &OutsideWatch::gaveUp, this, [this](const QStringList &addresses) {
        emit GaveUpWaiting(OutsideWatch::text(addresses));
        if (m_view && !m_pending)
            loadLocation();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && (now == this || isAncestorOf(now)))
            emit GotFocus();
    });
}

PreviewBrowser::~PreviewBrowser()
{
    // The web view goes with the widgets below, after this body: answers the
    // page still owes are given then, and must find no preview to act on.
    *m_self = nullptr;
}

QWebEngineView *PreviewBrowser::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName("view");
    auto *page = new QuietPage(TarnelWebProfile(), m_view);
    m_view->setPage(page);
    m_outside->watch(page);
    connect(page, &QuietPage::scriptDialog, this, &PreviewBrowser::ScriptMessage);
    m_note->follow(page->watch());
    connect(page->watch(), &PageWatch::stateChanged, this, [this](PageWatch::State state) {
        if (state != PageWatch::State::Answering)
            emit stoppedAnswering();
    });
    m_view->setGeometry(rect());
    m_view->show();
    QWebEngineScript read;
    read.setName(QStringLiteral("pageread"));
    read.setSourceCode(QString::fromLatin1(kPageRead).arg(ServerWaitMs));
    read.setInjectionPoint(QWebEngineScript::DocumentCreation);
    read.setWorldId(QWebEngineScript::ApplicationWorld);
    read.setRunsOnSubFrames(false);
    page->scripts().insert(read);
    connect(m_view, &QWebEngineView::loadStarted, this, [this] {
        m_asked = false;
        // A question put to the page before may go to a document that is now
        // gone and never be answered: the new one is asked afresh.
        m_checking = false;
        giveWayToWindow();
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A load asked while the last one still went on ends with it: the
        // engine tells of one end only.
        m_asked = false;
        giveWayToWindow();
        if (!m_read)
            setRead();
        // A page that loaded before it was asked whether it is read is told
        // apart from the next one by when its load began.
        if (m_origin == 0) {
            const double askedAt = m_askedAt;
            m_view->page()->runJavaScript(QStringLiteral("performance.timeOrigin"), QWebEngineScript::ApplicationWorld,
                                          [cell = m_self, askedAt](const QVariant &origin) {
                                              PreviewBrowser *self = *cell;
                                              if (self && self->m_askedAt == askedAt && origin.isValid())
                                                  self->m_origin = origin.toDouble();
                                          });
        }
        // Where the page, now whole, was too short to stand where the person
        // left it, it goes there now, unless the person has scrolled since.
        if (std::exchange(m_scrollAgain, false))
            m_view->page()->runJavaScript(QStringLiteral("if (window.scrollX === %1 && window.scrollY === %2)"
                                                         " window.scrollTo(%3, %4);")
                                              .arg(m_scrolledTo.x())
                                              .arg(m_scrolledTo.y())
                                              .arg(m_scroll.x())
                                              .arg(m_scroll.y()),
                                          QWebEngineScript::ApplicationWorld);
        ++m_loads;
        qCInfo(lcPreview, "load finished %s %dx%d", ok ? "ok" : "failed", m_view->width(), m_view->height());
        emit loadFinished(ok);
    });
    connect(m_view, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        emit NavigateComplete2(url.toString());
    });
    connect(m_view->page(), &QWebEnginePage::linkHovered, this, &PreviewBrowser::StatusTextChange);
    connect(m_view->page(), &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF &at) {
        if (m_shown)
            m_seenScroll = at;
    });
    return m_view;
}

bool PreviewBrowser::isReading() const
{
    if (!m_view)
        return false;
    const auto *page = qobject_cast<const QuietPage *>(m_view->page());
    if (page && page->watch()->state() != PageWatch::State::Answering)
        return false;
    return !m_read;
}

void PreviewBrowser::beginLoad()
{
    m_asked = true;
    m_scrollAgain = false;
    m_read = false;
    m_askedAt = double(QDateTime::currentMSecsSinceEpoch());
    m_oldOrigin = std::exchange(m_origin, 0);
    m_readCheck->start();
}

void PreviewBrowser::checkRead()
{
    if (m_read || !m_view) {
        m_readCheck->stop();
        return;
    }
    // A question whose document went before it answered (left for a page in
    // another renderer) is never answered: after a while it is asked anew.
    if (m_checking && m_questionAsked.isValid() && m_questionAsked.elapsed() < ReadAnswerMs)
        return;
    m_checking = true;
    m_questionAsked.start();
    // Asked in the program's own world: the page's scripts can neither see
    // the question nor answer it.
    const double askedAt = m_askedAt;
    const quint64 question = ++m_question;
    m_view->page()->runJavaScript(QString::fromLatin1(kAskRead), QWebEngineScript::ApplicationWorld,
                                  [cell = m_self, askedAt, question](const QVariant &answer) {
                                      PreviewBrowser *self = *cell;
                                      if (!self)
                                          return;
                                      // An answer to a question forgotten since
                                      // leaves the one asked after it waiting.
                                      if (question == self->m_question)
                                          self->m_checking = false;
                                      const QVariantList a = answer.toList();
                                      if (self->m_read || askedAt != self->m_askedAt || a.size() != 3)
                                          return;
                                      // Until the new page is in, the one before answers: in a
                                      // view made for this load, the empty document every view
                                      // starts with.
                                      const double origin = a.at(0).toDouble();
                                      if (origin == self->m_oldOrigin || origin + kOlderDocumentMs < askedAt
                                          || a.at(2).toString() == QLatin1String("about:blank"))
                                          return;
                                      self->m_origin = origin;
                                      if (a.at(1).toBool())
                                          self->setRead();
                                  });
}

void PreviewBrowser::setRead()
{
    m_read = true;
    m_readCheck->stop();
    qCInfo(lcPreview, "page read");
    // A view made again goes back to where the person left the page; a
    // covered one shows once it stands there.
    if (m_restoreScroll && m_view) {
        m_restoreScroll = false;
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(%1, %2); [window.scrollX, window.scrollY]")
                                          .arg(m_scroll.x())
                                          .arg(m_scroll.y()),
                                      QWebEngineScript::ApplicationWorld,
                                      [cell = m_self](const QVariant &answer) {
                                          PreviewBrowser *self = *cell;
                                          if (!self)
                                              return;
                                          // Pictures still on their way may make the page
                                          // long enough only once they are in.
                                          const QVariantList at = answer.toList();
                                          if (at.size() == 2 && QPointF(at[0].toDouble(), at[1].toDouble()) != self->m_scroll) {
                                              self->m_scrolledTo = QPointF(at[0].toDouble(), at[1].toDouble());
                                              self->m_scrollAgain = true;
                                          }
                                          self->uncover();
                                      });
    } else {
        uncover();
    }
    emit pageRead();
}

bool PreviewBrowser::isLoading() const
{
    if (!m_view)
        return false;
    // A page whose renderer no longer answers gets no further: the next load
    // ends that renderer.
    const auto *page = qobject_cast<const QuietPage *>(m_view->page());
    if (page && page->watch()->state() != PageWatch::State::Answering)
        return false;
    // Asked for and not yet started counts: the engine reports a load only
    // a moment after it was asked for.
    return m_asked || m_view->page()->isLoading();
}

void PreviewBrowser::request()
{
    m_pending = true;
    if (!m_shown)
        return;
    // While the program starts, only a preview with a web view already loads.
    if (!m_view && held()) {
        if (!waiting().contains(this))
            waiting().append(this);
        return;
    }
    loadLocation();
}

void PreviewBrowser::dropStuckView()
{
    auto *page = m_view ? qobject_cast<QuietPage *>(m_view->page()) : nullptr;
    if (!page || page->watch()->state() == PageWatch::State::Answering)
        return;
    // A renderer that does not answer would not show the next page either,
    // nor leave the one it holds: it ends, and the view is made again.
    page->watch()->endRenderer();
    dropView();
    m_restoreScroll = false;
    m_seenScroll = QPointF();
}

void PreviewBrowser::loadLocation()
{
    dropStuckView();
    m_pending = false;
    const QString address = m_location;
    if (isBlank(address)) {
        if (m_view) {
            beginLoad();
            m_view->setHtml(QString());
        }
        return;
    }
    if (address.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
        const QString text = address.mid(6).toHtmlEscaped();
        ensureView();
        beginLoad();
        m_view->setHtml(QStringLiteral("<html><body><p>") + text + QStringLiteral("</p></body></html>"));
        return;
    }
    QUrl url;
    if (m_typed)
        url = QFileInfo::exists(address) ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath())
                                         : QUrl::fromUserInput(address);
    else if (address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        url = QUrl::fromLocalFile(address.mid(7));
    else
        url = QUrl(address);
    // The page shown again (a refresh after typing) stays where the person
    // had scrolled it.
    if (m_view && m_view->url() == url && !m_restoreScroll) {
        m_scroll = m_seenScroll;
        m_restoreScroll = !m_scroll.isNull();
    } else if (!m_view || m_view->url() != url) {
        m_seenScroll = QPointF();
    }
    if (m_view && m_view->url() == url)
        coverWhileLoading();
    qCInfo(lcPreview, "load asked");
    ensureView();
    beginLoad();
    m_view->load(url);
}

void PreviewBrowser::giveWayToWindow()
{
    // The preview's renderer gives way to the window: after each refresh of
    // a large page it lays the page out for seconds, and on a machine with
    // few processors the keys typed meanwhile would wait for it. It keeps
    // every processor the window leaves free. Each of its threads is asked
    // (a thread's priority is its own), once for each renderer.
    const qint64 pid = m_view ? m_view->page()->renderProcessPid() : 0;
    if (pid <= 0 || pid == m_gaveWay || pid == QCoreApplication::applicationPid())
        return;
    m_gaveWay = pid;
    const QStringList threads = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads)
        ::setpriority(PRIO_PROCESS, id_t(thread.toLongLong()), RendererNiceness);
    emit rendererStarted();
}

void PreviewBrowser::coverWhileLoading()
{
    // Only a page that shows, and never under the person's keys or pointer
    // in it: hiding the view would take its focus away.
    const QWidget *focus = QApplication::focusWidget();
    if (m_cover->isVisible() || !m_view->isVisible() || isReading()
        || (focus && (focus == m_view || m_view->isAncestorOf(focus))))
        return;
    m_cover->setPixmap(m_view->grab());
    m_cover->setGeometry(rect());
    // Under the note that says the page does not answer, should it show.
    m_cover->stackUnder(m_note);
    m_cover->show();
    m_view->hide();
    m_uncover->start();
}

void PreviewBrowser::uncover()
{
    m_uncover->stop();
    if (!m_cover->isVisible())
        return;
    // The view shows its last picture until the new page has drawn itself;
    // only then does the cover go.
    if (m_view)
        m_view->show();
    m_cover->hide();
    m_cover->clear();
}

void PreviewBrowser::Navigate(const QString &address)
{
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
        Navigate2(a);
        return;
    }
    if (a != m_location)
        m_restoreScroll = false;
    // An address typed is asked for as the person means it: whole.
    askServersAgain();
    m_location = a;
    m_typed = true;
    request();
}

void PreviewBrowser::Navigate2(const QString &address)
{
    if (address != m_location)
        m_restoreScroll = false;
    m_location = address;
    m_typed = false;
    if (isBlank(address)) {
        // A blank preview needs no web engine yet.
        m_pending = false;
        m_restoreScroll = false;
        if (m_view) {
            beginLoad();
            m_view->setHtml(QString());
        }
        return;
    }
    request();
}

void PreviewBrowser::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (!shown) {
        if (m_view)
            m_giveBack->start();
        return;
    }
    m_giveBack->stop();
    if (m_pending || (!m_view && !isBlank(m_location)))
        request();
}

void PreviewBrowser::giveBack()
{
    if (m_shown || !m_view)
        return;
    // The page's place is kept for when the preview is shown again: where it
    // last stood on screen (a covered page may report itself at the top).
    m_scroll = m_seenScroll;
    m_restoreScroll = !m_scroll.isNull();
    dropView();
    m_pending = !isBlank(m_location);
}

void PreviewBrowser::dropView()
{
    uncover();
    m_asked = false;
    m_read = true;
    m_checking = false;
    m_readCheck->stop();
    m_origin = m_oldOrigin = 0;
    delete std::exchange(m_view, nullptr);
    m_note->hide();
    // The window puts its web views on screen from a list it makes anew only
    // when it paints, and a view that goes while none of it can be seen (a
    // pane squeezed to nothing, a document under another) asks for no paint:
    // the next time the window is uncovered it would compose the view that is
    // gone. The window paints once now, and its list forgets the view.
    if (QWidget *top = window(); top != this)
        top->update();
}

void PreviewBrowser::GoBack()
{
    if (m_view)
        m_view->back();
}

void PreviewBrowser::GoForward()
{
    if (m_view)
        m_view->forward();
}

void PreviewBrowser::askServersAgain()
{
    m_outside->forget();
}

void PreviewBrowser::Refresh()
{
    askServersAgain();
    dropStuckView();
    if (m_view)
        m_view->reload();
    else if (!isBlank(m_location))
        request();
}

void PreviewBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    // A picture of another size would show the wrong page: the view shows as it goes.
    uncover();
}
