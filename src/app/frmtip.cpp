/*
 * Shows tips one at a time and remembers the number of the last one in the settings. The
 * constructor builds the widgets and then runs Form_Load, which reads the stored number, writes
 * the built-in tips to the tips file and, when tips are turned on, reads that file back through
 * LoadTips and TipLines. Each step forward goes through DoNextTip, which changes the number and
 * then displays the tip. Form_Unload stores the number once, whether the window is closed,
 * destroyed or turned off while loading.
 */
#include "app/frmtip.h"

#include "platform/atomicfile.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "platform/windows1252.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The position in this table is the tip's number, counted from 1. A tip must stay on one line,
// since a line break inside it would make two tips when the file is read back.
const char *const kTips[] = {
    "Welcome to Tarnel 2, one of the most advanced and user-friendly HTML Editors in the world! Click \"Next Tip\" for more...",
    "Tarnel 2 has a great help system! For help on a Tag, simply select it and press F1.",
    "Familiarize yourself with the Toolbox on the right of your screen, It has many powerful functions. If the toolbox is hidden, simply click on \"View -> Toolbox\" or press the F2 key on your keyboard.",
    "If you need more help, use our online forum. Check out the Forum browser on the Help menu.",
    "We recommend that you have Microsoft Internet Explorer 6 or later installed on your computer to use the Design Mode.",
    "Use the Help File to learn Tarnel 2 quickly!",
    "Get started quickly by using the \"New Page Wizard\" from the Tool Box.",
    "Click the \"Down Arrowhead\" in the Toolbox for access to a range of powerful tools including a complete Tag List.",
    "Are you more familiar with another HTML editor? Tarnel makes the change easier. Goto Tools > Options > Colors, and click on the colorscheme dropdown list. From this list is it possible to select another colorscheme, so that the syntax highlighter highlights the code in familiar colors.",
    "An immediate, basic HTML page is available from the Control Panel by selecting \"HTML Document\"",
    "Use the \"Format HTML\" function under \"Edit\" to format any selected area in your document. A very handy tool for making your code more readable and compact.",
    "Extensive options can be selected from \"View -> Options\" including Autocomplete and Autosave Functions.",
    "Jump to almost anywhere in your document using \"Edit -> Goto ...\"",
    "It is smart to compress your code before you publish your page on the web. Use the built-in compress tool to do this (Tools -> Compress Source)",
    "The new \"WYSIWYG\" editor is excellent for beginners who want to learn HTML.",
    "You can turn off and on page details when you are in Design mode. Click on the detail button in the toolbar.",
    "In the \"Insert Hyperlink\" dialog, type a word in the address box and press Ctrl + Enter: the word gets \"http://www.\" in front and \".com\" behind it, so \"example\" becomes \"http://www.example.com\".",
    "Select which Syntax Language you wish to use from \"View -> Options\"",
    "Tarnel 2 has a powerful Macro feature. After you have written the content of the Macro under \"Tools -> Macro -> Edit Macros\", you can subsequently call it up by simply pressing F11 when a complete list of all of your Macros will pop-up. This list works just like an Autocomplete List.",
    "Tarnel 2 offers you 4 ways to view your work (Bottom L. H. Screen). Split View Mode (Watch it update automatically!), HTML Source Mode (For quick and efficient hand coding.), Full Preview Mode (See it as the Web will see it!), Design Mode (A WYSIWYG way of learning how to code!).",
    "If you use the design view, you can paste HTML code directly by selecting Edit -> Paste HTML",
    "You can preview the selected font fast when you are in the \"Font Dialog\". Press the Shift key and hold it down",
    "Tarnel 2 can be freely used by all (Education, Business, Private, etc.)",
    "Try to click inside the title tag (<title>), right click and choose \"Edit Tag\"",
    "You can quickly shift between viewing modes using F6 - F7 - F8 - F9",
    "Basic templates are available from the Toolbox under \"Templates\"",
    "You can turn off and on table borders when you are in design mode. Click on the border-button in the toolbar.",
    "Use the new and powerful layer wizard to make layers",
    "Use our Online Forum for the fastest support. See under Help Menu.",
    "Automatically insert Sounds, Hyperlinks, Images, Dates, Tables and many other options from the \"Insert\" menu.",
    "You can convert RTF documents to HTML documents by using the tool \"Convert RTF to HTML\". You can also save your document as an RTF file.",
    "Check our web site, http://www.example.com/tarnel/, for the latest news about Tarnel.",
    "You can now easily insert ActiveX controls into your HTML documents using \"Insert -> ActiveX\"",
    "Use the Check Links tool, \"Tools -> Check Links\", to ensure that your site does not contain broken links.",
    "You can add your own templates, if you first make the page, and then click on 'Save as Template' in the File menu. You can delete it if you first select it, and then right click on it.",
    "Check out the \"Keyboard Shortcuts\" under the Help System to learn how to navigate through Tarnel 2 without using the mouse.",
    "Preview a color by simply selecting its code! Clever?",
    "There's a great Objects List in the Control Panel. Click \"Down Arrowhead\" and select \"Objects\"",
    "You can switch between all the active documents using the 'Active documents' layer in the toolbox.",
    "Insert a custom Date/Time using \"Insert -> Date/Time\"",
    "Check your site using the new fast Errorchecker in \"Control Panel ->Down Arrow -> Errorchecker\"",
    "Please recommend Tarnel to all your friends!",
    "Use the Ctrl + Tab keys to toggle between documents.",
    "Do you have the newest version? Click on 'Help' -> 'Check for updates' to find out!",
    "All documentation and our web site, http://www.example.com/tarnel/, were made using Tarnel 2.",
    "Do you want to support us without having to pay a single cent? Go to our home page and click on \"Order\", then click on the banner.",
    "If you have Opera, you can make Tarnel your default HTML editor. Just press ALT+P (preferences), then choose Path and, in the <Source Viewer> textbox, write the path to Tarnel 2",
    "You have reached the last tip ...",
};

