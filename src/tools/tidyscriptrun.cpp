#include "tools/tidyscriptrun.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/mainwindow.h"
#include "tools/tidyconfig.h"
#include "tools/tidyrunner.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <utility>

namespace {

const QLatin1String kConfig("Config.txt");
const QLatin1String kPage("TMP.HTML");
const QLatin1String kErrors("ERROR.TXT");

// Tidy's messages about the page, without the notes about tidy itself that
// close every run, and no longer than a message box can show.
QString TidyMessages(const QString &said)
{
    QString text = said;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const qsizetype about = text.indexOf(QLatin1String("\nAbout HTML Tidy"));
    if (about >= 0)
        text.truncate(about);
    QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    constexpr int Shown = 30;
    if (lines.size() > Shown) {
        const qsizetype more = lines.size() - Shown;
        lines = lines.mid(0, Shown);
        lines << QStringLiteral("(%1 more lines)").arg(more);
    }
    return lines.join(QLatin1Char('\n'));
}

QString NameOf(const frmDocument *doc)
{
    return QFileInfo(doc->Caption()).fileName();
}

} // namespace

struct TidyScriptRun::Result
{
    bool ok = false;      // tidy ran to its end and what it left was read
    QString text;         // the page as tidy left it, line breaks LF
    // Tidy found errors and wrote no page (force-output off): nothing came back.
    bool refused = false;
    QString messages;     // what tidy said, its closing notes left out
    QString error;        // why there is no result, when not ok
};

QString PageAsItStands(frmDocument *doc)
{
    if (doc->isDesignView())
        doc->CopyDesignBack();
    return doc->rtfText->Text();
}

