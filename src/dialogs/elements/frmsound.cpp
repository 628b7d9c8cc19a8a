/*
 * Collects the settings for a background sound or an embedded one on two tab pages and inserts the
 * matching tag into the active document. The page in front when OK is pressed decides which kind
 * is meant; choices() reads both pages and records that decision for BuildSoundTag. Both browse
 * buttons go through browseInto(), which fills the source box of their page. An event filter on
 * the balance bar turns Enter into a prompt for an exact number.
 */
#include "dialogs/elements/frmsound.h"

#include "dialogs/elements/pickedfileaddress.h"
#include "dialogs/elements/separatorline.h"
#include "dialogs/elements/typednumber.h"
#include "dialogs/elements/pagedialogparts.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// Bounds the balance on both sides, the volume at its low end, and the number typed for the
// balance. The prompt in HScroll1_Enter() spells the range out as text, so a new limit must be
// entered there too.
constexpr int kBalanceLimit = 10000;

} // namespace

frmSound::frmSound(MainWindow *main)
    : InsertDialog(main, "frmSound", QStringLiteral("Sound"))
{
    auto place = [](QWidget *c, double left, double top, double width, double height) {
        c->setGeometry(px(left), px(top), px(width), qMax(px(height), c->sizeHint().height()));
    };
    // Controls on a tab page: the page starts below the tab bar, which the
    // positions count in.
    const double tabTop = 360;
    // Subtracts tabTop itself, so callers pass the full position: 480 becomes 120 on the page.
    // Direct calls to place() have to subtract it themselves.
    auto label = [&](QWidget *page, const QString &text, double left, double top, double width) {
        auto *l = new QLabel(text, page);
        place(l, left, top - tabTop, width, 255);
        return l;
    };

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->setGeometry(px(120), px(120), px(6135), px(5655));
    // Made without a parent because addTab() takes ownership. The order of the two addTab() calls
    // matters: choices() reads index 0 as the background page, and the constructor opens index 1.
    auto *bg = new QWidget;
    bg->setObjectName(QStringLiteral("BGSound"));
    auto *embed = new QWidget;
    embed->setObjectName(QStringLiteral("Embed"));
    SSTab1->addTab(bg, QStringLiteral("BGSound"));
    SSTab1->addTab(embed, QStringLiteral("Embed"));

    label(bg, QStringLiteral("Source:"), 240, 480, 975);
    Combo1 = named(EditableList(new QComboBox(bg), {}), "Combo1");
    place(Combo1, 240, 840 - tabTop, 5055, 315);
    FButton1 = BrowseButton(bg, "FButton1");
    FButton1->move(px(5385), px(855 - tabTop));
    label(bg, QStringLiteral("Loop"), 240, 1320, 1215);
    Combo2 = named(EditableList(new QComboBox(bg),
                                {QStringLiteral("Infinite"), QStringLiteral("0"), QStringLiteral("1"),
                                 QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                 QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}),
                   "Combo2");
    place(Combo2, 240, 1560 - tabTop, 1215, 315);
    label(bg, QStringLiteral("Balance"), 240, 2160, 1215);
    label(bg, QStringLiteral("Left"), 240, 2520, 600);
    label(bg, QStringLiteral("Right"), 3360, 2520, 600);
    auto slider = [&](const char *name, int low, int high, double top) {
        auto *bar = named(new QScrollBar(Qt::Horizontal, bg), name);
        bar->setRange(low, high);
        bar->setPageStep(1000);
        bar->setSingleStep(1);
        bar->setValue(0);
        // Scroll bars take no focus by default. Without this the Tab key would pass them by and
        // the balance bar would never receive the Enter key that eventFilter() waits for.
        bar->setFocusPolicy(Qt::StrongFocus);
        place(bar, 240, top - tabTop, 3495, 255);
        return bar;
    };
    HScroll1 = slider("HScroll1", -kBalanceLimit, kBalanceLimit, 2760);
    label(bg, QStringLiteral("Volume"), 240, 3240, 1215);
    label(bg, QStringLiteral("Min"), 240, 3600, 600);
    label(bg, QStringLiteral("Max"), 3360, 3480 + 120, 600);
    // Volume runs from -10000 up to 0, so the starting value 0 is the "Max" end here, while on the
    // balance bar it is the middle.
    HScroll2 = slider("HScroll2", -kBalanceLimit, 0, 3840);
    label(bg, QStringLiteral("Delay before play"), 240, 4320, 1800);
    Text1 = named(new QLineEdit(bg), "Text1");
    place(Text1, 240, 4680 - tabTop, 1095, 285);

    label(embed, QStringLiteral("Source:"), 240, 480, 975);
    Combo4 = named(EditableList(new QComboBox(embed), {}), "Combo4");
    place(Combo4, 240, 840 - tabTop, 5055, 315);
    FButton2 = BrowseButton(embed, "FButton2");
    FButton2->move(px(5385), px(855 - tabTop));
    Check1 = named(new QCheckBox(QStringLiteral("Loop"), embed), "Check1");
    place(Check1, 240, 1320 - tabTop, 5415, 255);
    Check2 = named(new QCheckBox(QStringLiteral("Autoplay"), embed), "Check2");
    place(Check2, 240, 1680 - tabTop, 5055, 255);
    label(embed, QStringLiteral("Width"), 240, 2160, 735);
    label(embed, QStringLiteral("Height"), 1680, 2160, 735);
    Text3 = named(new QLineEdit(embed), "Text3");
    place(Text3, 240, 2400 - tabTop, 855, 285);
    Text4 = named(new QLineEdit(embed), "Text4");
    place(Text4, 1680, 2400 - tabTop, 855, 285);
    Check3 = named(new QCheckBox(QStringLiteral("Hidden"), embed), "Check3");
    place(Check3, 240, 2880 - tabTop, 5055, 255);

    auto *line = MakeSeparatorLine(this, "Line1");
    line->setGeometry(px(6360) - 1, px(120), 3, px(5655));
    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    setDefaultButton(Command1);
    Command1->setGeometry(px(6600), px(360), px(1455), px(375));
    Command2->setGeometry(px(6600), px(840), px(1455), px(375));

    // Each page has its own run of controls. Tab skips widgets that are not visible, so the page
    // behind takes no part.
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, HScroll1);
    setTabOrder(HScroll1, HScroll2);
    setTabOrder(HScroll2, Text1);
    setTabOrder(Combo4, Check1);
    setTabOrder(Check1, Check2);
    setTabOrder(Check2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Check3);
    setTabOrder(Check3, Command1);
    setTabOrder(Command1, Command2);

    connect(Command1, &QPushButton::clicked, this, &frmSound::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSound::Command2_Click);
    connect(FButton1, &FButton::Click, this, &frmSound::FButton1_Click);
    connect(FButton2, &FButton::Click, this, &frmSound::FButton2_Click);
    // The size boxes follow the box at once rather than on a polling timer.
    connect(Check3, &QCheckBox::stateChanged, this, &frmSound::Check3_Click);
    // The filter sees the bar's key presses before the bar does, and so before Enter can travel on
    // to the dialog and its default button.
    HScroll1->installEventFilter(this);

    SSTab1->setCurrentIndex(1);
    fixClientSize(8265, 5895);
}

