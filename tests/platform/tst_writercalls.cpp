// Every call of the one writer in the program's sources says what it expects to find at the name it writes; no other door writes a file by its name, and the writes that follow a link are the listed ones.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The writer's doors, and the few that hand an expectation straight on to it.
const QRegularExpression kCall(QStringLiteral(
    R"((AtomicFile::writeWhole|TextFile::write|TextFile::save|MacroFiles::write|\bDownload|\bAtomicFile\s+\w+|(?<![~:\w])AtomicFile)\s*\()"));
// What states an expectation: one of the writer's own, or an expectation
// handed on by name.
const QRegularExpression kStated(QStringLiteral(R"(\bExpected::\w+\(|\bexpected\(\)|\bexpected\b)"));

// Doors of Qt and of the system that write a file by its name as they find
// it, a link there followed: only the platform's writer and reader, which
// look at what stands at the name first, may stand behind them.
const QRegularExpression kNamedWriter(QStringLiteral(
    R"(\bsetOutputFileName\s*\(|\bQPdfWriter\b|\bQImageWriter\b|\bQTextDocumentWriter\b|\bQSaveFile\b|)"
    R"(\bQSettings\b|\bQFile::(copy|rename|link)\s*\(|(\.|->)save\s*\(\s*[^\s)]|\bprintToPdf\s*\(|)"
    R"(\bsetDownload(FileName|Directory)\s*\(|\bQIODevice::(WriteOnly|ReadWrite|Append|NewOnly|Truncate)\b|)"
    R"(\bO_(WRONLY|RDWR|CREAT)\b|\bfopen\s*\(|\bofstream\b)"));

// The one expectation that follows a link at the name.
const QRegularExpression kOwnFolder(QStringLiteral(R"((?<!Expected )\bExpected::ownFolder\(\))"));

// Every write that follows a link to the file it names, each a file of the
// program's own folder or of its own temporary folder: the place, and the
// writer's call as written there.
const QStringList kOwnFolderWrites{
    // The program folder's record of the files it was seeded with, and the seeding.
    QStringLiteral("platform/programfolder.cpp: TextFile::write(folder + \"/\" + kManifest, Expected::ownFolder(), "
                   "ProgramFolder::manifestText(m))"),
    QStringLiteral("platform/programfolder.cpp: TextFile::write(to, Expected::ownFolder(), bytes)"),
    // The colour schemes file beside the program.
    QStringLiteral("web/colorschemefile.cpp: TextFile::write(file, Expected::ownFolder(), bytes + line.bytes, &cause)"),
    // TIPS.TXT beside the program.
    QStringLiteral("app/frmtip.cpp: TextFile::write(path, Expected::ownFolder(), bytes)"),
    // A document's copy for the browser, in the program's temporary folder.
    QStringLiteral("document/frmdocument.cpp: TextFile::write(path, Expected::ownFolder(), "
                   "QByteArray(\"\\xEF\\xBB\\xBF\") + html.toUtf8(), &error)"),
    // The background gallery's preview page beside the program.
    QStringLiteral("dialogs/page/frmbackground.cpp: AtomicFile::writeWhole(page, Expected::ownFolder(), bytes)"),
    // The recent-address list beside the program.
    QStringLiteral("dialogs/elements/recentaddresses.cpp: TextFile::write(path(), Expected::ownFolder(), "
                   "fileText(entries).toUtf8(), error)"),
    // The Tidy presets folder beside the program.
    QStringLiteral("tools/tidypresets.cpp: AtomicFile::writeWhole(folder + QLatin1Char('/') + name, "
                   "Expected::ownFolder(), bytes, error)"),
};

struct Call
{
    QString where;  // file:line
    QString text;   // the call, arguments and all
    qsizetype start = 0;  // where in the file it begins
};

// Whether the text before at, on its line, opens a comment.
bool inComment(const QString &text, qsizetype at)
{
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    return text.mid(lineStart, at - lineStart).contains(QLatin1String("//"));
}

int lineOf(const QString &text, qsizetype at)
{
    return int(text.left(at).count(QLatin1Char('\n'))) + 1;
}

