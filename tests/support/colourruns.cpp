/*
 * Walks the document's text fragments block by block and merges neighbours of the same colour,
 * weight and slant into one run, across line breaks too, so the way the text is split into
 * fragments does not show in the result.
 */
#include "support/colourruns.h"

#include "document/codehighlight.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

QString ColourRuns(CodeHighlight *ed)
{
    QStringList runs;
    QString last;
    int length = 0;
    const QTextDocument *doc = ed->richControl()->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const QString look = cf.foreground().color().name() + (cf.fontWeight() > QFont::Normal ? " b" : " -")
                + (cf.fontItalic() ? " i" : " -");
            if (look != last && length > 0) {
                runs << last + QLatin1Char(' ') + QString::number(length);
                length = 0;
            }
            last = look;
            length += f.length();
        }
        // The line break lengthens the run in progress; a blank first line has none yet, so it
        // gives " 1", a run with an empty look.
        ++length;
    }
    if (length > 0)
        runs << last + QLatin1Char(' ') + QString::number(length);
    return runs.join(QLatin1Char('\n'));
}
