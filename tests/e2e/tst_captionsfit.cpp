// End to end on a real X server: every window the main window can show, every page of the Options
// dialog and every toolbox layer, at the default font, show each caption, button text and list entry
// whole, and no caption lies over a neighbour. Each window lists all of its offenders at once.
#include "e2e_program.h"

#include "commands/globalsearchwindow.h"
#include "dialogs/elements/framesplitter.h"
#include "dialogs/page/frmbackground.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/linenumbermargin.h"
#include "options/colorbox.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "tools/frmchecklinks.h"
#include "web/frmcheckupdates.h"
#include "widgets/fbutton.h"
#include "widgets/wrappingitemdelegate.h"
#include "widgets/wrappinglabel.h"

#include <QDir>
#include <QFileInfo>

#include <QAbstractItemView>
#include <QBitArray>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Where a control stands, for the list of offenders: its window, its name, its kind and its text.
QString describe(const QWidget *w, const QString &text = QString())
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QStringLiteral("(unnamed)");
    if (w->property("index").isValid())
        name += QStringLiteral("(%1)").arg(w->property("index").toInt());
    QString out = QStringLiteral("%1 %2 [%3]").arg(w->window()->objectName(), name,
                                                   QString::fromLatin1(w->metaObject()->className()));
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(text.left(60).replace(QLatin1Char('\n'), QLatin1Char('|')));
    return out;
}

QString sizes(const QSize &need, const QRect &room)
{
    return QStringLiteral(": needs %1x%2, has %3x%4").arg(need.width()).arg(need.height()).arg(room.width())
        .arg(room.height());
}

// A line a pixel taller than its room loses nothing of its letters (the font's height counts the
// blank below the lowest descender); any more and the letters are cut.
bool exceeds(const QSize &need, const QRect &room)
{
    return need.width() > room.width() || need.height() > room.height() + 1;
}

// The size of text laid out in width, wrapped at blanks (and, with anywhere, inside a word longer
// than the line) when wrap is set.
QSize textSize(const QFont &font, const QString &text, int width, bool wrap, bool anywhere)
{
    if (!wrap)
        return QFontMetrics(font).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text).size();
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    qreal height = 0, widest = 0;
    const QFontMetricsF fm(font);
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(width, 1));
            widest = qMax(widest, line.naturalTextWidth());
            height += fm.height();
        }
        layout.endLayout();
    }
    return QSize(qCeil(widest), qCeil(height));
}

// The text of a label as it is drawn in its contents, margin and indent taken off.
void checkLabel(const QLabel *l, QStringList &out)
{
    const QString text = l->text();
    if (text.isEmpty() || l->hasScaledContents())
        return;
    QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->indent() > 0) {
        if (l->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + l->indent());
        else if (l->alignment() & Qt::AlignRight)
            room.setRight(room.right() - l->indent());
    }
    QSize need;
    if (qobject_cast<const WrappingLabel *>(l)) {
        // It breaks a word longer than its line where it must.
        need = textSize(l->font(), text, room.width(), true, true);
        if (exceeds(need, room))
            out << describe(l, text) + sizes(need, room);
        return;
    }
    const bool rich = l->textFormat() == Qt::RichText
        || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (l->wordWrap())
            doc.setTextWidth(room.width());
        need = QSize(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    } else {
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (l->wordWrap())
            flags |= Qt::TextWordWrap;
        if (l->buddy())
            flags |= Qt::TextShowMnemonic;
        const int width = l->wordWrap() ? room.width() : 1 << 20;
        need = l->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), flags, text).size();
    }
    if (exceeds(need, room))
        out << describe(l, text) + sizes(need, room);
}

// Push buttons, check boxes and option buttons draw their text in the style's contents rectangle,
// beside the icon and, for the boxes, after the indicator.
void checkButton(const QAbstractButton *b, QStringList &out)
{
    const QString text = b->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(b))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto *push = qobject_cast<const QPushButton *>(b)) {
        if (push->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->menu())
            opt.features |= QStyleOptionButton::HasMenu;
    }
    QRect room = b->style()->subElementRect(contents, &opt, b);
    QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (!opt.icon.isNull())
        need.rwidth() += opt.iconSize.width() + 4;
    if (contents == QStyle::SE_PushButtonContents && (opt.features & QStyleOptionButton::HasMenu))
        room.setRight(room.right() - b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b));
    if (exceeds(need, room))
        out << describe(b, text) + sizes(need, room);
}