// Every call in text: from its name to the parenthesis that closes it.
QList<Call> callsIn(const QString &file, const QString &text)
{
    QList<Call> calls;
    QRegularExpressionMatchIterator it = kCall.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A comment's mention is no call.
        if (inComment(text, m.capturedStart()))
            continue;
        int depth = 0;
        qsizetype end = m.capturedEnd() - 1;
        for (; end < text.size(); ++end) {
            if (text[end] == QLatin1Char('('))
                ++depth;
            else if (text[end] == QLatin1Char(')') && --depth == 0)
                break;
        }
        calls.append({file + QLatin1Char(':') + QString::number(lineOf(text, m.capturedStart())),
                      text.mid(m.capturedStart(), end - m.capturedStart() + 1), m.capturedStart()});
    }
    return calls;
}

// Every line that uses a door that writes a name as it finds it: file:line and the line.
QStringList namedWritersIn(const QString &file, const QString &text)
{
    QStringList found;
    int lastLine = 0;
    QRegularExpressionMatchIterator it = kNamedWriter.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (inComment(text, m.capturedStart()) || lineOf(text, m.capturedStart()) == lastLine)
            continue;
        lastLine = lineOf(text, m.capturedStart());
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), m.capturedStart());
        found << QStringLiteral("%1:%2: %3")
                     .arg(file)
                     .arg(lineOf(text, m.capturedStart()))
                     .arg(text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart).trimmed());
    }
    return found;
}

// Every write that follows a link: the file and the writer's call that
// expects the program's own folder (the line itself where no call of the
// writer holds the expectation).
QStringList ownFolderWritesIn(const QString &file, const QString &text, const QList<Call> &calls)
{
    QStringList found;
    QRegularExpressionMatchIterator it = kOwnFolder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (inComment(text, m.capturedStart()))
            continue;
        QString call;
        for (const Call &c : calls)
            if (c.start <= m.capturedStart() && m.capturedEnd() <= c.start + c.text.size())
                call = c.text;
        if (call.isEmpty()) {
            const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), m.capturedStart());
            call = text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart);
        }
        found << file + QStringLiteral(": ") + call.simplified();
    }
    return found;
}

// A source file of the program: its path under src/ and its text.
struct Source
{
    QString file;
    QString text;
};

// The program's sources (withHeaders: the headers too).
QList<Source> sources(bool withHeaders)
{
    QStringList patterns{QStringLiteral("*.cpp")};
    if (withHeaders)
        patterns << QStringLiteral("*.h");
    QList<Source> out;
    QDirIterator it(QStringLiteral(TARNEL_SOURCE_DIR), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("%s cannot be read", qPrintable(path));
        out.append({path.mid(int(qstrlen(TARNEL_SOURCE_DIR)) + 1), QString::fromUtf8(f.readAll())});
    }
    // The sources were found.
    if (out.size() < 100)
        qFatal("Only %d sources under %s", int(out.size()), TARNEL_SOURCE_DIR);
    return out;
}

QStringList unstated(const QList<Call> &calls)
{
    QStringList out;
    for (const Call &c : calls)
        if (!kStated.match(c.text).hasMatch())
            out << c.where + QStringLiteral(": ") + c.text.simplified();
    return out;
}

} // namespace

class TestWriterCalls : public QObject
{
    Q_OBJECT
private slots:
    void recognises_data();
    void recognises();
    void everyCallStatesItsExpectation();
    void recognisesNamedWriters_data();
    void recognisesNamedWriters();
    void noOtherDoorWritesAName();
    void linkFollowingWritesAreListed();
};

// The scan itself: what it takes for a call, and what for a stated expectation.
void TestWriterCalls::recognises_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("unstatedCalls");
    QTest::newRow("whole, stated") << "AtomicFile::writeWhole(path, Expected::ownFolder(), bytes, &e);" << 1 << 0;
    QTest::newRow("whole, handed on") << "AtomicFile::writeWhole(save.target, save.expected(), bytes);" << 1 << 0;
    QTest::newRow("whole, unstated") << "AtomicFile::writeWhole(path, bytes, &e);" << 1 << 1;
    QTest::newRow("writer object, stated") << "AtomicFile file(f(x), Expected::newFile());" << 1 << 0;
    QTest::newRow("writer object, unstated") << "AtomicFile file(path);\nfile.open();" << 1 << 1;
    QTest::newRow("text file over lines")
        << "TextFile::write(path,\n    bytes,\n    &error)" << 1 << 1;
    QTest::newRow("macro") << "MacroFiles::write(p, Expected::ownFolder(), t)" << 1 << 0;
    QTest::newRow("download") << "Inet1->Download(url, file)" << 1 << 1;
    QTest::newRow("in a comment") << "// AtomicFile::writeWhole(path, bytes)" << 0 << 0;
    QTest::newRow("the writer's own making and end")
        << "AtomicFile::AtomicFile(const QString &p, const Expected &e) {}\nAtomicFile::~AtomicFile() {}" << 0 << 0;
}

