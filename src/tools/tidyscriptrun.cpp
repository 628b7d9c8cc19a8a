#include "tools/tidyscriptrun.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "tools/tidyconfig.h"
#include "tools/tidyrunner.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

TidyRewrite RewriteWithTidy(const QByteArray &configuration, const QString &documentText)
{
    TidyRewrite result;
    QTemporaryDir run;
    if (!run.isValid()) {
        result.error = QStringLiteral("No run folder could be made in the temporary folder.");
        return result;
    }
    const QString config = run.filePath(QStringLiteral("Config.txt"));
    const QString page = run.filePath(QStringLiteral("TMP.HTML"));
    // Tidy writes only where it is told here, whatever the preset says.
    QString cause;
    if (!AtomicFile::writeWhole(config, TidyConfig::ForTidy(configuration), &cause)) {
        result.error = QStringLiteral("The configuration '%1' could not be written: %2").arg(config, cause);
        return result;
    }
    if (!AtomicFile::writeWhole(page, documentText.toUtf8(), &cause)) {
        result.error = QStringLiteral("The copy '%1' could not be written: %2").arg(page, cause);
        return result;
    }

    TidyRunner tidy;
    if (!tidy.start({QStringLiteral("-f"), run.filePath(QStringLiteral("ERROR.TXT")), QStringLiteral("-m"),
                     QStringLiteral("-config"), config, page})) {
        result.error = QStringLiteral("Tidy could not be started.");
        return result;
    }
    tidy.waitForFinished();
    if (!tidy.succeeded()) {
        result.error = QStringLiteral("Tidy did not run to its end.");
        return result;
    }
    result.exitCode = tidy.exitCode();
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

bool RunTidyScript(frmDocument *doc, const QByteArray &configuration, bool undoSnapshots)
{
    if (!doc) {
        TidyScriptFailed();
        return false;
    }
    QPointer<frmDocument> guard = doc;
    if (undoSnapshots)
        doc->rtfText->AddUndo();
    const QString before = doc->rtfText->Text();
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
    MsgBox(QStringLiteral("Script completed!"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
    // The message box lets other events run: the document may have closed,
    // and then there is nothing left to put the result in.
    if (!guard)
        return false;
    doc->EditSource([&](CodeHighlight *ed) { ed->setText(rewrite.text); });
    if (undoSnapshots)
        doc->rtfText->AddUndo();
    return true;
}
