#include "document/designview.h"

#include "document/designbridge.h"
#include "document/designmerge.h"
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/insertroutines.h"
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QMimeData>
#include <utility>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Runs in the view's own script world once each page is ready: turns design
// mode on and reports edits, the selection's format and the element under the
// pointer to the bridge.
const char kDesignScript[] = R"JS(
(function () {
  if (window.__tarnel) return;
  var T = window.__tarnel = {};
  var blocks = {P:1, PRE:1, ADDRESS:1, H1:1, H2:1, H3:1, H4:1, H5:1, H6:1,
                OL:1, UL:1, DIR:1, MENU:1, DT:1, DD:1};
  T.html = function () {
    // Every node of the document, so comments before or after the html element stay.
    var out = [];
    for (var n = document.firstChild; n; n = n.nextSibling) {
      if (n.nodeType === 10) {
        var s = '<!DOCTYPE ' + n.name;
        if (n.publicId) s += ' PUBLIC "' + n.publicId + '"';
        else if (n.systemId) s += ' SYSTEM';
        if (n.systemId) s += ' "' + n.systemId + '"';
        out.push(s + '>');
      } else if (n.nodeType === 8) {
        out.push('<!--' + n.data + '-->');
      } else if (n.nodeType === 1) {
        out.push(n.outerHTML);
      }
    }
    return out.join('\n');
  };
  T.block = function () {
    var s = window.getSelection();
    var n = s && s.rangeCount ? s.anchorNode : null;
    while (n && n !== document.body) {
      if (n.nodeType === 1 && blocks[n.tagName]) return n.tagName.toLowerCase();
      n = n.parentNode;
    }
    return '';
  };
  T.query = function (name) {
    try { return String(document.queryCommandValue(name) || ''); } catch (e) { return ''; }
  };
  T.sheet = new CSSStyleSheet();
  document.adoptedStyleSheets = [T.sheet];
  T.style = function (borders, details) {
    // Source the page cannot show (server code and the like) stands as a small marker.
    var css = 'tarnel-keep { display: inline-block; font: 9px monospace; line-height: 1; padding: 1px 2px;'
      + ' margin: 0 1px; border: 1px solid #c0a060; border-radius: 2px; background: #fff4d8;'
      + ' color: #806020; vertical-align: middle; -webkit-user-modify: read-only; }\n'
      + 'tarnel-keep::before { content: attr(data-label); }\n';
    if (borders) css += 'table, td, th { outline: 1px dotted #808080; }\n';
    if (details) css += 'p, div, form, li, dd, dt { outline: 1px dashed #c0c0c0; }\n'
      + 'a[name]:not([href])::before { content: "\u2693"; color: #808080; }\n'
      + 'br::after { content: "\u21b5"; color: #a0a0a0; }\n';
    T.sheet.replaceSync(css);
  };
  T.paste = function (h) {
    var s = window.getSelection();
    if (!s.rangeCount || !document.body.contains(s.anchorNode)) {
      var r = document.createRange();
      r.selectNodeContents(document.body);
      r.collapse(false);
      s.removeAllRanges();
      s.addRange(r);
    }
    document.execCommand('insertHTML', false, h);
  };
  // The comments that stand for kept source become marker elements the user
  // can see and delete but not type into; the host turns them back.
  T.markers = function () {
    if (!document.body) return;
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT);
    var found = [];
    for (var c = walker.nextNode(); c; c = walker.nextNode()) {
      var m = /^tarnel-keep:(\d+):(.*)$/.exec(c.data);
      if (m) found.push([c, m[1], m[2]]);
    }
    found.forEach(function (f) {
      var el = document.createElement('tarnel-keep');
      el.setAttribute('data-n', f[1]);
      el.setAttribute('data-label', f[2] || '<?>');
      el.setAttribute('contenteditable', 'false');
      f[0].parentNode.replaceChild(el, f[0]);
    });
  };
  T.cell = function () {
    var s = window.getSelection();
    var n = s && s.rangeCount ? s.anchorNode : null;
    while (n && n !== document.body) {
      if (n.nodeType === 1 && (n.tagName === 'TD' || n.tagName === 'TH')) return n;
      n = n.parentNode;
    }
    return null;
  };
  T.row = function () {
    var cell = T.cell();
    if (!cell) return;
    var row = cell.parentNode, fresh = document.createElement('tr');
    for (var i = 0; i < row.cells.length; i++) {
      var td = document.createElement('td');
      if (row.cells[i].colSpan > 1) td.colSpan = row.cells[i].colSpan;
      fresh.appendChild(td);
    }
    row.parentNode.insertBefore(fresh, row.nextSibling);
  };
  T.column = function () {
    var cell = T.cell();
    if (!cell) return;
    var table = cell.closest('table'), at = cell.cellIndex;
    for (var r = 0; r < table.rows.length; r++) {
      var row = table.rows[r];
      if (row.closest('table') !== table) continue;
      var next = row.cells[Math.min(at, row.cells.length - 1) + 1] || null;
      row.insertBefore(document.createElement('td'), next);
    }
  };
  T.exec = function (name, value) {
    try { document.execCommand(name, false, value); } catch (e) {}
  };
  // The list commands switch a list off when the selection is in one of
  // their kind already; asked here, when the command runs, so an earlier
  // command still on its way cannot mislead the choice.
  T.list = function (name) {
    if (!document.queryCommandState(name)) T.exec(name);
  };
  // Edits are counted, never written out as they happen: a key costs the
  // same on a page of any size. The host takes the HTML when it reads it,
  // and only when the count moved since the HTML it has.
  T.count = 0;
  T.take = function (known) {
    return T.count === known ? [T.count] : [T.count, T.html()];
  };
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var host = T.host = channel.objects.host;
    var lastTag = null, lastHref = null;
    function display() {
      // Before the person has put a caret in the page there is no
      // selection, and nothing to show in the format bar.
      var s = window.getSelection();
      if (!s || !s.rangeCount) { host.display('none', '', '', document.title); return; }
      host.display(T.block(), T.query('fontName'), T.query('fontSize'), document.title);
    }
    T.markers();
    document.designMode = 'on';
    new MutationObserver(function () { host.changed(++T.count); display(); })
      .observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
    document.addEventListener('selectionchange', display);
    document.addEventListener('mousemove', function (e) {
      var el = document.elementFromPoint(e.clientX, e.clientY);
      var a = el && el.closest ? el.closest('a') : null;
      var tag = a ? 'a' : (el && el.tagName ? el.tagName.toLowerCase() : '');
      var href = a ? (a.getAttribute('href') || '') : '';
      if (tag !== lastTag || href !== lastHref) {
        lastTag = tag; lastHref = href;
        host.hover(tag, href);
      }
    }, true);
    document.addEventListener('mouseover', function () { host.over(document.title); }, true);
    document.addEventListener('keypress', function () { host.keypress(document.title); }, true);
    // The display first, so the page's title is known when it reports ready.
    display();
    host.loaded(T.html());
  });
})();
)JS";