void TestWriterCalls::recognises()
{
    QFETCH(QString, code);
    QFETCH(int, calls);
    QFETCH(int, unstatedCalls);
    const QList<Call> found = callsIn(QStringLiteral("x.cpp"), code);
    QCOMPARE(found.size(), calls);
    QCOMPARE(unstated(found).size(), unstatedCalls);
}

void TestWriterCalls::everyCallStatesItsExpectation()
{
    QList<Call> calls;
    for (const Source &source : sources(false))
        calls += callsIn(source.file, source.text);
    QVERIFY(calls.size() > 20);
    const QStringList bad = unstated(calls);
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("Writes that do not say what they expect at the name:\n")
                                       + bad.join(QLatin1Char('\n'))));
}

// The scan for the doors that write a name as they find it.
void TestWriterCalls::recognisesNamedWriters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("uses");
    QTest::newRow("printer's file") << "printer.setOutputFileName(name);" << 1;
    QTest::newRow("PDF writer") << "QPdfWriter pdf(name);" << 1;
    QTest::newRow("picture saved") << "image.save(name, \"PNG\");\npixmap->save(name);" << 2;
    QTest::newRow("painter's state kept") << "painter->save();\np.save();" << 0;
    QTest::newRow("file copied") << "QFile::copy(from, to);" << 1;
    QTest::newRow("settings file") << "QSettings s(name, QSettings::IniFormat);" << 1;
    QTest::newRow("opened for writing") << "f.open(QIODevice::WriteOnly | QIODevice::Truncate);" << 1;
    QTest::newRow("opened by the system") << "::open(name, O_WRONLY | O_CREAT, 0644);" << 1;
    QTest::newRow("opened for reading") << "f.open(QIODevice::ReadOnly);\n::open(name, O_RDONLY);" << 0;
    QTest::newRow("page to PDF") << "page->printToPdf(name);" << 1;
    QTest::newRow("in a comment") << "// printer.setOutputFileName(name);" << 0;
}

void TestWriterCalls::recognisesNamedWriters()
{
    QFETCH(QString, code);
    QFETCH(int, uses);
    QCOMPARE(namedWritersIn(QStringLiteral("x.cpp"), code).size(), uses);
}

// Qt's writers and the system's open follow a link at the name they are
// given: outside the platform's reader and writer nothing is handed a name
// to write. A file the person names goes through ChosenName, any other
// through AtomicFile.
void TestWriterCalls::noOtherDoorWritesAName()
{
    QStringList found;
    for (const Source &source : sources(true))
        if (!source.file.startsWith(QLatin1String("platform/")))
            found += namedWritersIn(source.file, source.text);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("Files written by name outside the platform's writer:\n")
                                         + found.join(QLatin1Char('\n'))));
}

// A write that follows a link at its name is one of the listed files of the
// program's own; a new one is looked at before it joins the list, and one
// that is gone leaves it.
void TestWriterCalls::linkFollowingWritesAreListed()
{
    QStringList found;
    for (const Source &source : sources(true))
        found += ownFolderWritesIn(source.file, source.text, callsIn(source.file, source.text));
    QStringList listed = kOwnFolderWrites;
    found.sort();
    listed.sort();
    QStringList unlisted, gone;
    for (const QString &w : found)
        if (!listed.contains(w))
            unlisted << w;
    for (const QString &w : listed)
        if (!found.contains(w))
            gone << w;
    QVERIFY2(unlisted.isEmpty() && gone.isEmpty(),
             qPrintable(QStringLiteral("Writes that follow a link, not listed:\n") + unlisted.join(QLatin1Char('\n'))
                        + QStringLiteral("\nListed, not found:\n") + gone.join(QLatin1Char('\n'))));
    QCOMPARE(found, listed);
}

QTEST_GUILESS_MAIN(TestWriterCalls)
#include "tst_writercalls.moc"