void checkToolButton(const QToolButton *b, QStringList &out)
{
    if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    const QRect room = b->rect().adjusted(2, 2, -2, -2);
    if (exceeds(need, room))
        out << describe(b, b->text()) + sizes(need, room);
}

// An output box whose text cannot be scrolled by typing shows it whole or not at all.
void checkLineEdit(const QLineEdit *e, QStringList &out)
{
    if (!e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
        return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    room = room.marginsRemoved(e->textMargins());
    constexpr int horizontalMargin = 2; // the line edit's own, on each side
    room.adjust(horizontalMargin, 0, -horizontalMargin, 0);
    const QSize need(e->fontMetrics().horizontalAdvance(e->text()), e->fontMetrics().height());
    if (exceeds(need, room))
        out << describe(e, e->text()) + sizes(need, room);
}

// A combo box shows its current text beside its icon, and its drop-down shows every entry whole.
void checkCombo(QComboBox *c, QStringList &out)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QString text = c->currentText();
    if (!text.isEmpty() && !c->isEditable()) {
        QSize need = c->fontMetrics().size(0, text);
        if (!c->itemIcon(c->currentIndex()).isNull())
            need.rwidth() += c->iconSize().width() + 4;
        if (exceeds(need, room))
            out << describe(c, text) + sizes(need, room);
    }
    if (c->count() == 0)
        return;
    c->showPopup();
    QAbstractItemView *view = c->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
        out << describe(c) + QStringLiteral(": its list never opened");
        return;
    }
    QCoreApplication::processEvents();
    // An entry needs its text, its picture and the menu's margins on both sides.
    const int margins = 2 * (c->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, c) + 4);
    const int listRoom = view->viewport()->width();
    // The list's own drawing tells best: drawn again with room to spare, an entry whose text was
    // cut short at the list's width shows differently (its right edge left out, where a menu-like
    // list keeps room for a sub-menu's arrow).
    QWidget *popup = view->window();
    const QSize was = popup->size();
    const QImage narrow = view->viewport()->grab().toImage();
    QList<QRect> rows;
    for (int i = 0; i < c->count() && i < 300; ++i)
        rows << view->visualRect(c->model()->index(i, c->modelColumn(), c->rootModelIndex()));
    popup->resize(was.width() + 600, was.height());
    QCoreApplication::processEvents();
    const QImage wide = view->viewport()->grab().toImage();
    popup->resize(was);
    QCoreApplication::processEvents();
    for (int i = 0; i < c->count() && i < 300; ++i) {
        int need = view->fontMetrics().horizontalAdvance(c->itemText(i)) + margins;
        if (!c->itemIcon(i).isNull())
            need += c->iconSize().width() + 4;
        const QRect part = QRect(0, rows[i].top(), listRoom - 16, rows[i].height()) & narrow.rect();
        if (part.isValid() && narrow.copy(part) != wide.copy(part))
            out << describe(c, c->itemText(i)) + QStringLiteral(" (entry): drawn cut short in its list of %1").arg(listRoom);
        else if (need > listRoom)
            out << describe(c, c->itemText(i)) + QStringLiteral(" (entry): needs %1, has %2").arg(need).arg(listRoom);
    }
    c->hidePopup();
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000))
        out << describe(c) + QStringLiteral(": its list never closed");
}

