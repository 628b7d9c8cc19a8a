#include "tools/tidychecker.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "shell/mainwindow.h"
#include "tools/tidyreport.h"
#include "tools/tidyrunner.h"
#include "tools/tidyscriptrun.h"

#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

const QLatin1String kScratch("chkdoc.txt");
const QLatin1String kErrors("ERROR.TXT");

// What of the report one sitting reads: a megabyte decoded, or the messages
// of a megabyte (some 17,000), a few milliseconds of work. A real page's
// report is read in one.
constexpr qsizetype kSitting = 1 << 20;

} // namespace

QStringList TidyCheckArguments(const QString &errorFile, const QString &page)
{
    // One column per tab, so a message's column is the character the caret
    // goes to (tidy counts a tab as eight otherwise).
    // -e: only the messages; the tidied page nobody reads is not made.
    return {QStringLiteral("-e"), QStringLiteral("--tab-size"), QStringLiteral("1"), QStringLiteral("-f"), errorFile,
            page};
}

struct TidyChecker::Reading
{
    QString stoppedBecause;
    std::optional<TidyReportReader> reader;
};

TidyChecker::TidyChecker(MainWindow *main)
    : QObject(MainWindow::owner(main))
    , m(main)
{
    setObjectName("TidyChecker");
    m_sitting = new QTimer(this);
    m_sitting->setSingleShot(true);
    connect(m_sitting, &QTimer::timeout, this, [this] {
        if (!m_reading)
            return;
        if (m_reading->reader->read(kSitting))
            listRead(m_reading->stoppedBecause);
        else
            m_sitting->start(0);
    });
    connect(m->Command3, &QPushButton::clicked, this, &TidyChecker::Command3_Click);
    connect(m->List5, &QListWidget::itemClicked, this, &TidyChecker::List5_Click);
    connect(m->cmdStopCheck, &QPushButton::clicked, this, &TidyChecker::cmdStopCheck_Click);
    m->cmdStopCheck->setEnabled(false);
    m->onActiveDocumentChanged(this, [this] { activeDocumentChanged(); });
}

TidyChecker::~TidyChecker() = default;

void TidyChecker::activeDocumentChanged()
{
    frmDocument *now = m->ActiveForm();
    if (now == m_shown)
        return;
    if (frmDocument *before = m_shown) {
        if (!m_kept.contains(before))
            connect(before, &QObject::destroyed, this, [this, before] { m_kept.remove(before); });
        m_kept.insert(before, rowsOf(nullptr));
    }
    m->List5->clear();
    m_shown = now;
    if (now)
        m->List5->addItems(m_kept.value(now));
}

QStringList TidyChecker::rowsOf(const frmDocument *doc) const
{
    if (doc && doc != m_shown)
        return m_kept.value(doc);
    QStringList rows;
    for (int i = 0; i < m->List5->count(); ++i)
        rows << m->List5->item(i)->text();
    return rows;
}

void TidyChecker::addRows(frmDocument *doc, const QStringList &rows)
{
    if (doc == m_shown)
        m->List5->addItems(rows);
    else if (doc)
        m_kept[doc] += rows;
}

void TidyChecker::endRun()
{
    m->cmdStopCheck->setEnabled(false);
    m_sitting->stop();
    m_reading.reset();
    disconnect(std::exchange(m_checkedGoes, {}));
    if (m_tidy)
        std::exchange(m_tidy, nullptr)->letGo();
}

void TidyChecker::fail(const QString &cause)
{
    endRun();
    QString text = QStringLiteral("Sorry! Tarnel can't check this document for errors. Please try again!");
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n") + cause;
    MsgBox(text, MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

void TidyChecker::Command3_Click()
{
    // The list is the active document's before it starts over, even should
    // the news of its activation come only later.
    activeDocumentChanged();
    frmDocument *doc = m->ActiveForm();
    // A check of another document still running ends without results: its
    // list empties rather than wait for them forever.
    if (m_tidy && m_checked && m_checked != doc)
        m_kept.remove(m_checked);
    endRun();
    m->List5->clear();
    m->List5->addItem(QStringLiteral("Checking document..."));
    m->List5->addItem(QString());

    if (!doc)
        return fail();
    m_checked = doc;
    // Closing the document checked ends its check: nobody waits for it.
    m_checkedGoes = connect(doc, &QObject::destroyed, this, [this] { endRun(); });
    // The results are read the moment tidy ends, never half written and
    // without a wait after it.
    m_tidy = new TidyRunner(this);
    connect(m_tidy, &TidyRunner::finished, this, &TidyChecker::tidyFinished);
    QString cause;
    if (!m_tidy->makeFolder(&cause))
        return fail(cause);
    // Tidy reads UTF-8 unless told otherwise, whatever the document's own encoding.
    const QByteArray text = (PageAsItStands(doc) + QStringLiteral("\r\n")).toUtf8();
    const QString copy = m_tidy->filePath(kScratch);
    // A run folder of its own, just made: nothing stands at the name yet.
    if (!AtomicFile::writeWhole(copy, Expected::newFile(), text, &cause))
        return fail(QStringLiteral("The copy '%1' could not be written: %2").arg(copy, cause));
    const QString report = m_tidy->filePath(kErrors);
    if (!m_tidy->start(TidyCheckArguments(report, copy), TidyBounds::check(report)))
        return fail();
    m->cmdStopCheck->setEnabled(true);
}

void TidyChecker::cmdStopCheck_Click()
{
    if (!m_tidy)
        return;
    // Tidy has ended and its report is being read: what was read is listed.
    if (m_reading)
        return listRead(QStringLiteral("it was stopped"));
    m_tidy->stop();
    if (!readReport(QStringLiteral("it was stopped")))
        return fail();
}

void TidyChecker::tidyFinished()
{
    if (!m_tidy || m_tidy->isRunning() || m_reading)
        return;
    const QString cutShort = m_tidy->cutShort();
    if ((!m_tidy->succeeded() && cutShort.isEmpty()) || !readReport(cutShort))
        return fail();
}

bool TidyChecker::readReport(const QString &stoppedBecause)
{
    std::optional<FileBytes> read = TextFile::readPlain(m_tidy->filePath(kErrors), ReadBound::Document);
    if (!read)
        return false;
    m_reading = std::make_unique<Reading>();
    m_reading->stoppedBecause = stoppedBecause;
    // Tidy ended in the middle of a message: the part written is no row.
    m_reading->reader.emplace(read->bytes, !stoppedBecause.isEmpty(), m_tidy->filePath(kScratch) + QLatin1Char(':'),
                              rowsOf(m_checked));
    // A report that takes one sitting is listed the moment tidy ends.
    if (m_reading->reader->read(kSitting))
        listRead(stoppedBecause);
    else
        m_sitting->start(0);
    return true;
}

void TidyChecker::listRead(const QString &stoppedBecause)
{
    // The results belong to the document that was checked, whichever is
    // active now.
    if (frmDocument *checked = m_checked) {
        const TidyReport &report = m_reading->reader->report();
        addRows(checked, report.messages + report.totalsRows(stoppedBecause));
    }
    endRun();
}

void TidyChecker::List5_Click(QListWidgetItem *item)
{
    frmDocument *doc = m->ActiveForm();
    if (!doc || !item)
        return;
    const TidyPlace place = TidyRowPlace(item->text());
    CodeHighlight *ed = doc->rtfText;
    ed->setLineIndex(place.line);
    ed->setSelStart(ed->SelStart() + place.column);
    ed->SetFocus();
}
