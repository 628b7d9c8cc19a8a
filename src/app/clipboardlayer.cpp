#include "app/clipboardlayer.h"

#include "app/frmmain.h"
#include "commands/clipboardfile.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "platform/chosenname.h"
#include "platform/clipboardtext.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "widgets/wrappingitemdelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int EntryRole = Qt::UserRole;

FileDialogRequest clipboardFileRequest(const QString &title)
{
    FileDialogRequest req;
    req.title = title;
    req.filter = QStringLiteral("Clipboard Files (*.clp)");
    req.defaultSuffix = QStringLiteral("clp");
    return req;
}

QClipboard *clipboard() { return QGuiApplication::clipboard(); }

} // namespace

ClipboardLayer::ClipboardLayer(frmMain *main)
    : QObject(main)
    , m(main)
{
    setObjectName("ClipboardLayer");
    m->List8->setSelectionMode(QAbstractItemView::SingleSelection);
    m->List8->setSortingEnabled(false);
    m->List8->setItemDelegate(new WrappingItemDelegate(m->List8));
    connect(m->List8, &QListWidget::itemClicked, this, [this] { List8_Click(); });
    connect(m->List8, &QListWidget::itemDoubleClicked, this, [this] { List8_DblClick(); });
    for (int i = 0; i < 4; ++i)
        if (QLabel *button = m->Button1.value(i))
            button->installEventFilter(this);

    // The monitor runs for the whole life of the main window, whichever layer shows.
    Timer1 = new QTimer(m);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ClipboardLayer::Timer1_Timer);
    Timer1->start();
}

bool ClipboardLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const int index = m->Button1.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0 && index < 4) {
            Button1_Click(index);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString ClipboardLayer::entry(int index) const
{
    const QListWidgetItem *item = m->List8->item(index);
    return item ? item->data(EntryRole).toString() : QString();
}

QStringList ClipboardLayer::entries() const
{
    QStringList out;
    for (int i = 0; i < m->List8->count(); ++i)
        out << entry(i);
    return out;
}

void ClipboardLayer::addEntry(const QString &text, bool picture)
{
    // The list shows the lines of the entry; the entry itself keeps its breaks as they were.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto *item = new QListWidgetItem(shown);
    item->setData(EntryRole, text);
    if (picture)
        item->setIcon(m->List8->style()->standardIcon(QStyle::SP_FileIcon));
    m->List8->insertItem(0, item);
}

int ClipboardLayer::selectedRow() const
{
    const QListWidgetItem *item = m->List8->currentItem();
    return item && item->isSelected() ? m->List8->row(item) : -1;
}

void ClipboardLayer::Timer1_Timer()
{
    // The text as the clipboard's last change left it: a tick asks no program.
    const QString text = ClipboardText::text();
    // An empty history counts its entry 0 as the empty text, so an empty
    // clipboard never starts a history.
    if (text != entry(0) && text != LastClipboardPick)
        addEntry(text, true);
}

void ClipboardLayer::List8_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    LastClipboardPick = entry(row);
    clipboard()->clear();
    clipboard()->setText(LastClipboardPick);
}

void ClipboardLayer::List8_DblClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString text = entry(row);
    LastClipboardPick = text;
    clipboard()->setText(text);
    frmDocument *doc = m->ActiveForm();
    if (!doc)
        return;
    if (doc->isDesignView()) {
        InsertDesignHTML(doc, text);
        if (doc->Design)
            doc->Design->setFocus();
        return;
    }
    // Through the editor, as typing would: one undo step back, and the document is modified.
    doc->rtfText->AddUndo();
    doc->KeyDone = true;
    doc->rtfText->setSelText(InsertText::ToCrLf(text));
}

void ClipboardLayer::Button1_Click(int index)
{
    switch (index) {
    case 0: {
        if (MsgBox(QStringLiteral("Are you sure you want to completly clear the clipboard?"), MsgButtons::YesNo,
                   MsgIcon::Question)
            != MsgResult::Yes)
            return;
        clipboard()->clear();
        QCoreApplication::processEvents();
        // A tick of the monitor may add an entry while events run; the loop
        // goes on until none is left.
        while (m->List8->count() > 0) {
            QCoreApplication::processEvents();
            delete m->List8->takeItem(m->List8->count() - 1);
        }
        break;
    }
    case 1: {
        const int row = selectedRow();
        if (row < 0)
            return;
        // The only entry would come straight back from the clipboard.
        if (m->List8->count() == 1)
            clipboard()->clear();
        delete m->List8->takeItem(row);
        break;
    }
    case 2:
        if (QMenu *menu = m->menu(QStringLiteral("loadsave")))
            menu->popup(QCursor::pos());
        break;
    case 3:
        List8_Click();
        break;
    default:
        break;
    }
}

void ClipboardLayer::SaveClipboard_Click()
{
    const std::optional<QString> path = Prompts::instance().saveFile(clipboardFileRequest(QStringLiteral("Save Clipboard")));
    if (!path || path->isEmpty())
        return;
    const ChosenName given =
        ChosenName::at(*path, WrittenThing::by(QStringLiteral("the clipboard list"), QStringLiteral("Save Clipboard")));
    QString error;
    // Written all or nothing: a failed save leaves the old file whole.
    if (!given.writeWhole(ClipboardFile::Write(entries()).toUtf8(), &error) && !error.isEmpty())
        MsgBox(QStringLiteral("The clipboard could not be saved to %1.\n%2").arg(QDir::toNativeSeparators(*path), error),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
}

void ClipboardLayer::LoadClipboard_Click()
{
    const std::optional<QString> path = Prompts::instance().openFile(clipboardFileRequest(QStringLiteral("Load Clipboard")));
    if (!path || path->isEmpty())
        return;
    QString error;
    const std::optional<TextRead> file = TextFile::read(*path, ReadBound::ClipboardList, &error);
    if (!file) {
        MsgBox(QStringLiteral("The clipboard file %1 could not be read.\n%2").arg(QDir::toNativeSeparators(*path), error),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
        return;
    }
    m->List8->clear();
    // Each field goes in front, so the file's last field ends up on top.
    for (const QString &field : ClipboardFile::Read(file->text))
        addEntry(field, false);
}