QString jsString(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The engine copies a page's addresses made whole against the page's own
// address, with a placeholder in them written as percent escapes: addresses
// beside the page go back to the relative form the page has, others become
// file addresses, and the placeholders are placeholders again.
QString copiedAddressesAsWritten(QString html, const QUrl &page)
{
    if (!page.isValid() || page.isLocalFile())
        return html;
    const QString folder =
        page.adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    const QString root = page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                             .toString(QUrl::FullyEncoded);
    if (folder.size() > root.size())
        html.replace(folder, QString());
    if (!root.isEmpty())
        html.replace(root + QLatin1Char('/'), QStringLiteral("file:///"));
    static const QRegularExpression escaped(QStringLiteral("%EE%80%80(\\d+)%EE%80%81"),
                                            QRegularExpression::CaseInsensitiveOption);
    html.replace(escaped, QStringLiteral("\uE000\\1\uE001"));
    return html;
}

QString cleanFontName(QString name)
{
    name = name.section(QLatin1Char(','), 0, 0).trimmed();
    if (name.size() >= 2 && (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\''))))
        name = name.mid(1, name.size() - 2);
    return name;
}

struct BlockName
{
    const char *tag;
    const char *name;
};

const BlockName kBlocks[] = {
    {"", "Normal"}, {"pre", "Formatted"}, {"address", "Address"},
    {"h1", "Heading 1"}, {"h2", "Heading 2"}, {"h3", "Heading 3"},
    {"h4", "Heading 4"}, {"h5", "Heading 5"}, {"h6", "Heading 6"},
    {"ol", "Numbered List"}, {"ul", "Bulleted List"}, {"dir", "Directory List"},
    {"menu", "Menu List"}, {"dt", "Definition Term"}, {"dd", "Definition"}, {"p", "Paragraph"},
};

} // namespace

