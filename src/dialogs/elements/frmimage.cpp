/*
 * Collects the attributes of an image in a dialog and writes them into the active document as an
 * image tag. In insert mode the boxes start empty and OK puts new markup at the caret; in edit
 * mode a short timer first reads the selected tag into the boxes, and OK writes over that tag.
 * Each size box has a hidden partner holding a reference value, and the visible box turns bold
 * while the two differ. Picking or measuring a file fills both pairs, so changes to these boxes
 * must keep the pairs in step.
 */
#include "dialogs/elements/frmimage.h"

#include "dialogs/elements/addresscombo.h"
#include "dialogs/elements/directwrite.h"
#include "dialogs/elements/imagemarkup.h"
#include "dialogs/elements/pickedfileaddress.h"
#include "dialogs/elements/picturefile.h"
#include "dialogs/elements/pictureviewer.h"
#include "dialogs/elements/recentaddresses.h"
#include "dialogs/elements/separatorline.h"
#include "dialogs/elements/sortedaddresses.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/mainwindow.h"
#include "widgets/dialogcontrols.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These strings serve both as entries of the joined filter list and as the entry selected at
// first, so sharing one constant keeps the two spellings equal.
const QString kAllFiles = QStringLiteral("All Files (*)");
const QString kPictureFiles =
    QStringLiteral("Picture files (*.ico *.bmp *.wmf *.emf *.dib *.2bm *.jpg *.jpeg *.gif)");
const QString kInternetPictures = QStringLiteral("Internet picture files (*.jpg *.jpeg *.gif)");

QPixmap measurePicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x30, 0x30));
    // A ruler along the top and the left side.
    p.drawLine(1, 2, 14, 2);
    p.drawLine(2, 1, 2, 14);
    // Runs with i at 5, 8, 11 and 14, which gives four ticks on each of the two sides.
    for (int i = 5; i <= 14; i += 3) {
        p.drawLine(i, 2, i, 4);
        p.drawLine(2, i, 4, i);
    }
    p.setBrush(QColor(0x90, 0xC0, 0xF0));
    p.drawRect(6, 6, 8, 8);
    return pm;
}

QPixmap resizePicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(QColor(0xD0, 0xE8, 0xC0));
    p.drawRect(1, 5, 9, 9);
    // An arrow out of the corner: the picture grows.
    p.drawLine(8, 7, 14, 1);
    p.drawLine(14, 1, 10, 1);
    p.drawLine(14, 1, 14, 5);
    return pm;
}

// Gives both picture slots of the button the same image.
void setPictures(FButton *button, const QPixmap &picture)
{
    button->setPicture1(picture);
    button->setPicture2(picture);
}

// The widget hands out its font read-only, so a copy is changed and set back.
void markBold(QLineEdit *box, bool bold)
{
    QFont f = box->font();
    f.setBold(bold);
    box->setFont(f);
}

} // namespace

