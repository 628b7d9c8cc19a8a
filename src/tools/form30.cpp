/*
 * Shows a page's size, the files its src references name and the time the lot takes to transfer. A
 * timer drives the work: its first tick reads the active document and creates m_count, and each
 * later tick examines one reference, adds its list line and byte figures, and returns to the event
 * loop. When no reference is left, the byte figures become kilobytes and the three transfer times
 * are filled in. The total in bits then stays in a tooltip, from which a newly chosen line speed
 * is worked out without counting again.
 */
#include "tools/form30.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/pagescheme.h"
#include "platform/intervaltimer.h"
#include "shell/mainwindow.h"
#include "tools/downloadcount.h"
#include "widgets/wrappingitemdelegate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets caption and tooltip together, so a row never pairs a new rounded figure with the exact
// value of an earlier one.
void Show(QLabel *label, const ShownValue &value)
{
    label->setToolTip(value.tooltip);
    label->setText(value.caption);
}

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

Form30::Form30(MainWindow *main)
    : InsertDialog(main, "Form30", QStringLiteral("Estimated Download Time"))
{
    auto caption = [this](const char *name, const QString &text) { return named(new QLabel(text, this), name); };
    auto value = [this](const char *name) {
        QLabel *label = named(new QLabel(this), name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    Label1 = caption("Label1", QStringLiteral("Dependencies"));
    List1 = named(new QListWidget(this), "List1");
    // A dependency is named by its whole path: long ones wrap to be read whole.
    List1->setItemDelegate(new WrappingItemDelegate(List1));
    Label2 = caption("Label2", QStringLiteral("File size"));
    Label2->setFont(Bold(Label2->font()));
    Label28 = caption("Label28", QStringLiteral("Document"));
    Label31 = value("Label31");
    Label29 = caption("Label29", QStringLiteral("Dependencies"));
    Label32 = value("Label32");
    Label30 = caption("Label30", QStringLiteral("Total size"));
    TotalFil1 = value("TotalFil1");
    Label3 = caption("Label3", QStringLiteral("Estimated Transfer time"));
    Label3->setFont(Bold(Label3->font()));
    Label34 = caption("Label34", QStringLiteral("56 k"));
    Label37 = value("Label37");
    Label35 = caption("Label35", QStringLiteral("ISDN"));
    Label38 = value("Label38");
    Combo1 = named(new QComboBox(this), "Combo1");
    // Rows go in the order of LineSpeeds(), because the combo's index is later used directly as an
    // index into that list.
    for (const LineSpeed &speed : LineSpeeds())
        Combo1->addItem(QString::fromLatin1(speed.name));
    Combo1->setCurrentIndex(0);
    Label39 = value("Label39");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximum(0);
    ProgressBar1->hide();
    Command2 = makeButton("Command2", QStringLiteral("&Close"));

    auto *tables = new QGridLayout;
    int row = 0;
    tables->addWidget(Label2, row++, 0, 1, 2);
    // Only the second call advances the row, which keeps each caption beside its value.
    for (auto [left, right] : {std::pair{Label28, Label31}, {Label29, Label32}, {Label30, TotalFil1}}) {
        tables->addWidget(left, row, 0);
        tables->addWidget(right, row++, 1);
    }
    tables->setRowMinimumHeight(row++, px(120));
    tables->addWidget(Label3, row++, 0, 1, 2);
    tables->addWidget(Label34, row, 0);
    tables->addWidget(Label37, row++, 1);
    tables->addWidget(Label35, row, 0);
    tables->addWidget(Label38, row++, 1);
    tables->addWidget(Combo1, row, 0);
    tables->addWidget(Label39, row++, 1);
    tables->setColumnMinimumWidth(1, px(1200));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ProgressBar1, 1);
    bottom->addStretch();
    bottom->addWidget(Command2);

    auto *all = new QVBoxLayout(this);
    const int m = px(120);
    all->setContentsMargins(m, m, m, m);
    all->addWidget(Label1);
    all->addWidget(List1, 1);
    all->addLayout(tables);
    all->addLayout(bottom);
    fixClientSize(5400, 6600);

    connect(Command2, &QPushButton::clicked, this, &Form30::Command2_Click);
    connect(Combo1, &QComboBox::activated, this, &Form30::Combo1_Click);
    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Form30::Timer1_Timer);
    Timer1->setInterval(100);
}

Form30::~Form30() = default;

void Form30::done(int result)
{
    // The count ends with the window: no step may run between the close and
    // the window's deletion.
    m_closed = true;
    Timer1->setInterval(0);
    InsertDialog::done(result);
}