DesignView::DesignView(QWidget *parent)
    : QWidget(parent)
    , m_host(PageAddress::NewHost(QString::fromLatin1(PageAddress::DesignHost)))
{
    setObjectName("Design");
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && (now == this || isAncestorOf(now)))
            emit GotFocus();
    });
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &DesignView::restoreCopiedSource);
}

bool DesignView::holdsKeyboard() const
{
    if (!m_view || !isVisible())
        return false;
    QWidget *surface = m_view->focusProxy() ? m_view->focusProxy() : m_view;
    return surface->window()->focusWidget() == surface;
}

void DesignView::restoreCopiedSource()
{
    // Only a copy out of this page: its keys (the page copies by itself) or
    // the Edit menu's Copy and Cut shortly before.
    const bool asked = m_copyAsked.isValid() && m_copyAsked.elapsed() < 3000;
    if (!asked && !holdsKeyboard())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (!data)
        return;
    // The copy carries the source the person wrote, never the placeholders
    // the page holds in its place.
    const QString text = data->hasText() ? m_source.restore(data->text()) : QString();
    const QString html = data->hasHtml() ? m_source.restore(copiedAddressesAsWritten(data->html(), m_view->url()))
                                         : QString();
    if ((!data->hasText() || text == data->text()) && (!data->hasHtml() || html == data->html()))
        return;
    m_copyAsked.invalidate();
    auto *restored = new QMimeData;
    if (data->hasText())
        restored->setText(text);
    if (data->hasHtml())
        restored->setHtml(html);
    clipboard->setMimeData(restored);
}

DesignView::~DesignView()
{
    withdrawPage();
    // The page answers what it was still asked as it goes: it goes while this
    // view is whole, so the answers find it as it was.
    delete std::exchange(m_view, nullptr);
}

void DesignView::withdrawPage()
{
    if (m_published)
        PageScheme::Withdraw(std::exchange(m_published, 0));
}