// List entries show whole: wrapped within their row, or in a row as wide as the text with a
// scroll bar to reach it.
void checkItems(QAbstractItemView *v, QStringList &out)
{
    QAbstractItemModel *model = v->model();
    if (!model || qobject_cast<QComboBox *>(v->parentWidget() ? v->parentWidget()->parentWidget() : nullptr))
        return;
    const QStyle *style = v->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    bool wrap = false;
    // A plain list has one column: its entries show within its width. A table may widen a column
    // and scroll to it.
    const bool list = qobject_cast<QListView *>(v) != nullptr;
    // The program's wrapping lists break a word longer than the line where it must.
    const bool anywhere = qobject_cast<WrappingItemDelegate *>(v->itemDelegate()) != nullptr;
    if (auto *l = qobject_cast<QListView *>(v))
        wrap = l->wordWrap();
    else if (auto *t = qobject_cast<QTreeView *>(v))
        wrap = t->wordWrap();
    const bool canScroll = v->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    int shown = 0;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent) && shown < 300; ++row) {
            for (int col = 0; col < model->columnCount(parent); ++col) {
                if (auto *t = qobject_cast<QTreeView *>(v); t && t->isColumnHidden(col))
                    continue;
                const QModelIndex index = model->index(row, col, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect r = v->visualRect(index);
                if (text.isEmpty() || r.isEmpty())
                    continue;
                ++shown;
                int room = r.width() - 2 * margin;
                const QVariant icon = index.data(Qt::DecorationRole);
                if (icon.isValid() && !icon.isNull())
                    room -= v->iconSize().isValid() ? v->iconSize().width() + 2 * margin
                                                    : style->pixelMetric(QStyle::PM_SmallIconSize) + 2 * margin;
                QFont font = v->font();
                if (const QVariant f = index.data(Qt::FontRole); f.isValid())
                    font = f.value<QFont>();
                const QSize need = textSize(font, text, room, wrap, anywhere);
                QString why;
                if (need.width() > room || need.height() > r.height() + 1)
                    why = QStringLiteral(": needs %1x%2, has %3x%4").arg(need.width()).arg(need.height()).arg(room)
                              .arg(r.height());
                else if (r.right() >= v->viewport()->width() && (!canScroll || list))
                    why = QStringLiteral(": runs past the list's right edge (%1 of %2)").arg(r.right() + 1)
                              .arg(v->viewport()->width());
                if (!why.isEmpty())
                    out << describe(v, text) + QStringLiteral(" (row %1, column %2)").arg(row).arg(col) + why;
            }
            if (qobject_cast<QTreeView *>(v))
                walk(model->index(row, 0, parent));
        }
    };
    walk(v->rootIndex());
}

// An entry taller than its list can be read to its end: scrolled through, every line of it comes
// into the list's view at some point.
void checkTallRows(QListView *v, QStringList &out)
{
    QAbstractItemModel *model = v->model();
    QScrollBar *bar = v->verticalScrollBar();
    if (!model || !bar)
        return;
    const int seen = v->viewport()->height();
    const int was = bar->value();
    for (int row = 0; row < model->rowCount(v->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, v->rootIndex());
        const int height = v->visualRect(index).height();
        if (height <= seen)
            continue;
        // Which of the entry's pixel rows showed, over every place the scroll bar can take.
        QBitArray shown(height);
        const int span = bar->maximum() - bar->minimum();
        const int step = qMax(1, span / 4000);
        QList<int> values;
        for (int value = bar->minimum(); value < bar->maximum(); value += step)
            values << value;
        values << bar->maximum();
        for (int value : values) {
            bar->setValue(value);
            const QRect r = v->visualRect(index);
            for (int y = qMax(0, r.top()); y < qMin(seen, r.bottom() + 1); ++y)
                shown.setBit(y - r.top());
        }
        bar->setValue(was);
        // The last pixel row is the blank below the lowest line.
        const int unseen = height - 1 - shown.count(true);
        if (unseen > 0)
            out << describe(v, index.data().toString()) + QStringLiteral(" (row %1): %2 of its %3 pixel rows never come into view")
                                                              .arg(row).arg(unseen).arg(height);
    }
}

QString textOf(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && !qobject_cast<const QToolButton *>(w))
        return b->text();
    return QString();
}

// The part of a control that shows something, in its parent's coordinates: a label's text where its
// alignment puts it, a box's indicator and caption, a button whole.
QRect drawnPart(const QWidget *w)
{
    const QString text = textOf(w);
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (text.isEmpty() || l->wordWrap() || l->frameShape() != QFrame::NoFrame
            || l->autoFillBackground() || Qt::mightBeRichText(text))
            return w->geometry();
        const QSize need = l->fontMetrics().size(0, text);
        const QRect r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, l->contentsRect());
        return r.translated(w->pos()) & w->geometry();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        const auto *b = static_cast<const QAbstractButton *>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        const bool check = qobject_cast<const QCheckBox *>(w);
        const QRect indicator = b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                                                 : QStyle::SE_RadioButtonIndicator, &opt, b);
        QRect caption = b->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_RadioButtonContents, &opt, b);
        caption.setWidth(b->fontMetrics().size(Qt::TextShowMnemonic, text).width());
        return (indicator | caption).translated(w->pos()) & w->geometry();
    }
    return w->geometry();
}

