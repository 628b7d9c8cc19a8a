// An independent reader of a written tag: the first start tag of a text as Python's html.parser reads it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The tag name and one "name=value" line per attribute (a bare name gives
// "name" alone), entities in values decoded as a browser decodes them; the
// first start tag of html only; one empty line when html holds no start tag.
// An empty list when python3 could not read it:
// the caller tells a missing python3 apart with Needs::program("python3").
inline QStringList PythonReadsTag(const QString &html)
{
    static const char script[] = R"PY(
import sys
from html.parser import HTMLParser
class First(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = None
    def handle_starttag(self, tag, attrs):
        if self.out is None:
            self.out = [tag] + [n if v is None else n + '=' + v for n, v in attrs]
    handle_startendtag = handle_starttag
p = First()
p.feed(sys.stdin.buffer.read().decode('utf-8'))
p.close()
sys.stdout.buffer.write('\n'.join(p.out or []).encode('utf-8'))
)PY";
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    if (!py.waitForStarted(20000))
        return QStringList();
    py.write(html.toUtf8());
    py.closeWriteChannel();
    if (!py.waitForFinished(20000) || py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0) {
        py.kill();
        py.waitForFinished(5000);
        return QStringList();
    }
    const QString out = QString::fromUtf8(py.readAllStandardOutput());
    return out.isEmpty() ? QStringList{QString()} : out.split(QLatin1Char('\n'));
}