QString DesignView::blockFormatName(const QString &tag)
{
    for (const BlockName &b : kBlocks)
        if (tag.compare(QLatin1String(b.tag), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(b.name);
    return QStringLiteral("Normal");
}

QString DesignView::blockFormatTag(const QString &name)
{
    for (const BlockName &b : kBlocks)
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return *b.tag ? QString::fromLatin1(b.tag) : QStringLiteral("div");
    return QString();
}

QWebEngineView *DesignView::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName("view");
    auto *page = new QuietPage(TarnelWebProfile(), m_view);
    m_view->setPage(page);
    QWebEngineSettings *s = page->settings();
    // The page's own scripts never run while it is being edited.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    m_bridge = new DesignBridge(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("host"), m_bridge);
    page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);

    // The channel's own script goes in the same script as the view's, ahead
    // of it: a script of its own injected at the document's creation is
    // missed on a page loaded as the program starts, and the view's script
    // then finds no channel to report through.
    QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    channelJs.open(QIODevice::ReadOnly);
    QWebEngineScript design;
    design.setName(QStringLiteral("design"));
    design.setSourceCode(QString::fromUtf8(channelJs.readAll()) + QLatin1Char('\n') + QString::fromUtf8(kDesignScript));
    design.setInjectionPoint(QWebEngineScript::DocumentReady);
    design.setWorldId(QWebEngineScript::ApplicationWorld);
    design.setRunsOnSubFrames(false);
    page->scripts().insert(design);

    connect(m_bridge, &DesignBridge::pageLoaded, this, [this](const QString &html) {
        if (m_ready)
            return;
        m_html = m_initialHtml = html;
        m_ready = true;
        applyStyle();
        emit Loaded();
    });
    connect(m_bridge, &DesignBridge::pageChanged, this, [this](int count) {
        if (!m_ready)
            return; // a late report of the page before
        m_unanswered = false;
        countEdits(count);
        m_takeSoon->start();
    });
    m_takeSoon = new QTimer(this);
    m_takeSoon->setSingleShot(true);
    m_takeSoon->setInterval(TakeAfterEditMs);
    connect(m_takeSoon, &QTimer::timeout, this, [this] {
        if (m_ready && !m_unanswered)
            askForHtml(nullptr);
    });
    connect(m_bridge, &DesignBridge::displayChanged, this,
            [this](const QString &block, const QString &fontName, const QString &fontSize, const QString &title) {
                // "none": no selection in the page yet, so no format either.
                m_block = block == QLatin1String("none") ? QString() : blockFormatName(block);
                m_fontName = cleanFontName(fontName);
                m_fontSize = fontSize;
                m_title = m_source.restore(title);
                emit DisplayChanged();
            });
    // What the page reports goes to the person with the source in place of
    // its placeholders: a title or an address may hold server code.
    connect(m_bridge, &DesignBridge::hovered, this, [this](const QString &tag, const QString &href) {
        m_hoverTag = tag;
        m_hoverHref = m_source.restore(href);
        emit onmousemove();
    });
    connect(m_bridge, &DesignBridge::mouseOver, this, [this](const QString &title) {
        m_title = m_source.restore(title);
        emit onmouseover();
    });
    connect(m_bridge, &DesignBridge::keyPressed, this, [this](const QString &title) {
        m_title = m_source.restore(title);
        emit onkeypress();
    });

    // A page the engine cannot load, or an engine that stops, leaves the
    // source as it was; the person hears of it once per page.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok && !m_ready && !m_source.source().isEmpty() && !m_view->page()->isLoading())
            reportFailure();
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    reportFailure();
            });

    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit ShowContextMenu(pos.x(), pos.y()); });
    m_view->setGeometry(rect());
    m_view->show();
    return m_view;
}