// Controls whose overlap with a neighbour hides something: captions, buttons, and pictures or
// framed boxes.
bool isShown(const QWidget *w)
{
    if (!textOf(w).isEmpty())
        return true;
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull();
    return false;
}

// A caption that covers, or is covered by, a neighbour is cut as surely as one that is too long.
// A caption or box laid on top of a box it lies wholly inside (the Options colour boxes) is the design.
void checkOverlaps(QWidget *w, QStringList &out)
{
    if (!isShown(w) || !w->parentWidget())
        return;
    const QObjectList siblings = w->parentWidget()->children();
    const int mine = siblings.indexOf(w);
    const QRect part = drawnPart(w);
    for (int i = 0; i < siblings.size(); ++i) {
        auto *s = qobject_cast<QWidget *>(siblings.at(i));
        if (!s || s == w || s->isWindow() || !s->isVisible())
            continue;
        const QRect other = isShown(s) ? drawnPart(s) : s->geometry();
        const QRect both = part & other;
        if (both.isEmpty())
            continue;
        const bool above = i > mine; // children paint in order: later ones lie above
        // A caption or picture laid on a box it lies wholly inside.
        if (!above && s->geometry().contains(w->geometry()))
            continue;
        if (above && textOf(w).isEmpty() && w->geometry().contains(s->geometry()))
            continue;
        // Two pictures at one place that take turns (a button's pressed look).
        if (textOf(w).isEmpty() && textOf(s).isEmpty() && s->geometry() == w->geometry())
            continue;
        // A panel behind the controls, lowered to the back of its layer.
        if (!above && i == 0 && !isShown(s) && qobject_cast<QFrame *>(s) && s->autoFillBackground())
            continue;
        // Report each pair once, from the control that comes first.
        if (isShown(s) && i < mine)
            continue;
        out << describe(w, textOf(w))
                + QStringLiteral(" overlaps %1 by %2x%3").arg(describe(s, textOf(s))).arg(both.width()).arg(both.height());
    }
}

// Everything root shows now: its visible controls, not those of other windows.
QStringList offenders(QWidget *root)
{
    QStringList out;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->window() != root->window() || !w->isVisible())
            continue;
        // Labels whose caption is state, not for reading: the frameset splitter's (black on
        // black) and the editor's line numbers, which it draws itself beside each line.
        if (qobject_cast<FrameSplitter *>(w) || dynamic_cast<LineNumberMargin *>(w))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, out);
        else if (auto *tb = qobject_cast<QToolButton *>(w))
            checkToolButton(tb, out);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, out);
        else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!qobject_cast<QComboBox *>(e->parentWidget()))
                checkLineEdit(e, out);
        } else if (auto *c = qobject_cast<QComboBox *>(w))
            checkCombo(c, out);
        else if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
            checkItems(v, out);
            if (auto *list = qobject_cast<QListView *>(w))
                checkTallRows(list, out);
        }
        checkOverlaps(w, out);
    }
    out.removeDuplicates();
    return out;
}

// Turns every tab and stacked page of the window to the front in turn and checks each.
QStringList offendersOnEveryPage(QWidget *top)
{
    QStringList out = offenders(top);
    for (QTabWidget *tabs : top->findChildren<QTabWidget *>()) {
        if (tabs->window() != top || !tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            QTest::qWait(200);
            out << offenders(top);
        }
        tabs->setCurrentIndex(was);
    }
    for (QStackedWidget *stack : top->findChildren<QStackedWidget *>()) {
        if (stack->window() != top || !stack->isVisible())
            continue;
        const int was = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            if (i == was)
                continue;
            stack->setCurrentIndex(i);
            QTest::qWait(50);
            out << offenders(top);
        }
        stack->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
}

