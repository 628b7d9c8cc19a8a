#include "document/quietpage.h"

#include "document/pageaddress.h"
#include "document/pagepass.h"
#include "document/pagewatch.h"

#include <QCoreApplication>
#include <utility>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// Runs in the page's own world before any of its scripts: the page's first
// alert, confirm or prompt goes through (and answers at once); every later
// one throws, so a script that asks in a loop ends instead of spinning.
const char kStopDialogs[] = R"JS(
(function () {
  var asked = false;
  ['alert', 'confirm', 'prompt'].forEach(function (name) {
    var native = window[name];
    if (typeof native !== 'function') return;
    window[name] = function () {
      if (asked) throw new Error('This page may show no more messages.');
      asked = true;
      return native.apply(window, arguments);
    };
  });
})();
)JS";

// Runs in the page's own world before any of its scripts. A page is an
// origin of its own that nothing shares, so the engine may refuse it storage
// and cookies (a script that touches them would stop) or keep no cookie it
// sets. It finds them in memory instead, its own and gone with it, as a
// local page keeps them apart.
const char kMemoryStorage[] = R"JS(
(function () {
  function memoryStorage() {
    var items = new Map();
    var store = {
      getItem: function (k) { k = String(k); return items.has(k) ? items.get(k) : null; },
      setItem: function (k, v) { items.set(String(k), String(v)); },
      removeItem: function (k) { items.delete(String(k)); },
      clear: function () { items.clear(); },
      key: function (i) { var keys = Array.from(items.keys()); return i >= 0 && i < keys.length ? keys[i] : null; }
    };
    Object.defineProperty(store, 'length', { get: function () { return items.size; } });
    return store;
  }
  ['localStorage', 'sessionStorage'].forEach(function (name) {
    try { window[name]; return; } catch (e) {}
    var store = memoryStorage();
    try { Object.defineProperty(window, name, { get: function () { return store; }, configurable: true }); } catch (e) {}
  });
  // Refused outright, or taken and forgotten at once.
  var kept = false;
  try {
    document.cookie = '__tarnel_probe=1';
    kept = document.cookie.indexOf('__tarnel_probe=1') >= 0;
    if (kept) document.cookie = '__tarnel_probe=; max-age=0';
  } catch (e) {}
  if (!kept) {
    var jar = new Map();
    try {
      Object.defineProperty(document, 'cookie', {
        configurable: true,
        get: function () { return Array.from(jar, function (p) { return p[0] + '=' + p[1]; }).join('; '); },
        set: function (text) {
          var pair = String(text).split(';')[0], at = pair.indexOf('=');
          if (at > 0) jar.set(pair.slice(0, at).trim(), pair.slice(at + 1).trim());
        }
      });
    } catch (e) {}
  }
})();
)JS";

// What fits in a status bar: the first line of the message, cut short.
QString oneLine(const QString &text)
{
    QString line = text.section(QLatin1Char('\n'), 0, 0).left(200);
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.size() < text.size() ? line + QStringLiteral("...") : line;
}

} // namespace

QuietPage::QuietPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_watch(new PageWatch(this))
{
    // A script opens no window (createWindow makes none), but the page asks
    // the program for each one, so that it can be counted: a window the
    // engine refuses by itself costs the program's own process memory it
    // never gives back, and a page asking on a timer would take ever more.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        // A link the person clicked is no script asking.
        if (!request.isUserInitiated())
            count(true);
    });
    QWebEngineScript stop;
    stop.setName(QStringLiteral("stopdialogs"));
    stop.setSourceCode(QString::fromLatin1(kStopDialogs));
    stop.setInjectionPoint(QWebEngineScript::DocumentCreation);
    stop.setWorldId(QWebEngineScript::MainWorld);
    stop.setRunsOnSubFrames(true);
    scripts().insert(stop);
    QWebEngineScript storage;
    storage.setName(QStringLiteral("memorystorage"));
    storage.setSourceCode(QString::fromLatin1(kMemoryStorage));
    storage.setInjectionPoint(QWebEngineScript::DocumentCreation);
    storage.setWorldId(QWebEngineScript::MainWorld);
    storage.setRunsOnSubFrames(true);
    scripts().insert(storage);
    // Each page shown is told once again.
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        m_told = false;
        m_dialogs = 0;
        m_windows = 0;
    });
}

QuietPage::~QuietPage()
{
    // No engine reads for this page any more (a preview given back or
    // closed, a dialog closed): the files judged for it, and those it still
    // waited for, go now, not at a next load of it that may never come.
    PagePass::LetGo(PageAddress::HostOf(url()));
}

QWebEnginePage *QuietPage::createWindow(WebWindowType)
{
    return nullptr;
}

bool QuietPage::count(bool window)
{
    if (window)
        ++m_windows;
    if (++m_dialogs <= MostDialogs)
        return true;
    // Said after "stopped": what the page mostly asked for.
    m_watch->endRenderer(2 * m_windows >= m_dialogs ? PageWatch::Reason::OpenedWindows
                                                    : PageWatch::Reason::AskedDialogs);
    return false;
}

void QuietPage::tell(const QString &text)
{
    // Each frame's first question passes the stop in the page, so a script
    // that makes a frame for every question would ask for ever.
    if (!count(false))
        return;
    // A page that reaches the engine's own dialogs past the stop above is
    // answered all the same, but told only once.
    if (std::exchange(m_told, true))
        return;
    emit scriptDialog(text);
}

QString QuietPage::dialogText(const QString &kind, const QString &message)
{
    return kind + QStringLiteral(": ") + oneLine(message);
}

void QuietPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    tell(dialogText(QStringLiteral("The page says"), msg));
}

bool QuietPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    // The engine asks the same way before it leaves a page that wants to be
    // asked: the preview always goes on to the page it is to show.
    if (msg == QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved."))
        return true;
    tell(dialogText(QStringLiteral("The page asks (answered Cancel)"), msg));
    return false;
}

bool QuietPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *)
{
    tell(dialogText(QStringLiteral("The page asks (answered Cancel)"), msg));
    return false;
}
