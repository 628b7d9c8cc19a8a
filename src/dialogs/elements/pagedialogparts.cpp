/*
 * Builds and fills controls for the page-tag dialogs, and puts a finished tag into the document's
 * source. The source edit is handed to the document as a callback whose steps depend on their
 * order.
 */
#include "dialogs/elements/pagedialogparts.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>

FButton *BrowseButton(QWidget *parent, const char *name)
{
    auto *button = new FButton(parent);
    button->setObjectName(QLatin1String(name));
    const int side = FButton::sidePixels();
    const QPixmap folder = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(side, side);
    button->setPicture1(folder);
    button->setPicture2(folder);
    return button;
}

QString ProjectFolder(const MainWindow *main)
{
    return main ? main->projectFolder() : QString();
}

QComboBox *EditableList(QComboBox *box, const QStringList &items)
{
    box->setEditable(true);
    // With NoInsert, pressing Enter on typed text does not add it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Adding items to an empty box makes the first one current, so the choice is cleared only
    // after they are in.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

void ReplaceSelectedTag(frmDocument *doc, const QString &tag)
{
    if (!doc)
        return;
    // The lambda holds tag by reference, so it has to run before this function returns.
    doc->EditSource([&tag](CodeHighlight *editor) {
        editor->AddUndo();
        editor->setSelText(QString());
        InsertSourceText(editor, tag);
    });
}
