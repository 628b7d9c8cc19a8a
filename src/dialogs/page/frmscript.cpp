/*
 * Shows the attributes of the selected script start tag in boxes and, on OK, writes a tag rebuilt
 * from them over the selection. The constructor reads the tag once through ReadScriptTag; fields()
 * later gathers the boxes into the same structure, and Command1_Click hands that to
 * BuildScriptTag. m_store joins the two ends: attributes without a box are put there on reading
 * and passed on untouched on building.
 */
#include "dialogs/page/frmscript.h"

#include "dialogs/elements/directwrite.h"
#include "dialogs/elements/pagedialogparts.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

frmScript::frmScript(MainWindow *main)
    : PageTagDialog(main, "frmScript", QStringLiteral("Edit Script Tag"))
{
    Label1 = named(new QLabel(QStringLiteral("Source"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    FButton1 = BrowseButton(this, "FButton1");
    Label2 = named(new QLabel(QStringLiteral("Type"), this), "Label2");
    Combo1 = EditableList(named(new QComboBox(this), "Combo1"),
                          {QStringLiteral("text/ecmascript"), QStringLiteral("text/javascript"),
                           QStringLiteral("text/JScript"), QStringLiteral("text/vbs"),
                           QStringLiteral("text/vbscript"), QStringLiteral("text/xml")});
    Label3 = named(new QLabel(QStringLiteral("Language"), this), "Label3");
    Combo2 = EditableList(named(new QComboBox(this), "Combo2"),
                          QStringLiteral("JavaScript JavaScript1.1 JavaScript1.2 JavaScript1.3 JavaScript1.4 "
                                         "JavaScript1.5 JScript VBScript VBS VB PHP TCL XML")
                              .split(QLatin1Char(' ')));
    Check1 = named(new QCheckBox(QStringLiteral("Script execution may wait"), this), "Check1");

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    auto *source = new QHBoxLayout;
    source->addWidget(Text1);
    source->addWidget(FButton1);
    grid->addLayout(source, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Combo1, 3, 0);
    grid->addWidget(Combo2, 3, 1);
    grid->addWidget(Check1, 4, 0, 1, 2);
    addButtons(grid);
    connect(FButton1, &FButton::Click, this, &frmScript::FButton1_Click);

    // The boxes are filled only here, so a selection made after the dialog opens does not change
    // them.
    const ScriptFields read = ReadScriptTag(selectedText());
    Text1->setText(read.src);
    // Setting the edit text rather than picking a list entry lets a type or language that is not
    // in the list show as the tag has it.
    Combo1->setEditText(read.type);
    Combo2->setEditText(read.language);
    Check1->setChecked(read.defer);
    m_store = read.carried;
    fixClientSize(5400, 2100);
}

// Reads the boxes at the moment of the call, so it gives the current edits. The carried attributes
// have to go along, since nothing else takes them from the old tag to the new one.
ScriptFields frmScript::fields() const
{
    ScriptFields f;
    f.src = Text1->text();
    f.type = Combo1->currentText();
    f.language = Combo2->currentText();
    f.defer = Check1->isChecked();
    f.carried = m_store;
    return f;
}

void frmScript::FButton1_Click()
{
    if (!m_main)
        return;
    // No filter of its own: the shared dialog offers the one it was last given.
    const std::optional<QString> file = m_main->SharedOpenFile();
    // No file, or an empty path, leaves the address already in Text1 as it was.
    if (!file || file->isEmpty())
        return;
    Text1->setText(PickedFileAddress(*file, ProjectFolder(m_main)));
}

void frmScript::Command1_Click()
{
    // Written as built: the script's names keep the case the dialog gives them.
    WriteOverSelection(activeDocument(), BuildScriptTag(fields()));
    close();
}
