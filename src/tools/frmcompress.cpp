/*
 * Shortens a copy of the active document's source, one pass per timer tick, and writes it back
 * only when the user confirms. The constructor takes the copy and the page's folder. The first
 * press of Command1 sets Timer1 going; its first tick builds m_run from the check boxes, and later
 * ticks step that run until it is finished. Whether m_run exists tells the two kinds of tick
 * apart, and the caption of Command1 tells the starting press from the confirming one.
 */
#include "tools/frmcompress.h"

#include "document/codehighlight.h"
#include "document/documentpaths.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/intervaltimer.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmCompress::frmCompress(MainWindow *main)
    : InsertDialog(main, "frmCompress", QStringLiteral("Compress Source"))
{

    Label1 = new QLabel(QStringLiteral("Start"), this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Each box starts checked, so a run started without touching them uses all five options.
    auto check = [this](const char *name, const char *caption) {
        auto *box = new QCheckBox(QLatin1String(caption), this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        return box;
    };
    Check1 = check("Check1", "Remove Line Breaks");
    Check2 = check("Check2", "Remove extra spaces");
    Check3 = check("Check3", "Simplify tags (<em> to <i> and so on)");
    Check4 = check("Check4", "Remove unnecessary tags (</img> and similar)");
    Check5 = check("Check5", "Remove unused tags");

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setOrientation(Qt::Vertical);
    ProgressBar1->setRange(0, 100);
    // The bar shows how much of the source is left, so it starts full and sinks as passes remove
    // text.
    ProgressBar1->setValue(100);
    ProgressBar1->setTextVisible(false);
    Label3 = new QLabel(QStringLiteral("100%"), this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);

    Command1 = makeButton("Command1", QStringLiteral("&Start"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));

    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));

    auto *bar = new QVBoxLayout;
    bar->addWidget(ProgressBar1, 1, Qt::AlignHCenter);
    bar->addWidget(Label3);

    // The explanation takes the check boxes' place once they are hidden.
    auto *area = new QGridLayout;
    auto *checks = new QVBoxLayout;
    for (QCheckBox *box : {Check1, Check2, Check3, Check4, Check5})
        checks->addWidget(box);
    checks->addStretch();
    area->addLayout(checks, 0, 0);
    area->addWidget(Label2, 0, 0);

    auto *middle = new QVBoxLayout;
    middle->addWidget(Label1);
    middle->addLayout(area, 1);

    auto *fields = new QHBoxLayout;
    fields->addLayout(bar);
    fields->addLayout(middle, 1);
    layOut(fields, {Command1, Command2});
    fixClientSize(6000, 2600);

    connect(Command1, &QPushButton::clicked, this, &frmCompress::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCompress::Command2_Click);
    connect(Timer1, &QTimer::timeout, this, &frmCompress::Timer1_Timer);

    // Load: the working copy. In design view the design's own edits are part
    // of the page, so they come into the source first.
    if (frmDocument *doc = activeDocument()) {
        if (doc->isDesignView())
            doc->CopyDesignBack();
        m_text = doc->rtfText->Text();
        // Linked style sheets and scripts are read beside the page.
        if (!doc->isUntitled())
            m_folder = DocumentPaths::Folder(doc->Caption());
    }
}

frmCompress::~frmCompress() = default;

QString frmCompress::workingCopy() const
{
    // m_text keeps what the constructor read; once a run exists, its text as shortened so far is
    // the answer.
    return m_run ? m_run->text() : m_text;
}

void frmCompress::Command1_Click()
{
    // Hidden boxes keep their state, which the first tick still reads. On the second press this
    // changes nothing.
    for (QCheckBox *box : {Check1, Check2, Check3, Check4, Check5})
        box->hide();
    // The caption is the dialog's state: "&Start" leads into this branch, "&OK" past it to the
    // write. The comparison includes the ampersand, so both strings must change together.
    if (Command1->text() != QLatin1String("&OK")) {
        Command1->setText(QStringLiteral("&OK"));
        // Stays disabled until finish(), so a half-compressed text cannot be confirmed.
        Command1->setEnabled(false);
        Timer1->setInterval(1);
        return;
    }
    // No document pointer is kept from the constructor, so it is looked up again; with none active
    // the press only closes the dialog.
    if (frmDocument *doc = activeDocument()) {
        const QString text = workingCopy();
        // One whole-text write; in design view the design is loaded from it.
        doc->EditSource([&text](CodeHighlight *editor) { editor->setText(text); });
        // News to the preview, as any insertion is: in Split view it shows
        // the compressed page.
        doc->KeyDone = true;
    }
    close();
}

void frmCompress::Command2_Click()
{
    // The passes work on the copy alone, so there is nothing to undo in the document.
    close();
}

void frmCompress::Timer1_Timer()
{
    if (!m_run) {
        // First tick: the run begins. Later ticks each take one pass, so the
        // dialog repaints and Cancel ends it between passes.
        Label2->setText(QStringLiteral(
            "The progressbar to the left, shows how much smaller the source is at the actual time in the progress. "
            "You can press cancel at any time if you want to stop the operation. When the compressing is finished, "
            "you can press OK to change the document, or Cancel to exit without changes."));
        Label1->setText(QStringLiteral("Now compressing..."));
        // The choices are read once, here, and hold for the whole run.
        CompressOptions options;
        options.removeLineBreaks = Check1->isChecked();
        options.removeExtraSpaces = Check2->isChecked();
        options.simplifyTags = Check3->isChecked();
        options.removeUnnecessaryTags = Check4->isChecked();
        options.removeUnusedTags = Check5->isChecked();
        options.readLinked = LinkedFilesIn(m_folder);
        // From here on m_run is set, so the next tick steps it instead of building another.
        m_run = std::make_unique<CompressRun>(m_text, options);
        Timer1->setInterval(0);
        // A zero timer fires whenever the event loop has nothing else waiting, so passes follow
        // one another without delay while clicks still get through.
        Timer1->start(0);
        return;
    }
    // The result of step() only decides whether the figures are refreshed; the end of the run is
    // asked for separately below.
    if (m_run->step())
        showProgress();
    if (m_run->finished()) {
        // Stopped before finishing, or further ticks would keep stepping a completed run.
        Timer1->stop();
        finish();
    }
}

void frmCompress::showProgress()
{
    const int percent = m_run->percent();
    // An empty text has nothing to compare with: the bar stays full.
    if (percent < 0)
        return;
    // Only the bar is limited to its range; the label gives the figure as it is. At 104 the bar is
    // full and the label reads 104%.
    ProgressBar1->setValue(qBound(0, percent, 100));
    Label3->setText(QString::number(percent) + QLatin1Char('%'));
}

void frmCompress::finish()
{
    Label1->setText(QStringLiteral("Finished!"));
    Label2->setText(QStringLiteral("Press OK to confirm or Cancel to exit"));
    // Makes the second press possible, the one that writes the text back.
    Command1->setEnabled(true);
}