// The serif hint guides the choice of a substitute where Times New Roman is not installed. Sizes
// may be fractions, such as the 14.25 points of the heading.
QFont timesFont(double points, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

const QStringList &frmTip::BuiltInTips()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList tips = [] {
        QStringList out;
        for (const char *t : kTips)
            out << QString::fromUtf8(t);
        return out;
    }();
    return tips;
}

QString frmTip::TipsFilePath()
{
    return ProgramFolder::resolve(QStringLiteral("TIPS.TXT"));
}

bool frmTip::WriteTipsFile(const QString &path)
{
    // The whole file is put together in memory and handed over in a single write. Every tip, the
    // last included, gets a line end, which TipLines allows for when reading.
    QByteArray bytes;
    for (const QString &tip : BuiltInTips())
        bytes += Windows1252::encode(tip) + "\r\n";
    return TextFile::write(path, Expected::ownFolder(), bytes);
}

int frmTip::NextTip(int current, int count)
{
    // With 5 tips, 4 leads to 5, while 5 gives 6, which is too high, and so leads to 2. A current
    // number of 0 leads to 1, and -3 leads to 2. With no tips at all the result is still 2, so
    // callers must check it against the list.
    const int next = current + 1;
    return next > count || next < 1 ? 2 : next;
}

frmTip::frmTip(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmTip");
    setWindowTitle(QStringLiteral("Tip of the Day"));
    // Closing the window deletes it, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Mouse events on the picture pass through eventFilter first.
    Image1->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("Did you know..."), this);
    Label1->setObjectName("Label1");
    Label1->setFont(timesFont(14.25, true));

    lblTipText = new QLabel(this);
    lblTipText->setObjectName("lblTipText");
    lblTipText->setFont(timesFont(12, false));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Some tips contain text such as "<title>", which automatic detection could take for markup
    // and hide.
    lblTipText->setTextFormat(Qt::PlainText);
    // The tip scrolls inside its area: a long tip or a large desktop font
    // never cuts off its last lines.
    tipArea = new QScrollArea(this);
    tipArea->setObjectName("tipArea");
    tipArea->setFrameShape(QFrame::NoFrame);
    // The label takes the width of the visible area, so its words wrap there and only the height
    // can outgrow the area.
    tipArea->setWidgetResizable(true);
    tipArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tipArea->setMinimumSize(320, 120);
    tipArea->setWidget(lblTipText);
    tipArea->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns background filling on for the widget it receives.
    lblTipText->setAutoFillBackground(false);

    // This label is never laid out or shown here; its text serves as a flag that eventFilter sets
    // to "1" and later tests.
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->hide();

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName("chkLoadTipsAtStartup");
    chkLoadTipsAtStartup->installEventFilter(this);

    Command2 = new QPushButton(QStringLiteral("&Next tip"), this);
    Command2->setObjectName("Command2");
    // Without this, Next tip would become the default button when focused and take Enter from
    // Close.
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);

    auto *text = new QVBoxLayout;
    text->addWidget(Label1);
    text->addWidget(tipArea, 1);
    auto *panel = new QHBoxLayout;
    panel->addWidget(Image1);
    panel->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkLoadTipsAtStartup);
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto *root = new QVBoxLayout(this);
    root->addLayout(panel, 1);
    root->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &frmTip::DoNextTip);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before Form_Load runs, so ticking the box there also stores "1". With tips turned
    // off the box stays unticked, no signal is sent and the setting is left as it is.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, [](bool on) {
        SaveSetting("Options", "Show Tips at Startup", on ? "1" : "0");
    });

    // Must come last: loading ticks the check box and sets the tip text, so the widgets and
    // connections have to exist.
    Form_Load();
}