// Lists every offender in the test's output (a failure message is cut short) and says how many.
QByteArray report(const QString &what, const QStringList &found)
{
    for (const QString &line : found)
        qInfo().noquote() << what + QStringLiteral(": ") + line;
    return QStringLiteral("%1: %2 control(s) cut or covered, listed above").arg(what).arg(found.size()).toUtf8();
}

} // namespace

class TestCaptionsFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows_data();
    void windows();
    void optionsPages();
    void colourBoxCaptionsContrast();
    void toolboxLayers();

private:
    // Opens the registered window as its menu does, runs look on it once it is on screen and
    // closes it again; false when it never showed.
    bool whileShown(const QString &name, const std::function<void(QWidget *)> &look);

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<frmMain> m_main;
    std::unique_ptr<LocalHttpServer> m_server;
    QString m_page;
};

void TestCaptionsFit::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    m_env = std::make_unique<TestEnv>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    PlainStartSettings();
    // An update location that offers a newer version, so Check For Updates shows its download button.
    m_server = std::make_unique<LocalHttpServer>();
    m_server->setAnswer(QStringLiteral("/rel/version.txt"), 200, "9.9.9\n", "text/plain");
    qputenv("TARNEL_UPDATE_LOCATION", m_server->url(QStringLiteral("/rel/")).toUtf8());
    // Links with long paths for Check Links, and markup Tidy has much to say about.
    QString page = QStringLiteral("<html>\r\n<head><title>Fit</title></head>\r\n<body>\r\n"
                                  "<p><a href=\"a/rather/long/folder/name/that/goes/on/and/on/with/a/page/at/the/end.html\">"
                                  "far</a>\r\n<a href=\"http://www.example.com/a/long/address/of/a/page/on/the/web.html\">"
                                  "web</a>\r\n<img src=\"picture.png\">\r\n<font color=red>old</font>\r\n"
                                  "<table><tr><td>cell</td></tr>\r\n</body>\r\n</html>\r\n");
    m_page = m_env->writeFile(QStringLiteral("site/with a long folder name/page.html"), page.toUtf8());
    m_main = std::make_unique<frmMain>();
    QVERIFY(StartOnPage(*m_main, m_page));
    QVERIFY(m_main->ActiveForm());
    // The caret inside the paragraph's start tag, where Edit Tag finds a tag to edit.
    CodeHighlight *editor = m_main->ActiveForm()->rtfText;
    editor->setSelStart(editor->Text().indexOf(QLatin1String("<p>")) + 1);
}

void TestCaptionsFit::cleanupTestCase()
{
    m_main.reset();
    fMainForm = nullptr;
}

bool TestCaptionsFit::whileShown(const QString &name, const std::function<void(QWidget *)> &look)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *w = m_main->loadedWindow(name);
        if (!w || !w->isVisible())
            return;
        poll.stop();
        QPointer<QWidget> guard = w;
        // Windows that fill themselves from a timer once on screen have done so by now.
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(400);
        if (guard)
            look(w);
        seen = true;
        if (guard && guard->isVisible())
            guard->close();
        if (guard && guard->isVisible())
            guard->hide();
    });
    poll.start();
    m_main->showWindow(name, true);
    QTest::qWait(50);
    return seen;
}

void TestCaptionsFit::windows_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : frmMain::registeredWindows())
        QTest::newRow(qPrintable(name)) << name;
}

