/*
 * Runs a wizard that proposes keywords from the page and writes the ticked ones as a meta tag. The
 * constructor takes a copy of the text; the first press of Next runs analyse() on that copy and
 * fills List2, the second runs writeTag(), which edits the document and closes. The analysis runs
 * on the window's own thread and calls pump() to process events, so clicks and a close can arrive
 * in the middle of it. The flags m_busy, m_closed and m_written, together with Step, decide what
 * such an event may still do.
 */
#include "dialogs/page/frmkeywords.h"

#include "dialogs/page/keywordanalysis.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds one page with its text on top. The layout makes the page the parent of extra, so a list
// created without a parent is owned from here on; without extra a stretch keeps the text at the
// top.
QWidget *makePage(QWidget *parent, const char *name, const QString &text, QWidget *extra = nullptr)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(text, page);
    label->setWordWrap(true);
    layout->addWidget(label);
    if (extra)
        layout->addWidget(extra);
    else
        layout->addStretch();
    return page;
}

} // namespace

frmKeywords::frmKeywords(MainWindow *main)
    : InsertDialog(main, "frmKeywords", QStringLiteral("Keywords Wizard"))
{
    Frame2 = named(new QFrame(this), "Frame2");
    // A plain child frame does not paint its own background, so without this the white palette
    // below would not show.
    Frame2->setAutoFillBackground(true);
    QPalette white = Frame2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame2->setPalette(white);
    Label1 = named(new QLabel(QStringLiteral("Begin analyze"), Frame2), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label4 = named(new QLabel(QStringLiteral("Press next to start analyzing the document"), Frame2), "Label4");
    auto *banner = new QVBoxLayout(Frame2);
    banner->addWidget(Label1);
    banner->addWidget(Label4);

    Pages = named(new QStackedWidget(this), "Picture1");
    Pages->setFixedSize(px(7455), px(3855));
    auto *welcome = new QWidget(Pages);
    welcome->setObjectName(QStringLiteral("Picture1_0"));
    auto *welcomeLayout = new QVBoxLayout(welcome);
    auto *welcomeTitle = new QLabel(QStringLiteral("Welcome"), welcome);
    welcomeTitle->setFont(bold);
    auto *welcomeText = new QLabel(
        QStringLiteral("Welcome to this keyword wizard. This wizard will now help you to find suitable keywords "
                       "for your webpage. The keywords will be used by some search engines to index your site "
                       "into their database. The first thing to do is to press next. Then will Tarnel analyze "
                       "your webpage and look for keywords. This may take some time if the page is large, so "
                       "please be patient."),
        welcome);
    welcomeText->setWordWrap(true);
    welcomeLayout->addWidget(welcomeTitle);
    welcomeLayout->addWidget(welcomeText);
    welcomeLayout->addStretch();
    Pages->addWidget(welcome);
    // The order of these calls fixes the page numbers: analyse() shows pages 1 and 2 and
    // writeTag() shows page 3 by index, so a page put in between would shift them.
    Pages->addWidget(makePage(Pages, "Picture1_1", QStringLiteral("Analyzing, please wait.")));
    List2 = named(new QListWidget, "List2");
    Pages->addWidget(makePage(Pages, "Picture1_2", QStringLiteral("Keywords Found"), List2));
    Pages->addWidget(makePage(Pages, "Picture1_3", QStringLiteral("Generating meta tag...")));

    Frame1 = named(new QFrame(this), "Frame1");
    Command5 = makeButton("Command5", QStringLiteral("&Next"));
    Command7 = makeButton("Command7", QStringLiteral("&Cancel"));
    auto *buttons = new QHBoxLayout(Frame1);
    buttons->addStretch();
    buttons->addWidget(Command5);
    buttons->addWidget(Command7);

    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(Frame2);
    all->addWidget(Pages);
    all->addWidget(Frame1);

    connect(Command5, &QPushButton::clicked, this, &frmKeywords::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &frmKeywords::Command7_Click);

    // The working copy is taken once; with no document the copy is empty and
    // the wizard finds nothing and writes nothing. In design view the words
    // come from what the design view shows.
    if (frmDocument *doc = activeDocument()) {
        m_hasDocument = true;
        // The design view is asked for its page only when it holds edits; otherwise the editor's
        // text is used, in design view too.
        if (doc->isDesignView() && doc->Design->IsDirty())
            m_copy = doc->Design->DocumentHTML();
        else
            m_copy = doc->rtfText->Text();
    }
    fixClientSize(7665, 5655);
}

void frmKeywords::Command5_Click()
{
    // Next stays disabled while work runs, but a click queued before that
    // must not start a second run or write a second tag.
    if (m_busy || m_written || m_closed)
        return;
    if (Step == 0)
        analyse();
    else
        writeTag();
}

void frmKeywords::Command7_Click() { close(); }

void frmKeywords::closeEvent(QCloseEvent *event)
{
    // Cancel, the window's close button and the close() in writeTag() all pass here, so this flag
    // is the one sign by which a running analysis learns that it must stop.
    m_closed = true;
    InsertDialog::closeEvent(event);
}

bool frmKeywords::pump()
{
    // Handlers of this same dialog can run inside this call, Command5_Click and closeEvent among
    // them. State that they test must therefore be set before pumping, as analyse() does with
    // m_busy.
    QCoreApplication::processEvents();
    return !m_closed;
}

void frmKeywords::analyse()
{
    // The dialog may be deleted while events are processed during the scan; this pointer then
    // turns null.
    QPointer<frmKeywords> self(this);
    m_busy = true;
    Command5->setEnabled(false);
    Pages->setCurrentIndex(1);
    Label1->setText(QStringLiteral("Analyzing..."));
    Label4->setText(QStringLiteral("Please wait while the page is analyzed"));
    List2->clear();
    // Gives the new page and labels a chance to paint before the scan takes over the thread, and
    // ends the run if the window was closed meanwhile. m_busy may stay set then, as nothing more
    // is to run.
    if (!pump() || !pump())
        return;
    const QStringList words = KeywordCandidates(m_copy, [this] { return pump(); });
    // The pointer has to be tested first: m_closed is a member and cannot be read once the dialog
    // is gone.
    if (!self || m_closed)
        return;
    for (const QString &word : words) {
        auto *item = new QListWidgetItem(word, List2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the flag alone would not
        // do.
        item->setCheckState(Qt::Unchecked);
    }
    Pages->setCurrentIndex(2);
    Label1->setText(QStringLiteral("Pick keywords"));
    Label4->setText(QStringLiteral("Check the most suitable keywords in the list below."));
    // From here on Next leads to writeTag(). Step changes only after the list is filled, so a run
    // that was broken off does not count as analysed.
    Step = 1;
    m_busy = false;
    Command5->setEnabled(true);
}

void frmKeywords::writeTag()
{
    m_busy = true;
    Command5->setEnabled(false);
    Pages->setCurrentIndex(3);
    QStringList ticked;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->checkState() == Qt::Checked)
            ticked.append(List2->item(i)->text());
    const QString tag = BuildKeywordsTag(ticked);
    // The document is looked up afresh: the one open at the start may be gone.
    if (frmDocument *doc = activeDocument(); doc && m_hasDocument) {
        // The search reads the editor's text at this moment (in design view
        // after the design's edits came in), so the positions fit.
        doc->EditSource([&tag](CodeHighlight *editor) {
            // With ReplaceTag the old tag is selected, so the last write overwrites it. With
            // AfterHead a line break goes in first at an empty selection, then the tag. For any
            // other result the selection is left alone and the tag goes wherever it stands.
            const KeywordsTagPlace place = FindKeywordsTagPlace(editor->Text());
            if (place.kind == KeywordsTagPlace::ReplaceTag) {
                editor->setSelStart(place.start);
                editor->setSelLength(place.length);
            } else if (place.kind == KeywordsTagPlace::AfterHead) {
                editor->setSelStart(place.start);
                editor->setSelLength(0);
                editor->setSelText(QStringLiteral("\r\n"));
            }
            editor->setSelText(tag);
        });
    }
    m_written = true;
    close();
}