// The signals are connected before the alignment and edit mode are set. Edit mode comes last and
// only starts the timer, so no tag is read while the dialog is still being built.
frmImage::frmImage(MainWindow *main, bool editT)
    : InsertDialog(main, "frmImage", QStringLiteral("Insert Image"))
{
    Label1 = named(new QLabel(QStringLiteral("Image:"), this), "Label1");
    // Read once and shared by the image and the link box, so both offer the same addresses.
    const QStringList recent = SortedAddresses(RecentAddresses::read(), {});
    Text1 = MakeAddressCombo(this, "Text1", recent);
    Text1->setFixedWidth(px(3495));
    Command3 = named(new FButton(this), "Command3");
    ShowFilePicture(Command3);

    Label8 = named(new QLabel(QStringLiteral("Link to:"), this), "Label8");
    Combo3 = MakeAddressCombo(this, "Combo3", recent);
    Combo3->setFixedWidth(px(3495));
    FButton1 = named(new FButton(this), "FButton1");
    ShowFilePicture(FButton1);

    Label2 = named(new QLabel(QStringLiteral("Alternative text"), this), "Label2");
    Text2 = named(new QLineEdit(this), "Text2");
    Picture1 = named(new QWidget(this), "Picture1");
    Picture1->setFixedSize(px(255), px(285));
    Command5 = named(new QPushButton(QStringLiteral("<"), Picture1), "Command5");
    Command5->setAutoDefault(false);
    Command5->setToolTip(QStringLiteral("Auto generate"));
    Command5->setGeometry(0, 0, px(255), px(285));

    Label4 = named(new QLabel(QStringLiteral("Border"), this), "Label4");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 16; ++i)
        Combo1->addItem(QString::number(i));
    // Filling an empty combo box makes its first entry current, so without this reset and the
    // cleared text a new image would start with a border of 1.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo1->setFixedWidth(px(975));

    Label6 = named(new QLabel(QStringLiteral("Width"), this), "Label6");
    Label5 = named(new QLabel(QStringLiteral("Height"), this), "Label5");
    Text3 = named(new QLineEdit(this), "Text3");
    Text4 = named(new QLineEdit(this), "Text4");
    Text3->setFixedWidth(px(1455));
    Text4->setFixedWidth(px(1455));
    ActiveButton2 = named(new FButton(this), "ActiveButton2");
    ActiveButton2->setToolTip(QStringLiteral("Calculate original size"));
    setPictures(ActiveButton2, measurePicture());
    Command4 = named(new FButton(this), "Command4");
    Command4->setToolTip(QStringLiteral("Resize image"));
    setPictures(Command4, resizePicture());

    Label7 = named(new QLabel(QStringLiteral("Image Alignment"), this), "Label7");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->addItems(ImageAlignments());
    Combo2->setFixedWidth(px(1935));

    // These two are never shown. Text6 holds the reference width for Text3, and Text5 the
    // reference height for Text4; note that the numbers run crosswise.
    Text6 = named(new QLineEdit(this), "Text6");
    Text5 = named(new QLineEdit(this), "Text5");
    Text6->hide();
    Text5->hide();
    Timer1 = named(new QTimer(this), "Timer1");
    // One timeout is enough, since the tag is read a single time for each start.
    Timer1->setSingleShot(true);

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command6 = makeButton("Command6", QStringLiteral("&Help"));
    for (QPushButton *b : {Command1, Command2, Command6})
        b->setFixedSize(px(1455), px(375));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(px(105));
    grid->addWidget(Label1, 0, 0, 1, 3);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(Text1);
    sourceRow->addWidget(Command3);
    sourceRow->addStretch();
    grid->addLayout(sourceRow, 1, 0, 1, 4);
    grid->addWidget(Label8, 2, 0, 1, 3);
    auto *linkRow = new QHBoxLayout;
    linkRow->addWidget(Combo3);
    linkRow->addWidget(FButton1);
    linkRow->addStretch();
    grid->addLayout(linkRow, 3, 0, 1, 4);
    auto *altRow = new QHBoxLayout;
    altRow->addWidget(Text2, 1);
    altRow->addWidget(Picture1);
    auto *altColumn = new QVBoxLayout;
    altColumn->addWidget(Label2);
    altColumn->addLayout(altRow);
    auto *borderColumn = new QVBoxLayout;
    borderColumn->addWidget(Label4);
    borderColumn->addWidget(Combo1);
    auto *altBorder = new QHBoxLayout;
    altBorder->addLayout(altColumn, 1);
    altBorder->addLayout(borderColumn);
    grid->addLayout(altBorder, 4, 0, 1, 4);
    auto *sizeRow = new QHBoxLayout;
    auto *widthColumn = new QVBoxLayout;
    widthColumn->addWidget(Label6);
    widthColumn->addWidget(Text3);
    auto *heightColumn = new QVBoxLayout;
    heightColumn->addWidget(Label5);
    heightColumn->addWidget(Text4);
    sizeRow->addLayout(widthColumn);
    sizeRow->addLayout(heightColumn);
    sizeRow->addWidget(ActiveButton2, 0, Qt::AlignBottom);
    sizeRow->addWidget(Command4, 0, Qt::AlignBottom);
    sizeRow->addStretch();
    grid->addLayout(sizeRow, 5, 0, 1, 4);
    grid->addWidget(Label7, 6, 0, 1, 3);
    grid->addWidget(Combo2, 7, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(8, 1);

    layOut(grid, {Command1, Command2, Command6}, MakeSeparatorLine(this, "Line1"), 240);

    connect(Timer1, &QTimer::timeout, this, &frmImage::Timer1_Timer);
    connect(Command3, &FButton::Click, this, &frmImage::Command3_Click);
    connect(FButton1, &FButton::Click, this, &frmImage::FButton1_Click);
    connect(ActiveButton2, &FButton::Click, this, &frmImage::ActiveButton2_Click);
    connect(Command4, &FButton::Click, this, &frmImage::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmImage::Command5_Click);
    // This signal also comes when code sets the text, so the bold mark follows values read from a
    // tag as well as typing.
    connect(Text3, &QLineEdit::textChanged, this, &frmImage::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &frmImage::Text4_Change);
    connect(Command1, &QPushButton::clicked, this, &frmImage::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmImage::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &frmImage::Command6_Click);

    Combo2->setCurrentIndex(0);
    fixClientSize(6975, 3975);
    Text1->setFocus();
    if (editT)
        setEditT(true);
}

