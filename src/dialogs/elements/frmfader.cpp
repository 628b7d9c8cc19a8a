/*
 * Takes a text and two HTML colour strings, has GenerateCode turn them into markup and inserts the
 * result at the caret. Each colour has a text box, which feeds the markup, and a swatch, which
 * gives the colour picker its starting colour. A pick in pickColour() sets both; cancelling sets
 * neither.
 */
#include "dialogs/elements/frmfader.h"

#include "dialogs/elements/dialogpictures.h"
#include "dialogs/elements/fadedtext.h"
#include "dialogs/elements/textartbox.h"
#include "document/insertroutines.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colour is kept in the palette's Window role, which pickColour() reads back as the swatch's
// present colour, so both have to use the same role.
void paintSwatch(QLabel *swatch, const QColor &colour)
{
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
}

QLabel *makeSwatch(QWidget *parent, const QColor &colour)
{
    auto *swatch = new QLabel(parent);
    swatch->setFrameShape(QFrame::Box);
    // Without this the label would not fill itself with its Window colour and the swatch would
    // show what lies behind it.
    swatch->setAutoFillBackground(true);
    swatch->setFixedSize(InsertDialog::px(255), InsertDialog::px(285));
    paintSwatch(swatch, colour);
    return swatch;
}

FButton *makeColourButton(QWidget *parent)
{
    auto *b = new FButton(parent);
    b->setPicture1(DialogPictures::colourButton(false));
    b->setPicture2(DialogPictures::colourButton(true));
    return b;
}

} // namespace

frmFader::frmFader(MainWindow *main)
    : InsertDialog(main, "frmFader", QStringLiteral("Faded Text"))
{
    Text1 = named(new TextArtBox(this), "Text1");

    Label1 = named(new QLabel(QStringLiteral("Start color"), this), "Label1");
    Label2 = named(makeSwatch(this, Qt::black), "Label2");
    Text2 = named(new QLineEdit(QStringLiteral("#000000"), this), "Text2");
    FButton1 = named(makeColourButton(this), "FButton1");

    Label4 = named(new QLabel(QStringLiteral("End color"), this), "Label4");
    Label3 = named(makeSwatch(this, Qt::white), "Label3");
    Text3 = named(new QLineEdit(QStringLiteral("#FFFFFF"), this), "Text3");
    FButton2 = named(makeColourButton(this), "FButton2");

    Command1 = makeButton("Command1", QStringLiteral("&Insert"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));

    auto *colours = new QGridLayout;
    colours->addWidget(Label1, 0, 0, 1, 3);
    colours->addWidget(Label2, 1, 0);
    colours->addWidget(Text2, 1, 1);
    colours->addWidget(FButton1, 1, 2);
    colours->addWidget(Label4, 0, 4, 1, 3);
    colours->addWidget(Label3, 1, 4);
    colours->addWidget(Text3, 1, 5);
    colours->addWidget(FButton2, 1, 6);
    // Column 3 holds no control: it is the gap between the start colour in columns 0 to 2 and the
    // end colour in columns 4 to 6.
    colours->setColumnMinimumWidth(3, px(240));

    auto *fields = new QVBoxLayout;
    fields->addWidget(Text1, 1);
    fields->addLayout(colours);
    layOut(fields, {Command1, Command2});

    connect(FButton1, &FButton::Click, this, &frmFader::FButton1_Click);
    connect(FButton2, &FButton::Click, this, &frmFader::FButton2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFader::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFader::Command2_Click);

    fixClientSize(6150, 3405);
    Text1->setFocus();
}

// Works from the colour texts, not from the swatches, so a colour typed by hand counts.
QString frmFader::markup() const
{
    return GenerateCode(Text1->text(), HTML2RGB(Text2->text()), HTML2RGB(Text3->text()));
}

void frmFader::pickColour(QLineEdit *text, QLabel *swatch)
{
    const std::optional<QColor> picked = Prompts::instance().color(swatch->palette().color(QPalette::Window));
    // Cancelled: the colour text and the swatch keep what they had.
    if (!picked)
        return;
    // ColorToHtml takes the numeric colour value rather than a QColor, hence the conversion. The #
    // put in front gives the same form as the starting text #000000.
    text->setText(QStringLiteral("#") + ColorToHtml(Units::valueFromColor(*picked)));
    paintSwatch(swatch, *picked);
}

void frmFader::FButton1_Click() { pickColour(Text2, Label2); }

void frmFader::FButton2_Click() { pickColour(Text3, Label3); }

void frmFader::Command1_Click()
{
    InsertAtCaret(activeDocument(), markup());
    close();
}

void frmFader::Command2_Click() { close(); }
