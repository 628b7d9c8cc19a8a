// Words of pages as independent readers see them: Python's html.parser for HTML, pandoc for HTML and RTF.
#pragma once

#include "support/needs.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace PageWords {

inline const QString kDocs = Needs::kPythonDocs;

// The text a browser shows of HTML files, as Python's own parser reads it:
// nothing of the head, scripts, styles or templates; entities read; block
// elements part their text. Printed one word a line, a form feed between files.
inline const char *const kHtmlTextScript = R"PY(
import sys, html.parser
BLOCK = {'p','div','br','li','ul','ol','dl','dt','dd','h1','h2','h3','h4','h5','h6','pre','table','tr','td',
         'th','thead','tbody','tfoot','caption','blockquote','hr','section','article','nav','header','footer',
         'aside','main','form','address','figure','figcaption','center','title','body','html','option'}
SKIP = {'script', 'style', 'template', 'head'}
class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.skip = []
        self.parts = []
    def handle_starttag(self, tag, attrs):
        if tag in SKIP:
            self.skip.append(tag)
        if tag == 'body':
            self.skip = [t for t in self.skip if t != 'head']
        if tag in BLOCK:
            self.parts.append('\n')
    def handle_startendtag(self, tag, attrs):
        if tag in BLOCK:
            self.parts.append('\n')
    def handle_endtag(self, tag):
        if tag in self.skip:
            del self.skip[len(self.skip) - 1 - self.skip[::-1].index(tag):]
        if tag in BLOCK:
            self.parts.append('\n')
    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)
texts = []
for path in sys.argv[1:]:
    reader = Reader()
    with open(path, encoding='utf-8', errors='replace') as f:
        reader.feed(f.read())
    reader.close()
    texts.append('\n'.join(''.join(reader.parts).split()))
sys.stdout.buffer.write('\f'.join(texts).encode('utf-8'))
)PY";

inline bool HavePython()
{
    return Needs::program("python3");
}

inline bool HavePandoc()
{
    return Needs::program("pandoc");
}

// A program's standard output; nothing when it could not run or failed.
inline std::optional<QByteArray> Run(const QString &program, const QStringList &arguments)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable(program), arguments);
    if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    return run.readAllStandardOutput();
}

// Runs each argument list of program, four at a time; the outputs in the
// same order, or nothing when one failed.
inline std::optional<QList<QByteArray>> RunAll(const QString &program, const QList<QStringList> &argumentLists)
{
    QList<QByteArray> outputs;
    const QString path = QStandardPaths::findExecutable(program);
    for (qsizetype from = 0; from < argumentLists.size(); from += 4) {
        std::vector<std::unique_ptr<QProcess>> batch;
        for (qsizetype k = from; k < qMin(from + 4, argumentLists.size()); ++k) {
            batch.push_back(std::make_unique<QProcess>());
            batch.back()->start(path, argumentLists[k]);
        }
        for (auto &run : batch) {
            if (!run->waitForFinished(120000) || run->exitStatus() != QProcess::NormalExit || run->exitCode() != 0)
                return std::nullopt;
            outputs << run->readAllStandardOutput();
        }
    }
    return outputs;
}

// The words (blank-separated) of the shown text of HTML files, read by
// html.parser in one run: one list per file.
inline std::optional<QList<QStringList>> HtmlShownWords(const QStringList &paths)
{
    const std::optional<QByteArray> out =
        Run(QStringLiteral("python3"), QStringList{"-c", kHtmlTextScript} + paths);
    if (!out)
        return std::nullopt;
    QList<QStringList> words;
    for (const QString &text : QString::fromUtf8(*out).split(u'\f'))
        words << text.split(u'\n', Qt::SkipEmptyParts);
    if (words.size() != paths.size())
        return std::nullopt;
    return words;
}

// pandoc's plain text of a file read in a format ("html", "rtf"), without
// line wrapping. A table whose cells hold several lines comes out with those
// lines side by side, so its words are not in reading order: for the order,
// read pandoc's HTML of the file (PandocHtmlArguments) with HtmlShownWords.
inline std::optional<QString> PandocPlain(const QString &path, const QString &from)
{
    const std::optional<QByteArray> out =
        Run(QStringLiteral("pandoc"), {"-f", from, "-t", "plain", "--columns=100000", path});
    if (!out)
        return std::nullopt;
    return QString::fromUtf8(*out);
}

// The arguments that make pandoc write a file read in a format as HTML.
inline QStringList PandocHtmlArguments(const QString &path, const QString &from, const QString &out)
{
    return {"-f", from, "-t", "html", path, "-o", out};
}

// Words as runs of letters and digits: what stays of a text whatever marks a
// reader puts around it (list bullets, table rules, emphasis marks).
inline QStringList LetterWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// The first word of want that is not found in have, in order, as a whole
// word; empty when every one is there. Context tells where it went missing.
// With lostFirstLetter, a word of want also matches a word of have that has
// one letter more in front (pandoc's RTF reader loses the letter after a
// quote given as a \u escape's fallback: "\u8220"steals" reads "teals").
inline QString FirstMissingInOrder(const QStringList &want, const QStringList &have, QString *context = nullptr,
                                   bool lostFirstLetter = false)
{
    auto find = [&have, lostFirstLetter](const QString &word, qsizetype from) {
        for (qsizetype k = from; k < have.size(); ++k) {
            const QString &h = have[k];
            if (h == word || (lostFirstLetter && h.size() == word.size() + 1 && h.endsWith(word)))
                return k;
        }
        return qsizetype(-1);
    };
    qsizetype at = 0;
    for (qsizetype k = 0; k < want.size(); ++k) {
        const qsizetype found = find(want[k], at);
        if (found < 0) {
            if (context)
                *context = want.mid(qMax<qsizetype>(0, k - 8), 16).join(u' ') + QStringLiteral("  ||  have: ")
                           + have.mid(at, 24).join(u' ');
            return want[k];
        }
        at = found + 1;
    }
    return QString();
}

// Every step-th HTML page of python3-doc (sorted by path) no larger than
// maxBytes (0: any size), at most count of them.
inline QStringList DocPages(int step, int count, qint64 maxBytes = 0)
{
    QStringList all;
    QDirIterator it(kDocs, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (maxBytes <= 0 || it.fileInfo().size() <= maxBytes)
            all << path;
    }
    all.sort();
    QStringList pages;
    for (qsizetype k = 0; k < all.size() && pages.size() < count; k += step)
        pages << all[k];
    return pages;
}

} // namespace PageWords