void TestCaptionsFit::windows()
{
    QFETCH(QString, name);
    QStringList found;
    m_prompts->clear();
    const bool shown = whileShown(name, [&](QWidget *w) {
        if (auto *search = qobject_cast<frmGlobalSearch *>(w)) {
            // A run over a folder, so that the report has lines to show.
            QTest::keyClicks(search->txtContaining, QStringLiteral("Fit"));
            search->txtFolder->setText(QFileInfo(m_page).absolutePath());
            QTRY_VERIFY(search->cmdStart->isEnabled());
            m_prompts->expectMessage(MsgResult::Ok);
            QTest::mouseClick(search->cmdStart, Qt::LeftButton);
            QTRY_VERIFY(m_prompts->allAnswered());
        }
        if (auto *links = qobject_cast<frmCheckLinks *>(w)) {
            // Its paths show whole without scrolling, as the screen has room for them.
            QTRY_COMPARE(links->LI->topLevelItemCount(), 2);
            QTest::qWait(100);
            const int margin = 2 * (links->LI->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, links->LI) + 1);
            for (int i = 0; i < links->LI->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = links->LI->topLevelItem(i);
                const QRect r = links->LI->visualItemRect(item);
                const int left = links->LI->header()->sectionViewportPosition(1);
                const int need = QFontMetrics(item->font(1)).horizontalAdvance(item->text(1)) + margin;
                if (!r.isValid() || left + need > links->LI->viewport()->width())
                    found << describe(links->LI, item->text(1))
                            + QStringLiteral(": needs %1 from %2, the list shows %3").arg(need).arg(left)
                                  .arg(links->LI->viewport()->width());
            }
        }
        if (auto *updates = qobject_cast<frmCheckUpdates *>(w)) {
            QTest::mouseClick(updates->Command2, Qt::LeftButton);
            QTRY_COMPARE(updates->Command2->text(), QStringLiteral("&Download Now!"));
        }
        found << offendersOnEveryPage(w);
        if (auto *background = qobject_cast<frmBackground *>(w)) {
            // The own tab with a folder of a long path, picked with the folder button.
            const QString folder = m_env->scratch()
                + QStringLiteral("/pictures_of_the_summer_holidays_by_the_seaside/with the family and friends");
            QDir().mkpath(folder);
            background->SSTab2->setCurrentIndex(1);
            QTest::qWait(200);
            m_prompts->expectFolder(folder);
            QTest::mouseClick(background->FButton2, Qt::LeftButton, {}, background->FButton2->rect().center());
            QTRY_VERIFY(m_prompts->allAnswered());
            QTest::qWait(200);
            found << offenders(w);
        }
        // Windows with a part that opens on request: open it and look again.
        for (const char *expand : {"FButton1", "Image3"}) {
            QWidget *button = w->findChild<QWidget *>(QLatin1String(expand));
            if (!button || !button->isVisible() || !(name == "frmMarquee" || name == "frmGlobalSearch"))
                continue;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            QTest::qWait(200);
            found << offendersOnEveryPage(w);
        }
    });
    if (!shown)
        QSKIP(qPrintable(name + QStringLiteral(" never came on screen when opened by its name over the test's page, so its captions were not looked at.")));
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), report(name, found).constData());
}

void TestCaptionsFit::optionsPages()
{
    QStringList found;
    const bool shown = whileShown(QStringLiteral("frmOptions"), [&](QWidget *w) {
        auto *dlg = qobject_cast<frmOptions *>(w);
        QVERIFY(dlg);
        const QList<QTreeWidgetItem *> nodes = dlg->TreeView1->findItems(QStringLiteral("*"),
                                                                         Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *node : nodes) {
            if (!node->parent())
                continue;
            clickNode(dlg, node->text(0));
            QTest::qWait(100);
            if (node->text(0) == QLatin1String("Autocomplete")) {
                // Each of the completion page's own pages in turn.
                for (int i = 0; i < dlg->Combo2->count(); ++i) {
                    dlg->Combo2->setCurrentIndex(i);
                    QTest::qWait(50);
                    found << offenders(dlg);
                }
            } else {
                found << offenders(dlg);
            }
        }
    });
    QVERIFY(shown);
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), report(QStringLiteral("Options pages"), found).constData());
}