// Starting the timer again while it runs begins the 100 milliseconds anew, so repeated calls still
// lead to one read. Switching off cancels a read that is still pending.
void frmImage::setEditT(bool editT)
{
    m_editT = editT;
    // The tag is read once the dialog is up; Insert mode reads nothing.
    if (editT)
        Timer1->start(100);
    else
        Timer1->stop();
}

// Reached in two ways: from the timer, and directly from OK when the timer has not fired yet.
void frmImage::Timer1_Timer()
{
    // Matters for the direct call from OK, where the timer is still running and would otherwise
    // fire a second time.
    Timer1->stop();
    // A re-edited image tag gets no link around it.
    Combo3->setEnabled(false);
    FButton1->hide();
    frmDocument *doc = activeDocument();
    // The link box is already disabled by now, so edit mode without a document shows the same
    // dialog with empty boxes.
    if (!doc)
        return;
    // Hands the attributes on one at a time. Ones that are missing from the tag leave their boxes
    // untouched.
    for (const ImageAttribute &a : ImageTagAttributes(doc->rtfText->SelText()))
        Parser_HTMLProperty(a.name, a.value);
}

// Sorts one attribute of the tag into its box. Names are compared in lower case, so SRC and src
// are the same, and names without a box are passed over here; on OK the old tag is consulted again
// for them.
void frmImage::Parser_HTMLProperty(const QString &Property, const QString &PropertyValue)
{
    const QString name = Property.toLower();
    if (name == QLatin1String("src")) {
        Text1->setEditText(PropertyValue);
    } else if (name == QLatin1String("alt")) {
        Text2->setText(PropertyValue);
    } else if (name == QLatin1String("border")) {
        Combo1->setEditText(PropertyValue);
    } else if (name == QLatin1String("height")) {
        // The box before its own value: it shows bold until next changed.
        Text4->setText(PropertyValue);
        Text5->setText(PropertyValue);
    } else if (name == QLatin1String("width")) {
        // The same order as for the height. With a width of 120, Text3_Change compares 120 with a
        // still empty Text6 and sets bold; filling Text6 afterwards starts no new comparison, so
        // the mark stays.
        Text3->setText(PropertyValue);
        Text6->setText(PropertyValue);
    } else if (name == QLatin1String("align")) {
        // An empty result means that the value matches no entry of the list, and the current
        // choice is then kept.
        const QString item = AlignmentItem(PropertyValue);
        if (!item.isEmpty())
            Combo2->setCurrentText(item);
    }
}

// Worked out from the box at each call, so measuring and previewing use the address as it reads at
// that moment. Without a main window the project folder is empty.
QString frmImage::pictureFile() const
{
    const QString folder = m_main ? m_main->projectFolder() : QString();
    return PictureFileOf(Text1->currentText(), folder);
}

// Returns no value in three cases: no active document, a cancelled prompt or an empty file name.
// Callers then leave their boxes alone.
std::optional<QString> frmImage::pickFile(const QString &filter, const QString &selectedFilter)
{
    // Without a document there is no folder to make the address from.
    if (!activeDocument())
        return std::nullopt;
    FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = filter;
    req.selectedFilter = selectedFilter;
    const std::optional<QString> file = Prompts::instance().openFile(req);
    if (!file || file->isEmpty())
        return std::nullopt;
    return AddressOfPickedFile(m_main, *file);
}

void frmImage::Command3_Click()
{
    const std::optional<QString> address =
        pickFile(kAllFiles + QStringLiteral(";;") + kPictureFiles + QStringLiteral(";;") + kInternetPictures,
                 kInternetPictures);
    if (!address)
        return;
    // The address must be in the box before measuring, because ActiveButton2_Click finds the file
    // through it. If measuring fails, the picked address stays all the same.
    Text1->setEditText(*address);
    ActiveButton2_Click();
}

