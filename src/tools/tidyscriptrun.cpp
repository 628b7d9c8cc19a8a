#include "tools/tidyscriptrun.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "tools/tidyrunner.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

TidyRewrite RewriteWithTidy(const QByteArray &configuration, const QString &documentText)
{
    TidyRewrite result;
    QTemporaryDir run;
    if (!run.isValid())
        return result;
    const QString config = run.filePath(QStringLiteral("Config.txt"));
    const QString page = run.filePath(QStringLiteral("TMP.HTML"));
    if (!writeWhole(config, configuration) || !writeWhole(page, documentText.toUtf8()))
        return result;

    TidyRunner tidy;
    if (!tidy.start({QStringLiteral("-f"), run.filePath(QStringLiteral("ERROR.TXT")), QStringLiteral("-m"),
                     QStringLiteral("-config"), config, page}))
        return result;
    tidy.waitForFinished();
    if (!tidy.succeeded())
        return result;
    result.exitCode = tidy.exitCode();
    QString text;
    if (!ReadTidyText(page, &text))
        return result;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    result.text = text;
    result.ok = true;
    return result;
}

void TidyScriptFailed()
{
    MsgBox(QStringLiteral("Could not execute script!"), MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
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
    const TidyRewrite rewrite = RewriteWithTidy(configuration, doc->rtfText->Text());
    if (!rewrite.ok) {
        TidyScriptFailed();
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