// Fills in the fields of both pages, whichever is in front; background tells which set counts.
// Width and height are read even while their boxes are disabled, so they can arrive together with
// hidden set.
SoundChoices frmSound::choices() const
{
    SoundChoices c;
    c.background = SSTab1->currentIndex() == 0;
    c.bgSource = Combo1->currentText();
    c.bgLoop = Combo2->currentText();
    c.balance = HScroll1->value();
    c.volume = HScroll2->value();
    c.delay = Text1->text();
    c.embedSource = Combo4->currentText();
    // Tests against Unchecked, so a partly checked box would count as set; the same goes for the
    // two below.
    c.loop = Check1->checkState() != Qt::Unchecked;
    c.autoplay = Check2->checkState() != Qt::Unchecked;
    c.hidden = Check3->checkState() != Qt::Unchecked;
    c.width = Text3->text();
    c.height = Text4->text();
    return c;
}

void frmSound::Command1_Click()
{
    InsertAtCaret(activeDocument(), BuildSoundTag(choices()));
    close();
}

void frmSound::Command2_Click()
{
    close();
}

void frmSound::FButton1_Click()
{
    browseInto(Combo1);
}

void frmSound::FButton2_Click()
{
    browseInto(Combo4);
}

void frmSound::browseInto(QComboBox *box)
{
    FileDialogRequest req;
    req.title = QStringLiteral("Open Sound");
    req.filter = QStringLiteral("All Files (*);;Sound files (*.wav *.mid);;Wav files (*.wav);;Midi files (*.mid)");
    // Has to repeat one entry of the filter list exactly, or it names no filter in it.
    req.selectedFilter = QStringLiteral("Wav files (*.wav)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    // Cancelled: the box keeps what it had; an earlier pick is not entered again.
    if (!file || file->isEmpty())
        return;
    // Replaces the text in the edit field and adds no entry to the drop-down list.
    box->setEditText(AddressOfPickedFile(m_main, *file));
}

void frmSound::HScroll1_Enter()
{
    // The prompt opens with the current balance. An answer of 2500 moves the bar there; 12000 lies
    // outside the range and changes nothing.
    const std::optional<QString> answer = Prompts::instance().input(
        QStringLiteral("Input value (-10 000 - 10 000)"), AppTitle(), QString::number(HScroll1->value()));
    if (!answer)
        return;
    // Anything but a number within the bar's range leaves the balance alone.
    if (const std::optional<int> value = ReadTypedNumber(*answer, -kBalanceLimit, kBalanceLimit))
        HScroll1->setValue(*value);
}

// Disabling a size box does not clear it, so unchecking "Hidden" brings back the sizes typed
// before.
void frmSound::Check3_Click()
{
    switch (Check3->checkState()) {
    case Qt::Checked:
        Text3->setEnabled(false);
        Text4->setEnabled(false);
        break;
    case Qt::Unchecked:
        Text3->setEnabled(true);
        Text4->setEnabled(true);
        break;
    default:
        break;
    }
}

bool frmSound::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == HScroll1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true ends
        // the event here, so the dialog is not accepted as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter on the balance asks for a number instead of pressing OK.
            HScroll1_Enter();
            return true;
        }
    }
    return InsertDialog::eventFilter(watched, event);
}
