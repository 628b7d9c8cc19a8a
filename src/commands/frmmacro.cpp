#include "commands/frmmacro.h"

#include "commands/macrolinks.h"
#include "platform/atomicfile.h"
#include "platform/chosenname.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

// Numbers of the failures the editor reports, for the user to quote.
enum ErrorNumber {
    kCannotMakeFolder = 1,
    kCannotCreate = 2,
    kCannotDelete = 3,
    kNothingSelected = 4,
};

const char kBlankLabel[] = "Alt + ";

} // namespace

QStringList frmMacro::CommandTemplates()
{
    QStringList templates{
        QStringLiteral("Beep"),
        QStringLiteral("Copy"),
        QStringLiteral("Cut"),
        QStringLiteral("End"),
        QStringLiteral("Find Next"),
        QStringLiteral("Insert Tag=''"),
        QStringLiteral("Move Cursor=''"),
        QStringLiteral("New Doc"),
        QStringLiteral("New HTML"),
        QStringLiteral("Paste"),
        QStringLiteral("Refresh Browser"),
        QStringLiteral("Replace all '' with ''"),
        QStringLiteral("Search for ''"),
        QStringLiteral("Select All"),
        QStringLiteral("Select Tag"),
        QStringLiteral("Selection Length=''"),
        QStringLiteral("Send Key=''"),
        QStringLiteral("Show/Hide Toolbox"),
        QStringLiteral("Table Wizard"),
        QStringLiteral("Wait ''"),
    };
    // The box sorts its items without regard to letter case.
    std::stable_sort(templates.begin(), templates.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return templates;
}

frmMacro::frmMacro(MainWindow *main)
    : QDialog(MainWindow::owner(main), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName("frmMacro");
    setWindowTitle(QStringLiteral("Macro"));
    // Loaded anew at every opening, so the list shows the folder as it is now.
    setAttribute(Qt::WA_DeleteOnClose);

    auto label = [this](const char *name, const char *caption) {
        auto *l = new QLabel(QLatin1String(caption), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };

    Label1 = label("Label1", "Availeble macros");
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false);
    Label2 = label("Label2", "Macro content");
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Label3 = label("Label3", "System Commandos");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(false);
    Combo1->addItems(CommandTemplates());
    Combo1->setCurrentIndex(-1);
    Label4 = label("Label4", "ShortCut");
    Label5 = label("Label5", kBlankLabel);
    Command2 = button("Command2", "&New");
    Command3 = button("Command3", "&Delete");
    Command1 = button("Command1", "&Close");
    Command4 = button("Command4", "&Help");

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(Label1);
    listColumn->addWidget(List1, 1);
    List1->setMinimumSize(px(2400), px(2800));

    auto *contentColumn = new QVBoxLayout;
    contentColumn->addWidget(Label2);
    contentColumn->addWidget(Text1, 1);
    Text1->setMinimumSize(px(4200), px(2800));
    auto *commands = new QGridLayout;
    commands->addWidget(Label3, 0, 0);
    commands->addWidget(Combo1, 1, 0);
    commands->addWidget(Label4, 0, 1);
    commands->addWidget(Label5, 1, 1);
    commands->setColumnStretch(0, 1);
    contentColumn->addLayout(commands);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    columns->addLayout(contentColumn, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(120), px(120), px(120), px(120));
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);

    // The selection, not the current row, says which macro is chosen: the
    // list takes a current row of its own when it gets the focus, which must
    // not load (and so rewrite) a macro nobody picked.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedRow() >= 0)
            List1_Click();
    });
    connect(Text1, &QPlainTextEdit::textChanged, this, &frmMacro::Text1_Change);
    connect(Combo1, &QComboBox::activated, this, &frmMacro::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMacro::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMacro::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMacro::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMacro::Command4_Click);

    Form_Load();
}

void frmMacro::Form_Load()
{
    fillList();
}