// A link may lead to any kind of file, so all files are selected at first and nothing is measured.
void frmImage::FButton1_Click()
{
    const std::optional<QString> address =
        pickFile(kAllFiles + QStringLiteral(";;Web pages (*.html *.htm *.asp);;") + kPictureFiles
                     + QStringLiteral(";;") + kInternetPictures,
                 kAllFiles);
    if (address)
        Combo3->setEditText(*address);
}

void frmImage::ActiveButton2_Click()
{
    QString notPlain;
    const std::optional<QSize> size = MeasurePicture(pictureFile(), &notPlain);
    // On failure the size boxes and their references keep their values. The reason is added to the
    // message only when the measuring gave one.
    if (!size) {
        MsgBox(QStringLiteral("Unable to calculate width and height for the file: ") + Text1->currentText()
                   + (notPlain.isEmpty() ? QString() : QStringLiteral("\n\n") + notPlain),
               MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
        return;
    }
    // The references are set first. For a picture of 320 by 200, Text6 already reads 320 when
    // Text3 receives it, so the comparison finds them equal and the box is not bold.
    Text6->setText(QString::number(size->width()));
    Text5->setText(QString::number(size->height()));
    Text3->setText(Text6->text());
    Text4->setText(Text5->text());
    // Setting a text equal to the present one sends no signal. If Text3 already read 320 in bold
    // from the tag, only this direct call removes the bold.
    Text3_Change();
    Text4_Change();
}

void frmImage::Command4_Click()
{
    auto *viewer = new PictureViewer(this);
    viewer->LoadPicture(pictureFile());
    // The sizes come from the visible boxes and not from the references, so the viewer gets the
    // size the user has entered.
    viewer->SetOuterSize(SizeBoxPixels(Text3->text()), SizeBoxPixels(Text4->text()));
    viewer->exec();
}

void frmImage::Command5_Click()
{
    // Replaces whatever alternative text was there, then moves the focus to it so that the
    // suggestion can be edited at once.
    Text2->setText(AutoAltText(Text1->currentText(), Text3->text(), Text4->text()));
    Text2->setFocus();
}

// The texts are compared and not the numbers, so 0320 counts as different from 320. Two empty
// boxes are equal, which keeps a new dialog without bold.
void frmImage::Text3_Change()
{
    markBold(Text3, Text3->text() != Text6->text());
}

void frmImage::Text4_Change()
{
    markBold(Text4, Text4->text() != Text5->text());
}

// Takes a snapshot of the boxes as plain text, without trimming or checking numbers. The mode
// travels along so that the markup functions can tell an edited tag from a new image.
ImageChoices frmImage::choices() const
{
    ImageChoices c;
    c.src = Text1->currentText();
    c.alt = Text2->text();
    c.border = Combo1->currentText();
    c.width = Text3->text();
    c.height = Text4->text();
    c.align = Combo2->currentText();
    c.link = Combo3->currentText();
    c.editMode = m_editT;
    return c;
}

void frmImage::Command1_Click()
{
    // OK before the tag was read must not write an empty tag over it.
    if (Timer1->isActive())
        Timer1_Timer();
    // Must follow the late read above, as that is what fills the boxes this snapshot is taken
    // from.
    const ImageChoices c = choices();
    // A failed write keeps the old file; the image goes in all the same.
    RecentAddresses::rewriteAndTell(SortedAddresses(ComboItems(Text1), {c.src, c.link}));
    // Without an active document the addresses are still recorded and the dialog closes.
    if (frmDocument *doc = activeDocument()) {
        // Edit mode builds the tag alone and merges it with the selected one, so attributes the
        // dialog has no box for can be carried over. Insert mode uses the full markup, which takes
        // the link into account.
        if (m_editT)
            WriteOverSelection(doc, KeepOtherAttributes(BuildImageTag(c), doc->rtfText->SelText()));
        else
            InsertAtCaret(doc, ImageMarkup(c));
    }
    close();
}

// Leaves both the document and the recent addresses as they were.
void frmImage::Command2_Click()
{
    close();
}

void frmImage::Command6_Click()
{
    showHelp(QStringLiteral("IMAGE"));
}