void DesignView::reportFailure()
{
    if (m_failureTold)
        return;
    m_failureTold = true;
    MsgBox(QStringLiteral("The design view could not show this page. The source is kept as it was; "
                          "edits the design view had not yet given back are lost."),
           MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
}

// One read of the page's HTML: whether its answer came, and the wait for it.
struct DesignView::Read
{
    bool answered = false;
    QEventLoop *wait = nullptr;
};

void DesignView::askForHtml(const std::shared_ptr<Read> &read)
{
    QPointer<DesignView> self = this;
    const quint64 page = m_pageSerial;
    m_view->page()->runJavaScript(
        QStringLiteral("window.__tarnel && window.__tarnel.take ? window.__tarnel.take(%1) : null").arg(m_htmlCount),
        QWebEngineScript::ApplicationWorld, [self, page, read](const QVariant &answer) {
            // An answer of a page since replaced says nothing of the page now.
            if (self && self->m_pageSerial == page)
                self->takeAnswer(answer);
            if (read) {
                read->answered = true;
                if (read->wait)
                    read->wait->quit();
            }
        });
}

void DesignView::takeAnswer(const QVariant &answer)
{
    const QVariantList taken = answer.toList();
    if (taken.isEmpty())
        return;
    m_unanswered = false;
    const int count = taken.at(0).toInt();
    countEdits(count);
    // Answers come in the order asked; the HTML of the latest count stands.
    if (taken.size() > 1 && count >= m_htmlCount) {
        m_html = taken.at(1).toString();
        m_htmlCount = count;
    }
}

void DesignView::countEdits(int count)
{
    if (count <= m_editCount)
        return;
    m_editCount = count;
    emit Changed();
}

bool DesignView::settle()
{
    if (!m_view || !m_ready)
        return true;
    // Given up on already, and silent since: the person knows, and every
    // read until it answers again would only keep them waiting anew.
    if (m_unanswered)
        return false;
    auto *quiet = qobject_cast<QuietPage *>(m_view->page());
    PageWatch *watch = quiet ? quiet->watch() : nullptr;
    // A renderer that ended answers nothing; its end has been told.
    if (watch && watch->state() == PageWatch::State::Ended)
        return false;

    const quint64 page = m_pageSerial;
    const qint64 pid = m_view->page()->renderProcessPid();
    const qint64 waitedBefore = PageWatch::waitedForProcessorMs(pid);
    QElapsedTimer asked;
    asked.start();
    auto read = std::make_shared<Read>();
    askForHtml(read);

    QPointer<DesignView> self = this;
    QEventLoop wait;
    read->wait = &wait;
    QTimer look;
    look.setInterval(50);
    bool gaveUp = false;
    connect(&look, &QTimer::timeout, &wait, [&] {
        if (!self || self->m_pageSerial != page) {
            wait.quit();
            return;
        }
        if (watch && watch->state() == PageWatch::State::Ended) {
            wait.quit();
            return;
        }
        const qint64 elapsed = asked.elapsed();
        const qint64 waited = PageWatch::waitedForProcessorMs(pid);
        const qint64 own = waited < 0 || waitedBefore < 0
            ? elapsed
            : elapsed - qBound<qint64>(0, waited - waitedBefore, elapsed);
        if (own >= MostUnansweredMs || elapsed >= MostWaitMs) {
            gaveUp = true;
            wait.quit();
        }
    });
    look.start();
    ++m_settling;
    // The person's keys and clicks wait until the answer is in: they could
    // close or change the document that is being read.
    if (!read->answered)
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    read->wait = nullptr;
    if (!self)
        return false;
    const bool answered = read->answered || m_pageSerial != page;
    // Told once: a read that waited inside this one may have given up first.
    // Still part of the read: the document stays whole while the person reads it.
    if (!answered && gaveUp && !m_unanswered) {
        m_unanswered = true;
        tellUnanswered();
        if (!self)
            return false;
    }
    if (--m_settling == 0)
        emit ReadDone();
    return answered;
}

void DesignView::tellUnanswered()
{
    MsgBox(QStringLiteral("The design view is not answering, so its latest edits could not be read. The page is "
                          "taken as the design view last gave it back: what was typed or changed in it after that "
                          "is not in the text."),
           MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
}

bool DesignView::IsDirty()
{
    settle();
    return m_ready && m_editCount != m_cleanCount;
}

QString DesignView::DocumentHTML()
{
    settle();
    if (!m_ready || m_html == m_initialHtml)
        return m_source.source();
    if (m_mergedFor != m_html) {
        DesignMergeOptions options;
        options.lowerTags = InsertText::TagCaseLower();
        const QString before = m_source.normalize(m_initialHtml);
        const QString after = m_source.normalize(m_html);
        m_merged = m_source.restore(MergeDesignEdits(m_source.text(), before, after, options));
        m_mergedFor = m_html;
    }
    return m_merged;
}

void DesignView::runScript(const QString &code)
{
    if (m_view)
        m_view->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld);
}

void DesignView::applyStyle()
{
    runScript(QStringLiteral("window.__tarnel && window.__tarnel.style(%1, %2);")
                  .arg(m_borders ? "true" : "false", m_details ? "true" : "false"));
}

void DesignView::LoadDocument(const QString &path)
{
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Document);
    QByteArray bytes = read ? read->bytes : QByteArray();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    LoadPage(QString::fromUtf8(bytes), path);
}

void DesignView::LoadPage(const QString &html, const QString &path, PageScheme::Reach reach)
{
    ensureView();
    withdrawPage();
    m_path = path;
    m_html.clear();
    m_initialHtml.clear();
    m_mergedFor.clear();
    m_merged.clear();
    m_title.clear();
    m_ready = false;
    forgetPage();
    m_failureTold = false;
    m_source = ProtectedSource(html);
    // The page goes over as HTML whatever its name, whole and of any size, by
    // an address standing at its own path, so relative addresses reach the
    // files beside it; it is served from memory, never from a copy on disk.
    m_published = PageScheme::Publish(m_host, path, [text = m_source.text()] { return text; }, std::move(reach));
    m_view->load(PageAddress::Address(path, m_host));
}