// The "Click to change color" caption stays readable whatever colour its box shows.
void TestCaptionsFit::colourBoxCaptionsContrast()
{
    auto contrast = [](const QColor &a, const QColor &b) {
        auto lum = [](const QColor &c) {
            auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        const double x = lum(a), y = lum(b);
        return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
    };
    QStringList found;
    const bool shown = whileShown(QStringLiteral("frmOptions"), [&](QWidget *w) {
        auto *dlg = qobject_cast<frmOptions *>(w);
        QVERIFY(dlg);
        clickNode(dlg, QStringLiteral("Colors"));
        const std::pair<ColorBox *, QLabel *> boxes[] = {{dlg->Color1, dlg->Label3}, {dlg->Color2, dlg->Label6},
                                                         {dlg->Color3, dlg->Label9}, {dlg->Color4, dlg->Label12},
                                                         {dlg->Color5, dlg->Label15}};
        for (const QColor &colour : {QColor(Qt::black), QColor(0, 0, 128), QColor(128, 0, 0), QColor(0, 128, 0),
                                     QColor(Qt::white), QColor(255, 255, 0), QColor(128, 128, 128)}) {
            for (const auto &[box, caption] : boxes) {
                // The boxes hold their colours with the blue byte first.
                box->setBackColor(quint32(colour.blue()) << 16 | quint32(colour.green()) << 8 | quint32(colour.red()));
                QCoreApplication::processEvents();
                // Inside the box's frame line, beside the centred caption.
                const QColor shownBox = box->grab().toImage().pixelColor(3, 3);
                const QColor text = caption->palette().color(caption->foregroundRole());
                const double ratio = contrast(text, shownBox);
                if (ratio < 4.5)
                    found << QStringLiteral("%1 on %2: text %3, contrast %4").arg(caption->objectName(),
                                                                                    shownBox.name(), text.name())
                                 .arg(ratio, 0, 'f', 1);
            }
        }
    });
    QVERIFY(shown);
    QVERIFY2(found.isEmpty(), report(QStringLiteral("Colour box captions"), found).constData());
}

// The toolbox's layers, each brought forward from the toolbox menu, with a long clipboard entry,
// the widest dialect chosen in the tag list and the Error Checker's lines of a real check.
void TestCaptionsFit::toolboxLayers()
{
    frmMain &main = *m_main;
    const int entries = main.List8->count();
    QApplication::clipboard()->setText(
        QStringLiteral("A long clipboard entry that runs on well past the toolbox's width, "
                       "with_a_long_unbroken_identifier_that_cannot_wrap_at_a_blank_anywhere_in_it "
                       "and http://www.example.com/a/long/address/without/blanks/in/it/anywhere.html"));
    // The clipboard monitor looks once a second: the entry is in before the next is copied.
    QTRY_COMPARE_WITH_TIMEOUT(main.List8->count(), entries + 1, 30000);
    // And an entry of more lines than the history list has room for: it is read to its end.
    QString tall;
    for (int i = 1; i <= 80; ++i)
        tall += QStringLiteral("<li>line %1 of a long piece of a page</li>\n").arg(i);
    QApplication::clipboard()->setText(tall + QStringLiteral("<p>the last line</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(main.List8->count(), entries + 2, 30000);
    QStringList found;
    const std::pair<const char *, const char *> layers[] = {
        {"mnuToolBoxNewDocument", "NewDocument"}, {"mnuToolBoxProject", "Project"},
        {"mnuToolBoxTagList", "Taglist"},         {"mnuClipboard", "Board"},
        {"mnuCharacter", "Chars"},                {"mnuToolBoxErrorChecker", "ErrorChecker"},
        {"mnuToolBoxSearch", "Search"},           {"mnuObjects", "Objects"}};
    for (const auto &[item, layerName] : layers) {
        QAction *action = main.menuItem(QLatin1String(item));
        QVERIFY2(action, item);
        action->trigger();
        QWidget *layer = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT((layer = main.Toolbox->findChild<QWidget *>(QLatin1String(layerName))) && layer->isVisible(),
                                  layerName, 30000);
        if (QLatin1String(layerName) == QLatin1String("ErrorChecker")) {
            QTest::mouseClick(main.Command3, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(main.List5->count() > 4
                                         && main.List5->item(main.List5->count() - 1)->text().startsWith("Errors: "),
                                     15000);
        }
        found << offenders(main.Toolbox);
        if (QLatin1String(layerName) == QLatin1String("Taglist")) {
            for (int i = 0; i < main.Filter->count(); ++i) {
                main.Filter->setCurrentIndex(i);
                QTest::qWait(30);
                found << offenders(main.Toolbox);
            }
            main.Filter->setCurrentIndex(0);
        }
    }
    found.removeDuplicates();
    QVERIFY2(found.isEmpty(), report(QStringLiteral("Toolbox layers"), found).constData());
}

TARNEL_TEST_MAIN(TestCaptionsFit)
#include "tst_captionsfit.moc"