void TidyScriptFailed(const QString &cause)
{
    QString text = QStringLiteral("Could not execute script!");
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n") + cause;
    MsgBox(text, MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

TidyScriptRun::TidyScriptRun(QObject *parent)
    : QObject(parent)
{
    setObjectName("TidyScriptRun");
}

TidyScriptRun *TidyScriptRun::of(MainWindow *main)
{
    QWidget *window = MainWindow::owner(main);
    if (!window)
        return nullptr;
    if (auto *run = window->findChild<TidyScriptRun *>(QStringLiteral("TidyScriptRun"), Qt::FindDirectChildrenOnly))
        return run;
    return new TidyScriptRun(window);
}

bool TidyScriptRun::start(frmDocument *doc, const QByteArray &configuration, bool undoSnapshots, QObject *startedBy)
{
    // One tidy rewrites at a time: a second run on the same page would race
    // the first for it, and one on another page is only a click away.
    if (running()) {
        offerStop();
        return false;
    }
    if (!doc) {
        TidyScriptFailed();
        return false;
    }
    // The result is read the moment tidy ends, never half written; the
    // window goes on meanwhile.
    auto tidy = std::make_unique<TidyRunner>();
    QString cause;
    if (!tidy->makeFolder(&cause)) {
        TidyScriptFailed(cause);
        return false;
    }
    const QString config = tidy->filePath(kConfig);
    const QString page = tidy->filePath(kPage);
    const QString errors = tidy->filePath(kErrors);
    const QString handed = PageAsItStands(doc);
    // Tidy writes only where it is told here, whatever the preset says.
    // A run folder of its own, just made: nothing stands at either name yet.
    if (!AtomicFile::writeWhole(config, Expected::newFile(), TidyConfig::ForTidy(configuration), &cause)) {
        TidyScriptFailed(QStringLiteral("The configuration '%1' could not be written: %2").arg(config, cause));
        return false;
    }
    if (!AtomicFile::writeWhole(page, Expected::newFile(), handed.toUtf8(), &cause)) {
        TidyScriptFailed(QStringLiteral("The copy '%1' could not be written: %2").arg(page, cause));
        return false;
    }
    if (!tidy->start({QStringLiteral("-f"), errors, QStringLiteral("-m"), QStringLiteral("-config"), config, page},
                     TidyBounds::rewrite({errors, page}))) {
        TidyScriptFailed(QStringLiteral("Tidy could not be started."));
        return false;
    }
    tidy->setParent(this);
    m_tidy = tidy.release();
    connect(m_tidy, &TidyRunner::finished, this, &TidyScriptRun::tidyFinished);
    m_doc = doc;
    m_handed = handed;
    m_undoSnapshots = undoSnapshots;
    // Nobody waits for a page that is gone, nor for a Run whose window closed.
    m_docGoes = connect(doc, &QObject::destroyed, this, &TidyScriptRun::stop);
    if (startedBy)
        m_starterGoes = connect(startedBy, &QObject::destroyed, this, &TidyScriptRun::stop);
    emit runningChanged(true);
    return true;
}

frmDocument *TidyScriptRun::document() const
{
    return m_doc;
}

void TidyScriptRun::offerStop()
{
    if (!running())
        return;
    const QString name = m_doc ? NameOf(m_doc) : QString();
    if (MsgBox(QStringLiteral("Tidy is still running on \"%1\". Stop it? The document stays as it is.").arg(name),
               MsgButtons::YesNo, MsgIcon::Question, AppTitle())
        == MsgResult::Yes)
        stop();
}

void TidyScriptRun::stop()
{
    if (!running())
        return;
    endRun();
    emit ended();
}

void TidyScriptRun::endRun()
{
    disconnect(std::exchange(m_docGoes, {}));
    disconnect(std::exchange(m_starterGoes, {}));
    m_doc = nullptr;
    m_handed.clear();
    if (!m_tidy)
        return;
    std::exchange(m_tidy, nullptr)->letGo();
    emit runningChanged(false);
}

void TidyScriptRun::tidyFinished()
{
    if (!m_tidy || m_tidy->isRunning())
        return;
    const QString handed = m_handed;
    const Result result = readResult(handed);
    const QPointer<frmDocument> doc = m_doc;
    const bool undoSnapshots = m_undoSnapshots;
    // Tidy and its folder are gone before the person is asked anything: the
    // run is over, whatever they answer and however long they take.
    endRun();
    const QPointer<TidyScriptRun> self = this;
    deliver(result, doc, handed, undoSnapshots);
    if (self)
        emit ended();
}

TidyScriptRun::Result TidyScriptRun::readResult(const QString &handed) const
{
    Result r;
    if (!m_tidy->succeeded()) {
        const QString why = m_tidy->cutShort();
        r.error = why.isEmpty() ? QStringLiteral("Tidy did not run to its end.")
                                : QStringLiteral("Tidy was stopped: %1.").arg(why);
        return r;
    }
    QString messages;
    if (ReadTidyText(m_tidy->filePath(kErrors), &messages))
        r.messages = TidyMessages(messages);
    const QString page = m_tidy->filePath(kPage);
    QFile written(page);
    if (m_tidy->exitCode() == 2 && written.open(QIODevice::ReadOnly) && written.readAll() == handed.toUtf8()) {
        r.refused = true;
        r.ok = true;
        return r;
    }
    QString text;
    if (!ReadTidyText(page, &text)) {
        r.error = QStringLiteral("Tidy's result could not be read.");
        return r;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Nothing a page held is lost to an empty result, whatever made tidy give one.
    if (text.trimmed().isEmpty() && !handed.trimmed().isEmpty()) {
        r.error = QStringLiteral("Tidy gave back an empty page; the document is left as it was.");
        return r;
    }
    r.text = text;
    r.ok = true;
    return r;
}

void TidyScriptRun::deliver(const Result &result, const QPointer<frmDocument> &doc, const QString &handed,
                            bool undoSnapshots)
{
    if (!result.ok) {
        TidyScriptFailed(result.error);
        return;
    }
    if (result.refused) {
        // Tidy wrote nothing: the page stays exactly as it is, and the person
        // learns why from tidy's own words.
        QString text = QStringLiteral("Tidy gave nothing back: it found errors it will not write a page "
                                      "with, so the document is left as it was.");
        if (!result.messages.isEmpty())
            text += QStringLiteral("\n\n") + result.messages;
        MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
        return;
    }
    if (!doc)
        return;
    // The person went on working while tidy ran: their edits are worth more
    // than tidy's copy of the page as it was before them.
    auto notApplied = [&doc] {
        MsgBox(QStringLiteral("\"%1\" was changed while Tidy ran, so Tidy's result was not put in and your "
                              "changes are kept. Run Tidy again to tidy the document as it stands now.")
                   .arg(NameOf(doc)),
               MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
    };
    if (PageAsItStands(doc) != handed)
        return notApplied();
    MsgBox(QStringLiteral("Script completed!"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
    // The message box lets other events run: the document may have closed,
    // and then there is nothing left to put the result in.
    if (!doc)
        return;
    if (PageAsItStands(doc) != handed)
        return notApplied();
    // A result that is the text as it stands changes nothing, and so marks nothing.
    QString stands = handed;
    stands.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (result.text == stands)
        return;
    doc->EditSource([&](CodeHighlight *ed) { ed->setText(result.text); });
    if (undoSnapshots)
        doc->rtfText->AddUndo();
}
