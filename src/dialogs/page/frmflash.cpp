/*
 * Gathers a movie address, its size and its playback settings, and on OK inserts the markup built
 * from them before it rewrites the address history. The history is read once, while the dialog is
 * built, and split in two: movies fill the list of Combo1, and the other entries wait in the
 * hidden List2 so that the rewrite can hand them back. The dialog has a short and a tall state,
 * and whether FButton2 is hidden is the only record of which one applies. Cancel closes without
 * touching the page or the history.
 */
#include "dialogs/page/frmflash.h"

#include "dialogs/elements/pickedfileaddress.h"
#include "dialogs/elements/recentaddresses.h"
#include "dialogs/page/objectmarkup.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "widgets/fbutton.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The short form's client area and what the lower part adds, in twips.
constexpr double kShortWidth = 7350, kShortHeight = 2535, kLowerHeight = 1650;

// The corners are fractions of the side, so the arrow scales with the button. On a 20 pixel side
// the down arrow has its base from (4, 7) to (16, 7) and its tip at (10, 14); the up arrow is its
// mirror image, with the base at 13 and the tip at 6.
QPixmap arrow(bool down)
{
    QPixmap pm(FButton::sidePixels(), FButton::sidePixels());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    const qreal w = pm.width(), h = pm.height();
    const QPolygonF tri = down ? QPolygonF({{w * 0.2, h * 0.35}, {w * 0.8, h * 0.35}, {w * 0.5, h * 0.7}})
                               : QPolygonF({{w * 0.2, h * 0.65}, {w * 0.8, h * 0.65}, {w * 0.5, h * 0.3}});
    p.drawPolygon(tri);
    return pm;
}

QIcon letterIcon(const QString &letter, const QColor &colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker());
    // The half pixel inset puts the one pixel outline on pixel centres, from 0.5 to 15.5, so it
    // stays sharp and is not cut off at the edge of the 16 pixel picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The outline pen has done its work by now; text is drawn with the pen, not the brush, so the
    // letter needs its own colour.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, letter);
    return QIcon(pm);
}

} // namespace

