/*
 * Edits an html start tag through five boxes. The constructor parses the text selected in the
 * active document, fills the boxes and keeps the tag's other attributes in m_store. On OK,
 * fields() joins the boxes and m_store again, and Command1_Click builds a new tag from them and
 * writes it over the old one. The selection is read once, at construction, so it must still cover
 * the old tag when OK is pressed.
 */
#include "dialogs/page/frmhtml.h"

#include "dialogs/elements/pagedialogparts.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmHTML::frmHTML(MainWindow *main)
    : PageTagDialog(main, "frmHTML", QStringLiteral("HTML"))
{
    Label1 = named(new QLabel(QStringLiteral("Title"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Label2 = named(new QLabel(QStringLiteral("Version"), this), "Label2");
    Text2 = named(new QLineEdit(this), "Text2");
    Label3 = named(new QLabel(QStringLiteral("Xmlns"), this), "Label3");
    Text3 = named(new QLineEdit(this), "Text3");
    FButton1 = BrowseButton(this, "FButton1");
    Label4 = named(new QLabel(QStringLiteral("Dir"), this), "Label4");
    Combo1 = EditableList(named(new QComboBox(this), "Combo1"), {QStringLiteral("LTR"), QStringLiteral("RTL")});
    Label5 = named(new QLabel(QStringLiteral("Lang"), this), "Label5");
    Combo2 = EditableList(named(new QComboBox(this), "Combo2"), HtmlLanguageCodes());

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text3, 2, 1, 1, 3);
    grid->addWidget(FButton1, 2, 4);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Combo1, 3, 1);
    grid->addWidget(Label5, 3, 2);
    grid->addWidget(Combo2, 3, 3);
    addButtons(grid);
    connect(FButton1, &FButton::Click, this, &frmHTML::FButton1_Click);

    const HtmlFields read = ReadHtmlTag(selectedText());
    Combo1->setEditText(read.dir);
    Combo2->setEditText(read.lang);
    Text1->setText(read.title);
    Text2->setText(read.version);
    Text3->setText(read.xmlns);
    // These attributes have no box to live in. fields() hands them back as they were read, so that
    // OK does not drop them from the tag.
    m_store = read.carried;
    fixClientSize(5400, 2400);
}

HtmlFields frmHTML::fields() const
{
    HtmlFields f;
    f.dir = Combo1->currentText();
    f.lang = Combo2->currentText();
    f.title = Text1->text();
    f.version = Text2->text();
    f.xmlns = Text3->text();
    f.carried = m_store;
    return f;
}

void frmHTML::FButton1_Click()
{
    if (!m_main)
        return;
    const std::optional<QString> file = m_main->SharedOpenFile(QStringLiteral("All files (*)"));
    // Cancelled: the box keeps what it had.
    if (!file || file->isEmpty())
        return;
    Text3->setText(PickedFileAddress(*file, ProjectFolder(m_main)));
}

void frmHTML::Command1_Click()
{
    const QString tag = BuildHtmlTag(fields());
    frmDocument *doc = activeDocument();
    if (doc && doc->isDesignView()) {
        // The html tag stands outside what the design view edits: it is
        // rewritten in the source, which the design view then shows.
        ReplaceSelectedTag(doc, tag);
    } else if (doc) {
        // AddUndo comes before both changes below, while the text still holds the old tag.
        // Emptying the selection then removes that tag and leaves a caret in its place for
        // InsertAtCaret.
        doc->rtfText->AddUndo();
        doc->rtfText->setSelText(QString());
        InsertAtCaret(doc, tag);
    }
    // Reached without an active document too: the tag just built is then dropped and the dialog
    // closes all the same.
    close();
}