void Form30::Timer1_Timer()
{
    if (m_closed)
        return;
    // A null m_count marks the first tick. Preparing takes that whole tick, and the first
    // reference is looked at on the next one.
    if (!m_count) {
        startCount();
        return;
    }
    // The position is 1-based, so for an empty page it is 1 while the maximum is 0; the lower of
    // the two is taken.
    ProgressBar1->setValue(int(qMin<qsizetype>(m_count->position(), ProgressBar1->maximum())));
    TotalFil1->setText(QString::number(m_count->total()));
    switch (m_count->step()) {
    case DownloadCount::Step::Found:
        // A reference whose file could not be measured has an empty line: it is still part of
        // count() but adds no row and no bytes.
        if (!m_count->line().isEmpty()) {
            List1->addItem(m_count->line());
            Label32->setText(QString::number(m_count->dependencies()));
            TotalFil1->setText(QString::number(m_count->total()));
        }
        return;
    case DownloadCount::Step::Finished:
        Timer1->setInterval(0);
        finishCount();
        return;
    // finishCount() is not run here, so the total gets no tooltip and Combo1_Click() finds nothing
    // to work with.
    case DownloadCount::Step::Cut:
        // The count stops where it stands: bar, lines and byte numbers stay.
        Timer1->setInterval(0);
        return;
    }
}

void Form30::startCount()
{
    Timer1->setInterval(0);
    Label32->setText(QStringLiteral("0"));
    TotalFil1->setText(QStringLiteral("0"));
    List1->addItem(QStringLiteral("Finding files..."));

    QString text;
    QString caption;
    // Stays empty without a document or a preview address: then no document row is listed and the
    // total starts at 0. A page that has an address but cannot be read gives 0 instead, and is
    // listed with that size.
    std::optional<qint64> size;
    QString folder;
    if (frmDocument *doc = activeDocument()) {
        text = doc->rtfText->Text();
        caption = doc->Caption();
        // The page as the preview reads it, from the document itself: no copy
        // of it lies on disk.
        if (!doc->PreviewAddress().isEmpty())
            size = PageScheme::Read(doc->PreviewAddress()).value_or(QByteArray()).size();
        folder = m_main->projectFolder();
    }
    // The bar counts in int, so a longer text is capped at INT_MAX.
    ProgressBar1->setMaximum(int(qMin<qsizetype>(text.size(), INT_MAX)));
    ProgressBar1->show();
    List1->addItem(QString());

    if (size) {
        List1->addItem(caption + QStringLiteral(" (") + QString::number(*size) + QLatin1Char(')'));
        Label31->setText(Kilobytes(*size).caption);
    }
    // From here on Timer1_Timer() steps instead of preparing. The count holds its own text, so
    // later edits to the document do not shift its positions.
    m_count = std::make_unique<DownloadCount>(text, folder, size.value_or(0));
    // One src per tick from here on: the list grows visibly and Close and the
    // line speeds stay usable.
    Timer1->start(0);
}

void Form30::finishCount()
{
    ProgressBar1->hide();
    List1->addItem(QString());
    List1->addItem(QStringLiteral("Dependencies: ") + QString::number(m_count->count()));

    // For example, 70000 bytes are 560000 bits: 10 seconds at 56000 bits per second, and 8.75 at
    // 64000, shown as "9 sec." with the exact value in the tooltip.
    const qint64 bits = m_count->total() * 8;
    Show(Label37, TransferTime(double(bits), kModem56BitsPerSecond));
    Show(Label38, TransferTime(double(bits), kIsdnBitsPerSecond));
    // The third row follows the speed the list shows, also when it was
    // chosen while the count ran.
    const int chosen = qMax(0, Combo1->currentIndex());
    // An index of -1, when nothing is selected, was raised to 0 and so falls back to the first
    // speed.
    Show(Label39, TransferTime(double(bits), LineSpeeds().at(chosen).bitsPerSecond));

    // Replaces the running byte number. Halves round to even: 1536 bytes and 2560 bytes both read
    // "2 kb", with 1.5 and 2.5 in the tooltip.
    Show(Label32, Kilobytes(m_count->dependencies()));
    // Must remain a bare number, since Combo1_Click() parses it back. That is why Show() is not
    // used for this label: it would put the kilobytes there.
    TotalFil1->setToolTip(QString::number(bits));
    TotalFil1->setText(Kilobytes(m_count->total()).caption);
}

void Form30::Combo1_Click()
{
    // The total in bits is kept in the total's tooltip once the count has
    // ended; before that there is nothing to work out.
    bool ok = false;
    // An empty tooltip does not parse, which leaves ok false and the third row untouched.
    const double bits = TotalFil1->toolTip().toDouble(&ok);
    const int chosen = Combo1->currentIndex();
    if (!ok || chosen < 0 || chosen >= LineSpeeds().size())
        return;
    Show(Label39, TransferTime(bits, LineSpeeds().at(chosen).bitsPerSecond));
}

void Form30::Command2_Click()
{
    close();
}
