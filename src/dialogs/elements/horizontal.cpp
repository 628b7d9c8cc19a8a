/*
 * Collects the attributes of a horizontal rule, previews its thickness and colour, and inserts the
 * finished tag at the caret. Changes to the thickness box go to the preview line through
 * Combo1_Change; the colour button updates both the colour box and the preview. OK reads the
 * controls through choices(), hands them to BuildHrTag and closes after inserting.
 */
#include "dialogs/elements/horizontal.h"

#include "dialogs/elements/dialogpictures.h"
#include "dialogs/elements/hrtag.h"
#include "dialogs/elements/previewline.h"
#include "document/insertroutines.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The help book's keyword for this dialog: its section on the hr tag's page.
const char kHelpKeyword[] = "horizontal ruler";

} // namespace

HorizontaL::HorizontaL(MainWindow *main)
    : InsertDialog(main, "HorizontaL", QStringLiteral("Horisontal Ruler"))
{
    Frame1 = named(new QGroupBox(QStringLiteral("Preview"), this), "Frame1");
    Frame1->setFixedSize(px(3735), px(585));
    Line1 = named(new PreviewLine(Frame1), "Line1");
    // Centred on y 330 of the frame: the top is at 180 and the height is 300, half of it on each
    // side. The line runs from x 120 to 3600.
    Line1->setGeometry(px(120), px(330) - px(150), px(3600) - px(120), px(300));

    Label2 = named(new QLabel(QStringLiteral("Line width"), this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Option1 = named(new QRadioButton(QStringLiteral("&%"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("&Pixels"), this), "Option2");
    Option2->setChecked(true);

    Label1 = named(new QLabel(QStringLiteral("Line thickness"), this), "Label1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // Typed values are used as the current text without being added to the list when Enter is
    // pressed.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 9; ++i)
        Combo1->addItem(QString::number(i));
    Combo1->setCurrentIndex(0);

    Label3 = named(new QLabel(QStringLiteral("Line color (       Only)  "), this), "Label3");
    // The picture sits in the blank gap of the caption.
    Image3 = named(new QLabel(Label3), "Image3");
    Image3->setPixmap(DialogPictures::browserMark());
    Image3->setFixedSize(px(240), px(240));
    Image3->setScaledContents(true);
    Text2 = named(new QLineEdit(this), "Text2");
    Command3 = named(new FButton(this), "Command3");
    Command3->setPicture1(DialogPictures::colourButton(false));
    Command3->setPicture2(DialogPictures::colourButton(true));

    Label5 = named(new QLabel(QStringLiteral("Align"), this), "Label5");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    Combo2->setCurrentIndex(1);

    Check1 = named(new QCheckBox(QStringLiteral("No Shading"), this), "Check1");

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command4 = makeButton("Command4", QStringLiteral("&Help"));

    auto *preview = new QVBoxLayout;
    preview->addWidget(Frame1);

    auto *grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Text1, 0, 1);
    auto *unit = new QHBoxLayout;
    unit->addWidget(Option1);
    unit->addWidget(Option2);
    grid->addLayout(unit, 0, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(Command3, 2, 2, Qt::AlignLeft);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(Combo2, 3, 1);
    grid->addWidget(Check1, 4, 0, 1, 3);

    auto *left = new QVBoxLayout;
    left->addLayout(preview);
    left->addLayout(grid);
    left->addStretch();

    layOut(left, {Command1, Command2, Command4});

    // Both signals lead to one slot, so typing a thickness and choosing one from the list update
    // the preview alike.
    connect(Combo1, &QComboBox::editTextChanged, this, &HorizontaL::Combo1_Change);
    connect(Combo1, &QComboBox::activated, this, &HorizontaL::Combo1_Change);
    connect(Command3, &FButton::Click, this, &HorizontaL::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &HorizontaL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &HorizontaL::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &HorizontaL::Command4_Click);

    // The first entry was chosen before the signals were connected, so the preview gets its
    // starting thickness here.
    Combo1_Change();
    fixClientSize(5400, 3600);
    // After the layout: the gap's place depends on the label's font.
    Image3->move(Label3->fontMetrics().horizontalAdvance(QStringLiteral("Line color (")) + 2,
                 qMax(0, (Label3->sizeHint().height() - Image3->height()) / 2));
    Text1->setFocus();
}

// Copies the controls as they stand, with no checks: an empty box gives an empty string, and the
// two editable lists give whatever was typed.
HrChoices HorizontaL::choices() const
{
    HrChoices c;
    c.width = Text1->text();
    c.percent = Option1->isChecked();
    c.size = Combo1->currentText();
    c.color = Text2->text();
    c.noShade = Check1->isChecked();
    c.align = Combo2->currentText();
    return c;
}

// Runs on each edit, including half-typed ones. Replacing 5 with 12 passes through an empty box,
// which fails to convert and leaves the preview at 5, then shows 1 and finally 12. Text such as
// "12px" fails as well.
void HorizontaL::Combo1_Change()
{
    bool ok = false;
    const int width = Combo1->currentText().toInt(&ok);
    // Not a number, or a width no line takes: the preview keeps its width.
    if (ok)
        Line1->setBorderWidth(width);
}

void HorizontaL::Command3_Click()
{
    // The picker opens on the preview's colour, not on the text typed in Text2.
    const std::optional<QColor> picked = Prompts::instance().color(Line1->BorderColor());
    // Cancelled: the colour box and the preview keep what they had.
    if (!picked)
        return;
    // The box and the preview are set together from the same pick; typing in the box leaves the
    // preview as it is.
    Text2->setText(QStringLiteral("#") + ColorToHtml(Units::valueFromColor(*picked)));
    Line1->setBorderColor(*picked);
}

// The choices are read and the tag is built before the window closes, while the controls still
// hold them.
void HorizontaL::Command1_Click()
{
    const QString tag = BuildHrTag(choices());
    InsertAtCaret(activeDocument(), tag);
    close();
}

void HorizontaL::Command2_Click() { close(); }

void HorizontaL::Command4_Click() { showHelp(QString::fromLatin1(kHelpKeyword)); }
