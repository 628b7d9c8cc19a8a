/*
 * Collects the attributes of a Java applet in six boxes and inserts the finished element at the
 * caret. The file picker is a shortcut that overwrites Code and sometimes Base; both can still be
 * edited by hand afterwards. Nothing reaches the document before Command1_Click, which copies the
 * boxes into an AppletChoices and inserts what BuildAppletTag makes of it, so Cancel has nothing
 * to undo.
 */
#include "dialogs/page/frmjava.h"

#include "dialogs/elements/pickedfileaddress.h"
#include "dialogs/page/objectmarkup.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "widgets/fbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frmJava::frmJava(MainWindow *main)
    : InsertDialog(main, "frmJava", QStringLiteral("Java Applet"))
{
    Text5 = named(new QLineEdit(this), "Text5");
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Text6 = named(new QLineEdit(this), "Text6");
    Text3 = named(new QLineEdit(this), "Text3");
    Text4 = named(new QLineEdit(this), "Text4");
    FButton1 = named(new FButton(this), "FButton1");
    FButton1->setToolTip(QStringLiteral("Class file"));
    const QPixmap folder = style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(FButton::sidePixels());
    // FButton takes two pictures; both get the same folder icon, drawn at the size the button asks
    // for.
    FButton1->setPicture1(folder);
    FButton1->setPicture2(folder);

    // Long boxes span columns 1 to 4. Height sits in column 1 and Width in column 3, and these two
    // stretch equally so the short boxes share the spare room. Column 5 is left to the picker.
    auto *grid = new QGridLayout;
    auto label = [this](const char *text) { return new QLabel(QLatin1String(text), this); };
    grid->addWidget(label("Name"), 0, 0);
    grid->addWidget(Text5, 0, 1, 1, 4);
    grid->addWidget(label("Code"), 1, 0);
    grid->addWidget(Text1, 1, 1, 1, 4);
    grid->addWidget(FButton1, 1, 5);
    grid->addWidget(label("Base"), 2, 0);
    grid->addWidget(Text2, 2, 1, 1, 4);
    grid->addWidget(label("Alt"), 3, 0);
    grid->addWidget(Text6, 3, 1, 1, 4);
    grid->addWidget(label("Height"), 4, 0);
    grid->addWidget(Text3, 4, 1);
    grid->addWidget(label("Width"), 4, 2);
    grid->addWidget(Text4, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    layOut(grid, {Command1, Command2});
    setDefaultButton(Command1);
    fixClientSize(6000, 2400);

    connect(FButton1, &FButton::Click, this, &frmJava::FButton1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmJava::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmJava::Command2_Click);
    Text5->setFocus();
}

void frmJava::FButton1_Click()
{
    FileDialogRequest req;
    req.filter = QStringLiteral("Class files (*.class);;All files (*)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    // Without a document there is no folder to be relative to: nothing changes.
    if (!file || file->isEmpty() || !activeDocument())
        return;
    // Code is replaced by each accepted pick, but Base only when the split yields one, so a base
    // typed earlier outlives a pick that has none.
    const ClassFileParts parts = SplitClassFile(AddressOfPickedFile(m_main, *file));
    Text1->setText(parts.code);
    if (parts.hasBase)
        Text2->setText(parts.base);
}

void frmJava::Command1_Click()
{
    AppletChoices c;
    c.name = Text5->text();
    c.code = Text1->text();
    c.base = Text2->text();
    c.alt = Text6->text();
    c.height = Text3->text();
    c.width = Text4->text();
    InsertAtCaret(BuildAppletTag(c));
    close();
}

void frmJava::Command2_Click()
{
    close();
}