// Covers a window destroyed without passing through done; after a normal close the call has no
// effect.
frmTip::~frmTip()
{
    Form_Unload();
}

void frmTip::Form_Load()
{
    bool ok = false;
    // Text that is no number leaves m_currentTip at 0, so the first tip comes next.
    const int stored = GetSetting("Options", "Tip", 1).trimmed().toInt(&ok);
    if (ok)
        m_currentTip = stored;

    // A folder without write access keeps whatever tips file it already has.
    WriteTipsFile(TipsFilePath());

    // Any number except 0 means on; text that is no number counts as off.
    const int show = GetSetting("Options", "Show Tips at Startup", 1).trimmed().toInt(&ok);
    if (ok && show != 0) {
        chkLoadTipsAtStartup->setChecked(true);
        // LoadTips appends to the list, so it is emptied first.
        m_tips.clear();
        LoadTips(TipsFilePath());
        return;
    }
    // The tips are not read on this path and the number does not advance, so turning tips off
    // keeps the place in the round.
    m_closedAtLoad = true;
    Form_Unload();
}

// Reached from Form_Load, done and the destructor. The flag lets the first call store the number
// and makes later ones return at once.
void frmTip::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SaveSetting("Options", "Tip", QString::number(m_currentTip));
}

// Accepting, rejecting and closing a visible dialog all arrive here, so the number is stored
// whichever way the user leaves.
void frmTip::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

bool frmTip::LoadTips(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A failed read leaves both the list and the current number untouched.
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::ProgramList);
    if (!read)
        return false;
    // Lines are added behind those already held, so a second file continues the numbering of the
    // first.
    m_tips += TipLines(read->bytes);
    DoNextTip();
    return true;
}

QStringList frmTip::TipLines(QByteArrayView bytes)
{
    QString text = Windows1252::decode(bytes);
    // CR LF has to be replaced first; otherwise each pair would turn into two breaks with an empty
    // tip between them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    QStringList lines = text.split('\n');
    // "A\r\nB\r\n" splits into "A", "B" and an empty piece, which is dropped. Empty input splits
    // into one empty piece and so gives no tips. Just one piece is removed, so a blank line at the
    // end of the file remains as an empty tip.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end after the last tip opens no new line
    return lines;
}

// The number moves on even when the list is empty, in which case the display stays unchanged.
void frmTip::DoNextTip()
{
    m_currentTip = NextTip(m_currentTip, int(m_tips.size()));
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (m_tips.isEmpty())
        return;
    // Tip 1 sits at index 0. The range check matters because NextTip gives 2 even for a list of
    // one tip; the text shown before then stays.
    if (m_currentTip >= 1 && m_currentTip <= m_tips.size())
        lblTipText->setText(m_tips.at(m_currentTip - 1));
}

// Adds two behaviours to the check box and one to the picture. Events other than Enter on the
// check box go on to the base class and keep their usual effect.
bool frmTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chkLoadTipsAtStartup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reject();
            // Returning true ends the handling of the key here, so it does not also reach the
            // check box.
            return true;
        }
        // Pressing Shift while the check box has the focus arms the greeting below. Nothing in
        // this class clears the flag, so it holds for the life of the window.
        if (key == Qt::Key_Shift)
            Label3->setText(QStringLiteral("1"));
    }
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        // A right click on the picture replaces the tip text once the flag is set. The tip number
        // does not change, so Next tip carries on from the tip that was showing.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton && Label3->text() == QLatin1String("1"))
            lblTipText->setText(QStringLiteral("Hi!\nThank you for using Tarnel! Tarnel is the best HTML editor in the world, and we are sure that you agree."));
    }
    return QDialog::eventFilter(watched, event);
}