void DesignView::forgetPage()
{
    ++m_pageSerial;
    m_editCount = m_htmlCount = m_cleanCount = 0;
    m_unanswered = false;
    if (m_takeSoon)
        m_takeSoon->stop();
}

void DesignView::Reset()
{
    withdrawPage();
    m_path.clear();
    m_html.clear();
    m_initialHtml.clear();
    m_mergedFor.clear();
    m_merged.clear();
    m_source = ProtectedSource();
    m_ready = false;
    forgetPage();
    if (m_view)
        m_view->setHtml(QString());
}

void DesignView::PasteHTML(const QString &html)
{
    runScript(QStringLiteral("window.__tarnel && window.__tarnel.paste(%1);").arg(jsString(html)));
}

void DesignView::setShowBorders(bool on)
{
    m_borders = on;
    applyStyle();
}

void DesignView::setShowDetails(bool on)
{
    m_details = on;
    applyStyle();
}

QVariant DesignView::ExecCommand(int command, const QVariant &argument)
{
    auto exec = [this](const char *name, const QString &value = QString()) {
        runScript(QStringLiteral("window.__tarnel && window.__tarnel.exec(%1, %2);")
                      .arg(jsString(QString::fromLatin1(name)), jsString(value)));
    };
    auto action = [this](QWebEnginePage::WebAction a) {
        if (m_view)
            m_view->page()->triggerAction(a);
    };
    const QString arg = argument.toString();
    switch (command) {
    case Bold: exec("bold"); break;
    case Copy:
        m_copyAsked.start();
        action(QWebEnginePage::Copy);
        break;
    case Cut:
        m_copyAsked.start();
        action(QWebEnginePage::Cut);
        break;
    case Delete: exec("delete"); break;
    case GetBlockFormat: return m_block;
    case GetFontName: return m_fontName;
    case GetFontSize: return m_fontSize;
    case Hyperlink: exec("createLink", arg); break;
    case Image: exec("insertImage", arg); break;
    case Indent: exec("indent"); break;
    case Italic: exec("italic"); break;
    case JustifyCenter: exec("justifyCenter"); break;
    case JustifyLeft: exec("justifyLeft"); break;
    case JustifyRight: exec("justifyRight"); break;
    case OrderedList: exec("insertOrderedList"); break;
    case Outdent: exec("outdent"); break;
    case Paste: action(QWebEnginePage::Paste); break;
    // Selection and history go through the page's script queue too, so a
    // command that follows (select all, then bold) sees their result.
    case Redo: exec("redo"); break;
    case RemoveFormat: exec("removeFormat"); break;
    case SelectAll: exec("selectAll"); break;
    case SetBackColor: exec("hiliteColor", arg); break;
    case SetBlockFormat: {
        const QString tag = blockFormatTag(arg);
        // The engine's formatBlock makes no lists; its list commands do, and
        // have no directory or menu list. They switch a list off when the
        // selection is in one already, so the list it is in is left alone.
        const bool numbered = tag == QLatin1String("ol");
        if (numbered || tag == QLatin1String("ul") || tag == QLatin1String("dir") || tag == QLatin1String("menu")) {
            runScript(QStringLiteral("window.__tarnel && window.__tarnel.list(%1);")
                          .arg(jsString(QLatin1String(numbered ? "insertOrderedList" : "insertUnorderedList"))));
        } else if (!tag.isEmpty()) {
            exec("formatBlock", tag);
        }
        break;
    }
    case SetFontName: exec("fontName", arg); break;
    case SetFontSize: exec("fontSize", arg); break;
    case SetForeColor: {
        // Six digits alone are taken as "#RRGGBB": the engine needs the "#".
        static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        exec("foreColor", digits.match(arg).hasMatch() ? QLatin1Char('#') + arg : arg);
        break;
    }
    case Underline: exec("underline"); break;
    case Undo: exec("undo"); break;
    case Unlink: exec("unlink"); break;
    case UnorderedList: exec("insertUnorderedList"); break;
    case InsertTableRow: runScript(QStringLiteral("window.__tarnel && window.__tarnel.row();")); break;
    case InsertTableColumn: runScript(QStringLiteral("window.__tarnel && window.__tarnel.column();")); break;
    default: break;
    }
    return QVariant();
}

void DesignView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}
