/*
 * Fills two toolbox lists and turns a double-click on either into text at the caret. The character
 * list is filled once, in the constructor; the file list is rebuilt whenever the "path" or
 * "refresh" property changes on the list widget, which the event filter notices. Both double-click
 * handlers end in InsertAtCaret, and the file handler first takes the selected text out of the
 * source editor.
 */
#include "app/characterslayer.h"

#include "app/frmmain.h"
#include "app/windowtable.h"
#include "commands/projectfiles.h"
#include "commands/specialcharacters.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/textutils.h"

#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

CharactersLayer::CharactersLayer(frmMain *main)
    : QObject(main)
    , m(main)
    , m_files(main->listView1)
    , m_insertCodes(main->Button1.value(4))
{
    setObjectName("CharactersLayer");

    // The list sorts its items without regard to case; equal texts keep the
    // order they are given in.
    QStringList items = SpecialCharacters::items();
    std::stable_sort(items.begin(), items.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Sorting by the widget stays off so that it keeps the order made above.
    m->List7->setSortingEnabled(false);
    m->List7->setSelectionMode(QAbstractItemView::SingleSelection);
    m->List7->clear();
    m->List7->addItems(items);
    connect(m->List7, &QListWidget::itemDoubleClicked, this, [this] { List7_DblClick(); });

    m->listView1->setToolTip(QStringLiteral("Doubbleclick to insert image/link"));
    m->listView1->setSelectionMode(QAbstractItemView::SingleSelection);
    m->listView1->installEventFilter(this);
    connect(m->listView1, &QListWidget::itemDoubleClicked, this, [this] { listView1_DblClick(); });

    // value(4) gives null when there is no such label, and then there is nothing to watch.
    if (m_insertCodes)
        m_insertCodes->installEventFilter(this);
    // The filter reports only later property changes, so a folder that is already set has to be
    // read here.
    refreshFiles();
}

bool CharactersLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The property change is not swallowed: after the reload the event still goes on to the list.
    if (watched == m_files && event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        if (name == "path" || name == "refresh")
            refreshFiles();
    } else if (watched == m_insertCodes && m_insertCodes && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // 4 is the position the label was taken from in the constructor.
        Button1_Click(4);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CharactersLayer::refreshFiles()
{
    const QString folder = m->projectFolder();
    // Kept as text, because clear() deletes the items and a pointer to one would dangle.
    const QString current = m->listView1->currentItem() ? m->listView1->currentItem()->text() : QString();
    m->listView1->clear();
    // Tested after the clearing, so that having no folder leaves an empty list and not the
    // previous folder's files.
    if (folder.isEmpty())
        return;
    for (const QString &name : ListFiles(folder + QLatin1Char('/'))) {
        if (name.isEmpty())
            continue;
        m->listView1->addItem(name);
        // A reload keeps the file that was chosen.
        if (name == current)
            m->listView1->setCurrentRow(m->listView1->count() - 1);
    }
}

void CharactersLayer::List7_DblClick()
{
    const QListWidgetItem *item = m->List7->currentItem();
    if (!item)
        return;
    const QString reference = SpecialCharacters::reference(item->text());
    if (!reference.isEmpty())
        InsertAtCaret(reference);
}

void CharactersLayer::listView1_DblClick()
{
    const QListWidgetItem *item = m->listView1->currentItem();
    frmDocument *doc = m->ActiveForm();
    if (!item || item->text().isEmpty() || !doc)
        return;
    const QString name = item->text();
    // A picture's markup takes the name alone, so the selection is not removed for it.
    if (ProjectFiles::IsPicture(name)) {
        InsertAtCaret(ProjectFiles::Markup(name));
        return;
    }
    // The selection is taken out of the source editor (also in design view,
    // where that editor is hidden) and goes back once, inside the link.
    CodeHighlight *editor = doc->rtfText;
    // Read before it is removed, since the link needs it afterwards: with "home" selected and
    // a.html chosen, Markup gets "a.html" and "home". With nothing selected the editor is left
    // untouched here.
    const QString selection = editor->SelText();
    if (!selection.isEmpty()) {
        editor->AddUndo();
        editor->setSelText(QString());
    }
    InsertAtCaret(ProjectFiles::Markup(name, selection));
}

void CharactersLayer::Button1_Click(int index)
{
    if (index == 4)
        m->showWindow(MainWindows::TagCode, true);
}
