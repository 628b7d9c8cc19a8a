#include "tools/tidyscriptrun.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/scratchfolder.h"
#include "platform/settingsstore.h"
#include "tools/tidyconfig.h"
#include "tools/tidyrunner.h"

#include <QFile>
#include <QPointer>

namespace {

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

} // namespace

TidyRewrite RewriteWithTidy(const QByteArray &configuration, const QString &documentText)
{
    TidyRewrite result;
    ScratchFolder run(QStringLiteral("tidy"), ScratchFolder::Holds::PageSizedFiles);
    if (!run.isValid()) {
        result.error = QStringLiteral("No run folder could be made in %1.").arg(ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles));
        return result;
    }
    const QString config = run.filePath(QStringLiteral("Config.txt"));
    const QString page = run.filePath(QStringLiteral("TMP.HTML"));
    // Tidy writes only where it is told here, whatever the preset says.
    QString cause;
    // A run folder of its own, just made: nothing stands at either name yet.
    if (!AtomicFile::writeWhole(config, Expected::newFile(), TidyConfig::ForTidy(configuration), &cause)) {
        result.error = QStringLiteral("The configuration '%1' could not be written: %2").arg(config, cause);
        return result;
    }
    const QByteArray handed = documentText.toUtf8();
    if (!AtomicFile::writeWhole(page, Expected::newFile(), handed, &cause)) {
        result.error = QStringLiteral("The copy '%1' could not be written: %2").arg(page, cause);
        return result;
    }

    TidyRunner tidy;
    const QString errors = run.filePath(QStringLiteral("ERROR.TXT"));
    if (!tidy.start({QStringLiteral("-f"), errors, QStringLiteral("-m"), QStringLiteral("-config"), config, page},
                    TidyBounds::rewrite({errors, page}))) {
        result.error = QStringLiteral("Tidy could not be started.");
        return result;
    }
    tidy.waitForFinished();
    if (!tidy.succeeded()) {
        const QString why = tidy.cutShort();
        result.error = why.isEmpty() ? QStringLiteral("Tidy did not run to its end.")
                                     : QStringLiteral("Tidy was stopped: %1.").arg(why);
        return result;
    }
    result.exitCode = tidy.exitCode();
    QString messages;
    if (ReadTidyText(errors, &messages))
        result.messages = TidyMessages(messages);
    QFile written(page);
    if (result.exitCode == 2 && written.open(QIODevice::ReadOnly) && written.readAll() == handed) {
        result.refused = true;
        result.text = documentText;
        result.ok = true;
        return result;
    }
    QString text;
    if (!ReadTidyText(page, &text)) {
        result.error = QStringLiteral("Tidy's result could not be read.");
        return result;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    result.text = text;
    result.ok = true;
    return result;
}

void TidyScriptFailed(const QString &cause)
{
    QString text = QStringLiteral("Could not execute script!");
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n") + cause;
    MsgBox(text, MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

QString PageAsItStands(frmDocument *doc)
{
    if (doc->isDesignView())
        doc->CopyDesignBack();
    return doc->rtfText->Text();
}

bool RunTidyScript(frmDocument *doc, const QByteArray &configuration, bool undoSnapshots)
{
    if (!doc) {
        TidyScriptFailed();
        return false;
    }
    QPointer<frmDocument> guard = doc;
    if (undoSnapshots)
        doc->rtfText->AddUndo();
    const QString before = PageAsItStands(doc);
    TidyRewrite rewrite = RewriteWithTidy(configuration, before);
    // Nothing a page held is lost to an empty result, whatever made tidy give one.
    if (rewrite.ok && rewrite.text.trimmed().isEmpty() && !before.trimmed().isEmpty()) {
        rewrite.ok = false;
        rewrite.error = QStringLiteral("Tidy gave back an empty page; the document is left as it was.");
    }
    if (!rewrite.ok) {
        TidyScriptFailed(rewrite.error);
        return false;
    }
    if (rewrite.refused) {
        // Tidy wrote nothing: the page stays exactly as it is, and the person
        // learns why from tidy's own words.
        QString text = QStringLiteral("Tidy gave nothing back: it found errors it will not write a page "
                                      "with, so the document is left as it was.");
        if (!rewrite.messages.isEmpty())
            text += QStringLiteral("\n\n") + rewrite.messages;
        MsgBox(text, MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
        return false;
    }
    MsgBox(QStringLiteral("Script completed!"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
    // The message box lets other events run: the document may have closed,
    // and then there is nothing left to put the result in.
    if (!guard)
        return false;
    // A result that is the text as it stands changes nothing, and so marks nothing.
    QString stands = doc->rtfText->Text();
    stands.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (rewrite.text == stands)
        return true;
    doc->EditSource([&](CodeHighlight *ed) { ed->setText(rewrite.text); });
    if (undoSnapshots)
        doc->rtfText->AddUndo();
    return true;
}
