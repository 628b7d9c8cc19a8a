#include "commands/globalsearchwindow.h"

#include "commands/globalsearch.h"
#include "commands/globalsearchpicture.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "widgets/wrappingitemdelegate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

QPlainTextEdit *textBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedHeight(px(855));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next box; Enter starts a new line of the text.
    box->setTabChangesFocus(true);
    return box;
}

QPixmap picture(const QWidget *w, QStyle::StandardPixmap which)
{
    return w->style()->standardIcon(which).pixmap(16, 16);
}

// The browse picture as it looks while held down: shifted by a pixel.
QPixmap pressedLook(const QPixmap &up)
{
    QPixmap down(up.size() + QSize(1, 1));
    down.fill(Qt::transparent);
    QPainter p(&down);
    p.drawPixmap(1, 1, up);
    return down;
}

} // namespace

frmGlobalSearch::frmGlobalSearch(MainWindow *main)
    : QDialog(MainWindow::owner(main), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmGlobalSearch");
    setWindowTitle(QStringLiteral("Global Search and Replace"));
    // Every opening starts afresh: nothing is kept between openings.
    setAttribute(Qt::WA_DeleteOnClose);

    Label2 = new QLabel(QStringLiteral("Search for:"), this);
    Label2->setObjectName("Label2");
    txtContaining = textBox(this, "txtContaining");
    Label3 = new QLabel(QStringLiteral("Replace With:"), this);
    Label3->setObjectName("Label3");
    txtREplace = textBox(this, "txtREplace");

    lblLookin = new QLabel(QStringLiteral("Folder:"), this);
    lblLookin->setObjectName("lblLookin");
    txtFolder = new QLineEdit(this);
    txtFolder->setObjectName("txtFolder");
    prg = new QProgressBar(this);
    prg->setObjectName("prg");
    prg->setTextVisible(false);
    prg->setValue(0);
    prg->hide();
    Image2 = new GlobalSearchPicture(QStringLiteral("Image2"), QStringLiteral("Browse Folders"), this);
    Image1 = new GlobalSearchPicture(QStringLiteral("Image1"), QStringLiteral("Browse Folders"), this);
    Image1->setPixmap(picture(this, QStyle::SP_DirOpenIcon));
    Image2->setPixmap(pressedLook(Image1->pixmap()));

    Label1 = new QLabel(QStringLiteral("File Type"), this);
    Label1->setObjectName("Label1");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    // A typed pattern is used as it stands, never added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems({"*.*", "*.asp", "*.css", "*.htm", "*.html", "*.shtml", "*.txt"});
    Combo1->setCurrentText(QStringLiteral("*.*"));

    cmdStart = new QPushButton(QStringLiteral("&Replace"), this);
    cmdStart->setObjectName("cmdStart");
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName("Command1");
    // Neither button answers Enter: in the two text boxes it starts a new line.
    for (QPushButton *b : {cmdStart, Command1}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Image3 = new GlobalSearchPicture(QStringLiteral("Image3"), QStringLiteral("View Report"), this);
    Image3->setPixmap(picture(this, QStyle::SP_FileDialogDetailedView));
    Image4 = new GlobalSearchPicture(QStringLiteral("Image4"), QStringLiteral("Hide report"), this);
    Image4->setPixmap(picture(this, QStyle::SP_ArrowUp));
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setMinimumHeight(px(1000));
    // A report line names a file and both texts: it wraps to show them whole.
    List1->setItemDelegate(new WrappingItemDelegate(List1));

    // Two one-pixel lines side by side, light and dark, etch the separator.
    Line3 = new QFrame(this);
    Line3->setObjectName("Line3");
    Line4 = new QFrame(this);
    Line4->setObjectName("Line4");
    for (auto [line, role] : {std::pair{Line3, QPalette::Highlight}, std::pair{Line4, QPalette::Dark}}) {
        line->setFixedWidth(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, p.color(role));
        line->setPalette(p);
    }

    auto *input = new QGridLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->setVerticalSpacing(2);
    input->addWidget(Label2, 0, 0, 1, 2);
    input->addWidget(txtContaining, 1, 0, 1, 2);
    input->addWidget(Label3, 2, 0, 1, 2);
    input->addWidget(txtREplace, 3, 0, 1, 2);
    input->addWidget(lblLookin, 4, 0);
    input->addWidget(Label1, 4, 1);
    // The progress bar takes the folder box's place while a run lasts; the
    // pressed picture lies under the browse picture.
    auto *folderRow = new QGridLayout;
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->addWidget(txtFolder, 0, 0);
    folderRow->addWidget(prg, 0, 0);
    folderRow->addWidget(Image2, 0, 1);
    folderRow->addWidget(Image1, 0, 1);
    input->addLayout(folderRow, 5, 0);
    input->addWidget(Combo1, 5, 1);
    input->setColumnStretch(0, 3);
    input->setColumnStretch(1, 2);

    auto *etch = new QHBoxLayout;
    etch->setSpacing(0);
    etch->addWidget(Line3);
    etch->addWidget(Line4);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdStart);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(Image3, 0, Qt::AlignRight);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(px(120), px(120), px(120), px(120));
    grid->addLayout(input, 0, 0);
    grid->addLayout(etch, 0, 1, 2, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(List1, 1, 0);
    grid->addWidget(Image4, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    // The inputs keep their size; the report takes what the window adds.
    grid->setRowStretch(1, 1);

    setTabOrder(txtContaining, txtREplace);
    setTabOrder(txtREplace, txtFolder);
    setTabOrder(txtFolder, Combo1);
    setTabOrder(Combo1, cmdStart);
    setTabOrder(cmdStart, Command1);
    txtContaining->setFocus();

    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmGlobalSearch::Timer1_Timer);
    connect(cmdStart, &QPushButton::clicked, this, &frmGlobalSearch::cmdStart_Click);
    connect(Command1, &QPushButton::clicked, this, &frmGlobalSearch::Command1_Click);
    connect(Image1, &GlobalSearchPicture::MouseDown, this, &frmGlobalSearch::Image1_MouseDown);
    // Once the browse picture hides itself, the release may reach the
    // pressed picture under it instead.
    connect(Image1, &GlobalSearchPicture::MouseUp, this, &frmGlobalSearch::Image1_MouseUp);
    connect(Image2, &GlobalSearchPicture::MouseUp, this, &frmGlobalSearch::Image1_MouseUp);
    connect(Image3, &GlobalSearchPicture::MouseUp, this, &frmGlobalSearch::Image3_MouseUp);
    connect(Image4, &GlobalSearchPicture::MouseUp, this, &frmGlobalSearch::Image4_MouseUp);

    // Sizes: 6900 twips wide; the report adds 2312 twips below the inputs.
    List1->hide();
    Image4->hide();
    const int width = qMax(px(6900), sizeHint().width());
    m_hiddenHeight = qMax(px(3075), sizeHint().height());
    m_shownHeight = m_hiddenHeight + px(5760 - 3448);
    setFixedSize(width, m_hiddenHeight);

    Timer1_Timer();
    Timer1->setInterval(50);
}

void frmGlobalSearch::Timer1_Timer()
{
    // A run keeps the button off until it ends: two runs must never rewrite
    // the same files at once.
    cmdStart->setEnabled(!m_running && !txtContaining->toPlainText().isEmpty());
}

void frmGlobalSearch::cmdStart_Click()
{
    if (m_running || txtContaining->toPlainText().isEmpty())
        return;
    m_running = true;
    List1->clear();
    cmdStart->setEnabled(false);
    Command1->setEnabled(false);
    prg->setValue(0);
    txtFolder->hide();
    prg->show();

    GlobalSearchRun run;
    run.search = txtContaining->toPlainText();
    run.replacement = txtREplace->toPlainText();
    run.folderText = txtFolder->text();
    run.pattern = Combo1->currentText();
    run.pump = [] { QCoreApplication::processEvents(); };
    run.report = [this](const QString &line) { List1->addItem(line); };
    run.progressMaximum = [this](int maximum) { prg->setMaximum(maximum); };
    run.progressValue = [this](int value) { prg->setValue(value); };
    run.failed = [](const QString &, const QString &message) {
        MsgBox(message, MsgButtons::OkOnly, MsgIcon::Critical);
    };
    int replaced = 0;
    QStringList leftOut;
    RunGlobalSearch(run, &replaced, &leftOut);

    prg->hide();
    txtFolder->show();
    // The search box is read again: it may have been edited during the run.
    // Counted are the files rewritten: a file that failed was not replaced in.
    // The files left out are named too, not only in the report.
    MsgBox(ClosingMessage(txtContaining->toPlainText(), replaced, leftOut), MsgButtons::OkOnly,
           MsgIcon::Information);
    m_running = false;
    Command1->setEnabled(true);
    Timer1_Timer();
}

void frmGlobalSearch::Command1_Click()
{
    close();
}

void frmGlobalSearch::Image1_MouseDown()
{
    m_browsePressed = true;
    Image1->hide();
}

void frmGlobalSearch::Image1_MouseUp()
{
    if (!m_browsePressed)
        return;
    m_browsePressed = false;
    Image1->show();
    const std::optional<QString> folder = Prompts::instance().folder(QStringLiteral("Select folder:"));
    if (folder)
        txtFolder->setText(*folder);
}

void frmGlobalSearch::Image3_MouseUp()
{
    showReport(true);
}

void frmGlobalSearch::Image4_MouseUp()
{
    showReport(false);
}

void frmGlobalSearch::showReport(bool shown)
{
    Image3->setVisible(!shown);
    Image4->setVisible(shown);
    List1->setVisible(shown);
    setFixedSize(width(), shown ? m_shownHeight : m_hiddenHeight);
}

void frmGlobalSearch::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmGlobalSearch::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close this window: only Close and the close box do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmGlobalSearch::reject()
{
    if (m_running)
        return;
    QDialog::reject();
}