frmFlash::frmFlash(MainWindow *main)
    : InsertDialog(main, "frmFlash", QStringLiteral("Flash/Shockwave"))
{
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // The list holds the movie history; what is typed stays as typed.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box otherwise completes from its entries without regard to case, so a
    // typed address could turn into a similar one from the history.
    Combo1->setCompleter(nullptr);
    FButton1 = named(new FButton(this), "FButton1");
    FButton1->setToolTip(QStringLiteral("Movie file"));
    const QPixmap folder = style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(FButton::sidePixels());
    FButton1->setPicture1(folder);
    FButton1->setPicture2(folder);

    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The exclusive group keeps exactly one of the two types checked once the first is set, so
    // Command1_Click needs to ask only about Shockwave.
    auto *group = new QActionGroup(Toolbar1);
    group->setExclusive(true);
    Flash = named(Toolbar1->addAction(letterIcon(QStringLiteral("F"), QColor(0xC0, 0x30, 0x30)),
                                      QStringLiteral("Flash")),
                  "Flash");
    Shockwave = named(Toolbar1->addAction(letterIcon(QStringLiteral("S"), QColor(0x30, 0x50, 0xA0)),
                                          QStringLiteral("Shockwave")),
                      "Shockwave");
    for (QAction *a : {Flash, Shockwave}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // Checking an action from code does not raise actionTriggered, so Toolbar1_ButtonClick does
    // not run here. The playback controls start enabled, which already fits Flash.
    Flash->setChecked(true);

    Text2 = named(new QLineEdit(QStringLiteral("32"), this), "Text2");
    Text3 = named(new QLineEdit(QStringLiteral("32"), this), "Text3");
    for (QLineEdit *box : {Text2, Text3})
        box->setFixedWidth(px(855));
    FButton2 = named(new FButton(this), "FButton2");
    FButton2->setToolTip(QStringLiteral("More"));
    FButton2->setPicture1(arrow(true));
    FButton2->setPicture2(arrow(true));

    // One container for all the playback settings, so a single hide or show moves them together.
    // The Less button lives inside it and therefore appears only in the tall state.
    Lower = named(new QWidget(this), "Lower");
    Combo2 = named(new QComboBox(Lower), "Combo2");
    Combo2->addItems({QStringLiteral("High"), QStringLiteral("Auto High"), QStringLiteral("Auto Low"),
                      QStringLiteral("Low")});
    Combo2->setCurrentIndex(0);
    Check1 = named(new QCheckBox(QStringLiteral("Loop"), Lower), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Autoplay"), Lower), "Check2");
    Check2->setChecked(true);
    FButton3 = named(new FButton(Lower), "FButton3");
    FButton3->setToolTip(QStringLiteral("Less"));
    FButton3->setPicture1(arrow(false));
    FButton3->setPicture2(arrow(false));
    auto *lowerGrid = new QGridLayout(Lower);
    lowerGrid->setContentsMargins(0, 0, 0, 0);
    lowerGrid->addWidget(new QLabel(QStringLiteral("Quality"), Lower), 0, 0);
    lowerGrid->addWidget(Combo2, 0, 1);
    lowerGrid->addWidget(Check1, 1, 0, 1, 2);
    lowerGrid->addWidget(Check2, 2, 0, 1, 2);
    lowerGrid->addWidget(FButton3, 3, 0, 1, 2, Qt::AlignLeft);
    lowerGrid->setColumnStretch(2, 1);
    // Hidden while FButton2 is not, which is the short state that expanded() reports as false.
    Lower->hide();

    // Never shown: the plug-in version written into both templates.
    Label5 = named(new QLabel(QStringLiteral("Flash Version"), this), "Label5");
    Text1 = named(new QLineEdit(QStringLiteral("5"), this), "Text1");
    List2 = named(new QListWidget(this), "List2");
    // The list needs one common pointer type, hence the casts to QWidget.
    for (QWidget *hidden : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(Text1),
                            static_cast<QWidget *>(List2)})
        hidden->hide();

    Line1 = named(new QFrame(this), "Line1");
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Filename"), this), 0, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Combo1, 1);
    fileRow->addWidget(FButton1);
    grid->addLayout(fileRow, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("SWF file type:"), this), 1, 0);
    grid->addWidget(Toolbar1, 1, 1, 1, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Height"), this), 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 2);
    grid->addWidget(Text3, 2, 3);
    grid->addWidget(FButton2, 3, 0, Qt::AlignLeft);
    grid->addWidget(Lower, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    layOut(grid, {Command1, Command2}, Line1);
    setDefaultButton(Command1);
    fixClientSize(kShortWidth, kShortHeight);

    connect(FButton1, &FButton::Click, this, &frmFlash::FButton1_Click);
    connect(FButton2, &FButton::Click, this, &frmFlash::FButton2_Click);
    connect(FButton3, &FButton::Click, this, &frmFlash::FButton3_Click);
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmFlash::Toolbar1_ButtonClick);
    connect(Command1, &QPushButton::clicked, this, &frmFlash::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFlash::Command2_Click);

    // Has to follow the creation of both Combo1 and List2, since it fills the two.
    loadHistory();
    Combo1->setFocus();
}

void frmFlash::loadHistory()
{
    const MovieHistory history = SplitMovieHistory(RecentAddresses::read());
    Combo1->addItems(history.movies);
    // Filling the list is no choice: the box starts empty.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    // These entries are not for choosing here. They are kept so that Command1_Click can return
    // them to the file, which is rewritten from the two lists.
    List2->addItems(history.others);
}

// Asks isHidden and not isVisible: before the dialog is on screen no child is visible, yet only an
// explicit hide of the button means the tall state.
bool frmFlash::expanded() const
{
    return FButton2->isHidden();
}

// A second call in the tall state does nothing. Otherwise the button gives way to the lower part
// and the height becomes 2535 + 1650 = 4185 twips.
void frmFlash::FButton2_Click()
{
    if (FButton2->isHidden())
        return;
    FButton2->hide();
    Lower->show();
    fixClientSize(kShortWidth, kShortHeight + kLowerHeight);
}

// The exact reverse of FButton2_Click, with the same kind of guard, so the two can be called in
// any order without the button and the lower part getting out of step.
void frmFlash::FButton3_Click()
{
    if (!FButton2->isHidden())
        return;
    Lower->hide();
    FButton2->show();
    fixClientSize(kShortWidth, kShortHeight);
}

void frmFlash::Toolbar1_ButtonClick(QAction *button)
{
    // Anything but the Shockwave button counts as Flash. Disabled controls keep their values, so
    // switching back to Flash finds the earlier settings.
    const bool flash = button != Shockwave;
    for (QWidget *w : {static_cast<QWidget *>(Combo2), static_cast<QWidget *>(Check1),
                       static_cast<QWidget *>(Check2)})
        w->setEnabled(flash);
}

void frmFlash::FButton1_Click()
{
    FileDialogRequest req;
    req.filter = QStringLiteral("Shockwave/Flash files (*.swf);;All Files (*)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    // Without a document there is no folder to be relative to: nothing changes.
    if (!file || file->isEmpty() || !activeDocument())
        return;
    // Sets the text only and adds nothing to the list; the address reaches the history when OK
    // passes it on as the current file.
    Combo1->setEditText(AddressOfPickedFile(m_main, *file));
}

void frmFlash::Command1_Click()
{
    MovieChoices c;
    c.shockwave = Shockwave->isChecked();
    c.file = Combo1->currentText();
    // The numbering runs against the order of the fields: Text3 is the box labelled Width and
    // Text2 the one labelled Height.
    c.width = Text3->text();
    c.height = Text2->text();
    c.version = Text1->text();
    c.quality = Combo2->currentText();
    c.loop = Check1->isChecked();
    c.autoplay = Check2->isChecked();
    InsertAtCaret(BuildMovieMarkup(c));

    // Only the stored entries are gathered here. The address in the edit box goes along separately
    // as c.file, since NoInsert keeps it out of the list.
    QStringList movies, others;
    for (int i = 0; i < Combo1->count(); ++i)
        movies << Combo1->itemText(i);
    for (int i = 0; i < List2->count(); ++i)
        others << List2->item(i)->text();
    // A failed write keeps the old file whole; the movie is in the page already.
    RecentAddresses::rewriteAndTell(MovieHistoryToWrite(movies, c.file, others));
    close();
}

void frmFlash::Command2_Click()
{
    close();
}