void frmMacro::fillList()
{
    const QSignalBlocker block(List1);
    List1->clear();
    m_entries = MacroFiles::list(MacroFiles::folder(), true);
    for (const MacroEntry &e : m_entries)
        List1->addItem(e.name);
    List1->setCurrentRow(-1);
    m_target.clear();
}

bool frmMacro::aimAt(const QString &path)
{
    m_target.clear();
    m_file.reset();
    m_folder = HeldFolder();
    // A link said Yes to before, or the person's own that no one else could
    // have put there, is gone through without another question.
    const ChosenName::Save save = MacroLinks::plan(ChosenName::at(path, MacroFiles::written()));
    if (save.step == ChosenName::Save::Step::Refused)
        MsgBox(QStringLiteral("The macro can not be kept in %1:\n\n%2").arg(QDir::toNativeSeparators(path), save.refusal),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
    if (save.step != ChosenName::Save::Step::Write)
        return false;
    m_target = save.target;
    m_file = save.file;
    m_folder = save.folder;
    return true;
}

int frmMacro::selectedRow() const
{
    const QList<QListWidgetItem *> items = List1->selectedItems();
    return items.isEmpty() ? -1 : List1->row(items.first());
}

void frmMacro::selectRow(int row)
{
    {
        const QSignalBlocker block(List1);
        List1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    List1_Click();
}

QString frmMacro::selectedPath() const
{
    const int row = selectedRow();
    const QString fileName = row >= 0 && row < m_entries.size() ? m_entries[row].fileName
                                                                : MacroFiles::fileNameFor(QString());
    return MacroFiles::path(MacroFiles::folder(), fileName);
}

QString frmMacro::contentText() const
{
    // The raw text: plain text would turn a no-break space into a blank.
    QString text = Text1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void frmMacro::setContent(const QString &text)
{
    {
        const QSignalBlocker block(Text1);
        Text1->setPlainText(text);
    }
    // A changed box is written back, the same as typing: so a macro read in
    // the old code page is kept as UTF-8 from now on.
    Text1_Change();
}

void frmMacro::List1_Click()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_entries.size())
        return;
    m_saveFailureTold.clear();
    const QString path = selectedPath();
    Label5->setText(MacroFiles::shortcutLabel(row));
    // A link at the macro's name is asked about before it is read: what is
    // shown is what the box then writes back.
    if (!aimAt(path)) {
        m_unreadable = true;
        {
            const QSignalBlocker block(Text1);
            Text1->clear();
        }
        Text1->setReadOnly(true);
        return;
    }
    QString error;
    const std::optional<QString> text = MacroFiles::read(m_target, &error);
    if (!text) {
        m_unreadable = true;
        {
            const QSignalBlocker block(Text1);
            Text1->clear();
        }
        Text1->setReadOnly(true);
        MsgBox(QStringLiteral("The macro \"%1\" could not be read from %2:\n\n%3")
                   .arg(m_entries[row].name, QDir::toNativeSeparators(path), error),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
        return;
    }
    m_unreadable = false;
    Text1->setReadOnly(false);
    setContent(*text);
}

void frmMacro::Text1_Change()
{
    if (m_unreadable)
        return;
    const QString path = selectedPath();
    if (m_target.isEmpty() && !aimAt(path)) {
        m_unreadable = true;
        Text1->setReadOnly(true);
        return;
    }
    QString error;
    // Only the file the box was aimed at, as the last save left it.
    DiskStamp written;
    if (MacroFiles::write(m_target, Expected::found(m_file).inFolder(m_folder), contentText(), &error, &written)) {
        if (written.isSet())
            m_file = written.file;
        m_saveFailureTold.clear();
        return;
    }
    // Every keystroke saves: one message for the macro is enough.
    if (m_saveFailureTold == path)
        return;
    m_saveFailureTold = path;
    MsgBox(QStringLiteral("The macro could not be saved to %1:\n\n%2\n\nThe file keeps its earlier "
                          "text; what you type now is not kept.")
               .arg(QDir::toNativeSeparators(path), error),
           MsgButtons::OkOnly, MsgIcon::Exclamation);
}

void frmMacro::Combo1_Click(int index)
{
    const QString item = Combo1->itemText(index);
    if (item.trimmed().isEmpty())
        return;
    Text1->insertPlainText(QLatin1Char('[') + item + QLatin1Char(']'));
    Text1->setFocus();
}

void frmMacro::Command1_Click()
{
    close();
}

void frmMacro::Command2_Click()
{
    for (;;) {
        const std::optional<QString> answer = Prompts::instance().input(
            QStringLiteral("Type the name"), QString(), QStringLiteral("My Macro"));
        if (!answer || answer->isEmpty())
            return;
        const QString name = *answer;
        if (MacroFiles::refusedName(name)) {
            MsgBox(QStringLiteral("A macro name can hold neither \"/\" nor \"\\\" nor a NUL character, "
                                  "and it can be neither \".\" nor \"..\". Please type another name."),
                   MsgButtons::OkOnly, MsgIcon::Exclamation);
            continue;
        }
        const QString folder = MacroFiles::folder();
        if (!QFileInfo(folder).isDir()) {
            // The folder is made again and the name asked for once more.
            if (!QDir().mkpath(folder)) {
                reportError(QStringLiteral("The folder %1 could not be made.")
                                .arg(QDir::toNativeSeparators(folder)),
                            kCannotMakeFolder);
                return;
            }
            QPointer<frmMacro> self(this);
            QCoreApplication::processEvents();
            // The events let through may have closed the window: nothing
            // more is asked or written for it.
            if (!self || !isVisible())
                return;
            continue;
        }
        // A name that has its macro already opens it: New never empties one.
        if (MacroFiles::indexOfName(MacroFiles::list(folder, true), name) < 0) {
            // The name was just typed: a link at it is asked about first,
            // as a pick of it would, and a No makes nothing.
            const ChosenName::Save save = MacroLinks::plan(
                ChosenName::at(MacroFiles::path(folder, MacroFiles::fileNameFor(name)), MacroFiles::written()));
            if (save.step == ChosenName::Save::Step::Declined)
                return;
            QString error = save.refusal;
            if (save.step != ChosenName::Save::Step::Write
                || !MacroFiles::write(save.target, save.expected(), QStringLiteral("\n"), &error)) {
                // The list and the selection stay, so the box goes on saving
                // to the macro it shows.
                reportError(error, kCannotCreate);
                return;
            }
        }
        fillList();
        const int row = MacroFiles::indexOfName(m_entries, name);
        if (row >= 0)
            selectRow(row);
        return;
    }
}

void frmMacro::Command3_Click()
{
    const QString path = selectedPath();
    if (!QFileInfo::exists(path)) {
        MsgBox(QStringLiteral("Please select a file before you try to delete it"), MsgButtons::OkOnly,
               MsgIcon::Information);
        return;
    }
    QString error;
    if (!MacroFiles::remove(path, &error)) {
        reportError(error, kCannotDelete);
        return;
    }
    // The file the box wrote to is gone: its next save aims anew.
    m_target.clear();
    const int row = selectedRow();
    if (row < 0) {
        // Nothing selected: the file was the one the box writes to meanwhile
        // (".mac"); there is no entry to take out of the list.
        reportError(QStringLiteral("No macro is selected in the list."), kNothingSelected);
        return;
    }
    {
        const QSignalBlocker block(List1);
        delete List1->takeItem(row);
        m_entries.removeAt(row);
        List1->setCurrentRow(-1);
        List1->clearSelection();
    }
    m_unreadable = false;
    m_saveFailureTold.clear();
    Text1->setReadOnly(false);
    setContent(QString());
}

void frmMacro::Command4_Click()
{
    if (m_main)
        m_main->ShowHelpKeyword(QStringLiteral("MACRO"));
}

void frmMacro::reportError(const QString &description, int number)
{
    MsgBox(QStringLiteral("Unknown error. Please report:\n\n%1\n\nError #%2").arg(description).arg(number),
           MsgButtons::OkOnly, MsgIcon::Critical);
}
