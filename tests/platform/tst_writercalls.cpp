// Every call of the one writer in the program's sources says what it expects to find at the name it writes; no other door writes a file by its name, and the writes that follow a link are the listed ones.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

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
    R"(\bQSettings\b|\bQ(File|TemporaryFile)::(copy|rename|link|resize|moveToTrash)\s*\(|\bQDir::rename\b|)"
    // A lock file, made and removed by the name it is given.
    R"(\bQLockFile\b|)"
    R"((\.|->)save\s*\(\s*[^\s)]|\bprintToPdf\s*\(|\bsetDownload(FileName|Directory)\s*\(|)"
    // A file opened for writing, however its mode is spelled.
    R"(\b(QIODevice|QIODeviceBase|QFileDevice|QFile|QTemporaryFile|QSaveFile)::(OpenModeFlag::)?)"
    R"((WriteOnly|ReadWrite|Append|NewOnly|Truncate)\b|)"
    // A started program's output sent into a file by name; the null device is no file.
    R"(\bsetStandard(Output|Error)File\s*\((?!\s*QProcess::nullDevice\s*\(\s*\)\s*[,)])|)"
    // The system's and the standard library's own doors. A bare rename, link
    // or truncate is as likely the program's own function (a string's
    // truncate among them): only the qualified spelling is the system's.
    R"(\bO_(WRONLY|RDWR|CREAT)\b|\bfopen\s*\(|\b(basic_)?o?fstream\b|)"
    R"(((?<![\w>)])::|\bstd::)(rename|link)\s*\(|(?<![\w>)])::truncate(64)?\s*\(|)"
    R"(\b(renameat2?|linkat|symlink|symlinkat|creat|creat64|truncate64)\s*\(|)"
    R"(\b(copy_file|copy_symlink|create_symlink|create_directory_symlink|create_hard_link|resize_file)\s*\(|)"
    R"(\b(filesystem|fs)::(copy|rename)\s*\()"));

// The classes whose objects copy, rename, link, cut or bin a file by its name.
const QString kFileClass = QStringLiteral(R"((?:QFile|QTemporaryFile|QSaveFile|QDir))");
// What such an object is called on to do so.
const QString kFileObjectWrite = QStringLiteral(R"((copy|rename|link|resize|moveToTrash)\s*\()");
// One of them made for the call alone: QFile(name).copy(to), QDir(folder).rename(from, to).
const QRegularExpression kMadeFileCalled(QStringLiteral(R"(\b%1\b\s*\((?:[^()]|\([^()]*\))*\)\s*\.\s*%2)")
                                             .arg(kFileClass, kFileObjectWrite));
// The names the text gives such objects: declared (QFile f(name), const QDir &dir,
// std::unique_ptr<QFile> f, a member QFile m_file; in the class's header) or
// given one made anew (f = new QFile(name)).
const QRegularExpression kFileObject(QStringLiteral(
    R"(\b%1\b\s*(?:[*&]\s*)?(\w+)\s*[({;=,)]|<\s*%1\s*>\s*[*&]?\s*(\w+)|(\w+)\s*=\s*(?:new\s+|std::make_(?:unique|shared)<\s*)%1\b)")
                                         .arg(kFileClass));

// The writer's and the reader's own files: the only ones that reach the
// system's doors themselves. Anything else of the platform writes through
// them like the rest of the program.
const QStringList kWriterOwnFiles{
    QStringLiteral("platform/atomicfile.h"),
    QStringLiteral("platform/atomicfile.cpp"),
    QStringLiteral("platform/textfile.h"),
    QStringLiteral("platform/textfile.cpp"),
};

// Doors the writer cannot stand in for, each in the one file that uses it:
// the same door anywhere else, and any other door in that file, is caught.
struct KnownDoor
{
    QString file;
    QRegularExpression door;
};
const QList<KnownDoor> kKnownDoors{
    // The settings files of the program's own folder: QSettings reads and
    // writes them whole, under a lock of its own.
    {QStringLiteral("platform/settingsstore.h"), QRegularExpression(QStringLiteral(R"(\bQSettings\b)"))},
    {QStringLiteral("platform/settingsstore.cpp"), QRegularExpression(QStringLiteral(R"(\bQSettings\b)"))},
    // A print into a file: the printer writes to a name and to nothing else.
    // The name it is given is in a folder made for that print that only this
    // user can reach, and the finished file goes to the person's name
    // through the writer; the person's name is handed back to the printer
    // afterwards, printed into no more.
    {QStringLiteral("platform/printedfile.cpp"), QRegularExpression(QStringLiteral(R"(\bsetOutputFileName\s*\()"))},
    // The claim of a run on its folder of browser copies. A lock file holds
    // no person's data, only the run's process id, name and host; it is made
    // only where no name stands (never through a link), in the program's own
    // temporary folder, and removed by its run or as the lock of a run that ended.
    {QStringLiteral("document/browsercopy.cpp"), QRegularExpression(QStringLiteral(R"(\bQLockFile\b)"))},
    // A folder of the program's short-lived files let go of: moved, never
    // over anything, into the run's own folder of things let go of beside
    // it, checked first to be this user's folder and no link. It writes no
    // file's contents.
    {QStringLiteral("platform/remover.cpp"), QRegularExpression(QStringLiteral(R"((::)?renameat2\s*\()"))},
};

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

// Where in text a QFile or QDir object copies, renames, links, cuts or bins
// a file; header is the text of the class's own header, whose members the
// text uses by name.
QList<qsizetype> fileObjectCallsIn(const QString &text, const QString &header)
{
    QList<qsizetype> at;
    QRegularExpressionMatchIterator made = kMadeFileCalled.globalMatch(text);
    while (made.hasNext())
        at << made.next().capturedStart();
    QStringList names;
    for (const QString &declaring : {text, header}) {
        QRegularExpressionMatchIterator declared = kFileObject.globalMatch(declaring);
        while (declared.hasNext()) {
            const QRegularExpressionMatch m = declared.next();
            for (int group = 1; group <= 3; ++group)
                if (!m.captured(group).isEmpty() && !names.contains(m.captured(group)))
                    names << m.captured(group);
        }
    }
    if (names.isEmpty())
        return at;
    QStringList escaped;
    for (const QString &name : names)
        escaped << QRegularExpression::escape(name);
    const QRegularExpression called(
        QStringLiteral(R"(\b(%1)\s*(\.|->)\s*%2)").arg(escaped.join(QLatin1Char('|')), kFileObjectWrite));
    QRegularExpressionMatchIterator it = called.globalMatch(text);
    while (it.hasNext())
        at << it.next().capturedStart();
    return at;
}

// Every line that uses a door that writes a name as it finds it: file:line
// and the line; header is the text of the file's own header (see
// ownHeadersOf). A door known to the file (kKnownDoors) is passed over when
// withKnown is false.
QStringList namedWritersIn(const QString &file, const QString &text, bool withKnown = true,
                           const QString &header = QString())
{
    QList<qsizetype> at = fileObjectCallsIn(text, header);
    QRegularExpressionMatchIterator it = kNamedWriter.globalMatch(text);
    while (it.hasNext())
        at << it.next().capturedStart();
    if (!withKnown)
        for (const KnownDoor &known : kKnownDoors)
            if (known.file == file)
                at.removeIf([&](qsizetype start) {
                    return known.door.match(text, start, QRegularExpression::NormalMatch,
                                            QRegularExpression::AnchorAtOffsetMatchOption)
                        .hasMatch();
                });
    std::sort(at.begin(), at.end());
    QStringList found;
    int lastLine = 0;
    for (const qsizetype start : at) {
        if (inComment(text, start) || lineOf(text, start) == lastLine)
            continue;
        lastLine = lineOf(text, start);
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), start) + 1;
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
        found << QStringLiteral("%1:%2: %3")
                     .arg(file)
                     .arg(lastLine)
                     .arg(text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart).trimmed());
    }
    return found;
}

// The lines of a source file that write a name as they find it, outside the
// writer's own files and the doors known to the file.
QStringList unlistedWritersIn(const QString &file, const QString &text, const QString &header = QString())
{
    return kWriterOwnFiles.contains(file) ? QStringList() : namedWritersIn(file, text, false, header);
}

// The headers that declare the class a source file's code belongs to, whose
// members it uses by name: the header of its own name, or, for a file that
// holds part of a class (app/frmmain_edit.cpp of app/frmmain.h), the headers
// it includes from its own folder. headers: every header of the program.
QStringList ownHeadersOf(const QString &file, const QString &text, const QStringList &headers)
{
    if (!file.endsWith(QLatin1String(".cpp")))
        return {};
    const QString namesake = file.chopped(4) + QStringLiteral(".h");
    if (headers.contains(namesake))
        return {namesake};
    const QString folder = file.left(file.lastIndexOf(QLatin1Char('/')) + 1);
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList own;
    QRegularExpressionMatchIterator it = include.globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (name.startsWith(folder) && !name.mid(folder.size()).contains(QLatin1Char('/')) && headers.contains(name))
            own << name;
    }
    return own;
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
    void recognisesMembersOfItsHeader_data();
    void recognisesMembersOfItsHeader();
    void findsItsOwnHeaders_data();
    void findsItsOwnHeaders();
    void onlyTheWriterAndKnownDoorsPass_data();
    void onlyTheWriterAndKnownDoorsPass();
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
    // Opened for writing, the mode spelled by any class that has it.
    QTest::newRow("write mode of QFile") << "f.open(QFile::WriteOnly);" << 1;
    QTest::newRow("write mode of the base") << "f.open(QIODeviceBase::WriteOnly);" << 1;
    QTest::newRow("write mode of a file device") << "f.open(QFileDevice::ReadWrite);" << 1;
    QTest::newRow("write mode by its flag") << "f.open(QIODevice::OpenModeFlag::Append);" << 1;
    QTest::newRow("read mode of QFile") << "f.open(QFile::ReadOnly | QFile::Text);" << 0;
    // A file's own copy, rename and link, the object declared or made for the call.
    QTest::newRow("file object copied") << "QFile f(from);\nif (f.exists())\n    f.copy(to);" << 1;
    QTest::newRow("file object renamed") << "QFile file(from);\nfile.rename(to);" << 1;
    QTest::newRow("file object linked") << "QFile f(target);\nf.link(name);" << 1;
    QTest::newRow("file behind a pointer")
        << "auto *f = new QFile(from);\nf->rename(to);\nstd::unique_ptr<QFile> g;\ng->copy(to);" << 2;
    QTest::newRow("file handed in") << "void move(QFile &f, const QString &to)\n{\n    f.rename(to);\n}" << 1;
    QTest::newRow("temporary file kept") << "QTemporaryFile t;\nt.rename(name);" << 1;
    QTest::newRow("file made for the call") << "QFile(from).copy(to);\nQFile(dir + name(x)).rename(to);" << 2;
    QTest::newRow("file renamed statically") << "QFile::rename(from, to);\nQFile::link(target, name);" << 2;
    QTest::newRow("folder renames") << "QDir dir(folder);\ndir.rename(from, to);\nQDir(folder).rename(from, to);" << 2;
    QTest::newRow("folder's rename named") << "connect(x, &QDir::rename);" << 1;
    QTest::newRow("picture's and widget's copy and rename")
        << "QImage image;\nimage.copy(0, 0, w, h);\nCode->richControl()->copy();\ntab->rename(name);\nQFileInfo info(p);" << 0;
    QTest::newRow("file read") << "QFile f(name);\nf.open(QIODevice::ReadOnly);\nf.readAll();" << 0;
    // A started program's output into a file.
    QTest::newRow("program's output to a file") << "process.setStandardOutputFile(name);" << 1;
    QTest::newRow("program's errors to a file") << "p->setStandardErrorFile(name);" << 1;
    QTest::newRow("program's output dropped")
        << "p->setStandardOutputFile(QProcess::nullDevice());\np->setStandardErrorFile(QProcess::nullDevice());" << 0;
    QTest::newRow("program's output read") << "p->setReadChannel(QProcess::StandardOutput);\np->readAllStandardOutput();" << 0;
    // The standard library and the system.
    QTest::newRow("file stream") << "std::fstream f(name);\nstd::ofstream o(name);\nstd::basic_ofstream<char> b;" << 3;
    QTest::newRow("file stream for reading") << "std::ifstream in(name);" << 0;
    QTest::newRow("system rename")
        << "::rename(from, to);\nif (std::rename(a, b) != 0) {}\n::renameat2(d, a, d, b, 0);" << 3;
    QTest::newRow("system links") << "::symlink(target, name);\n::link(a, b);\nsymlinkat(t, d, n);" << 3;
    QTest::newRow("system create") << "const int fd = ::creat(name, 0644);" << 1;
    QTest::newRow("standard file system")
        << "std::filesystem::copy_file(from, to);\nfs::copy(a, b);\nstd::filesystem::rename(a, b);\n"
           "std::filesystem::create_symlink(t, n);" << 4;
    QTest::newRow("a rename of the program's own")
        << "auto rename = [&](int k, const QString &to) {};\nrename(k, to);\nvoid Tab::rename(const QString &n) {}" << 0;
    // A lock file, cut files and files moved to the bin.
    QTest::newRow("lock file")
        << "#include <QLockFile>\nQLockFile lock(name);\nauto l = std::make_unique<QLockFile>(name);" << 3;
    QTest::newRow("system truncate") << "::truncate(name, 0);\nif (::truncate64(n, 4) != 0) {}\ntruncate64(n, 0);" << 3;
    QTest::newRow("strings and descriptors cut")
        << "text.truncate(at);\nm_text.truncate(n);\np->truncate(2);\nQString::truncate(n);\n::ftruncate(fd, 0);" << 0;
    QTest::newRow("file resized")
        << "QFile::resize(name, 0);\nQFile f(name);\nf.resize(0);\nQFile(name).resize(4);\nauto *g = new QFile(n);\ng->resize(1);"
        << 4;
    QTest::newRow("other things resized")
        << "QByteArray b;\nb.resize(4);\nwidget->resize(w, h);\nm_layout.resize(1, false);\nresize(640, 480);" << 0;
    QTest::newRow("file moved to the bin")
        << "QFile::moveToTrash(name, &where);\nQFile f(name);\nf.moveToTrash();\nQFile(name).moveToTrash();" << 3;
}

// Members of the class, declared in its header and used by name in the
// source file: a QFile or QDir member copied, renamed, linked, cut or binned
// is caught as a local one is.
void TestWriterCalls::recognisesMembersOfItsHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("uses");
    QTest::newRow("file member renamed") << "class Log\n{\n    QFile m_file;\n};" << "m_file.rename(m_next);" << 1;
    QTest::newRow("folder member renames") << "    QDir m_dir;" << "if (!m_dir.rename(a, b))\n    return;" << 1;
    QTest::newRow("file member behind a pointer, resized")
        << "    std::unique_ptr<QFile> m_out;" << "m_out->resize(0);" << 1;
    QTest::newRow("file member moved to the bin") << "    QFile *m_page = nullptr;" << "m_page->moveToTrash();" << 1;
    QTest::newRow("file member copied and linked")
        << "    QTemporaryFile m_scratch;" << "m_scratch.copy(to);\nm_scratch.link(name);" << 2;
    QTest::newRow("file member read") << "    QFile m_file;" << "m_file.open(QIODevice::ReadOnly);\nm_file.readAll();" << 0;
    QTest::newRow("other members cut and resized")
        << "    QString m_name;\n    QByteArray m_bytes;" << "m_bytes.resize(4);\nm_name.truncate(2);" << 0;
}

void TestWriterCalls::recognisesMembersOfItsHeader()
{
    QFETCH(QString, header);
    QFETCH(QString, code);
    QFETCH(int, uses);
    QCOMPARE(namedWritersIn(QStringLiteral("x.cpp"), code, true, header).size(), uses);
}

// The headers a source file is scanned with: its namesake, else those of its
// own folder it includes (a file that holds part of a class).
void TestWriterCalls::findsItsOwnHeaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("own");
    const QString includes = QStringLiteral("#include \"app/frmmain.h\"\n#include \"app/helpwindow.h\"\n"
                                            "#include \"document/browsercopy.h\"\n#include \"platform/prompts.h\"\n");
    QTest::newRow("its namesake") << "document/browsercopy.cpp" << includes << QStringList{"document/browsercopy.h"};
    QTest::newRow("part of a class")
        << "app/frmmain_edit.cpp" << includes << QStringList{"app/frmmain.h", "app/helpwindow.h"};
    QTest::newRow("headers of other folders only") << "main.cpp" << includes << QStringList();
    QTest::newRow("a header") << "app/frmmain.h" << includes << QStringList();
}

void TestWriterCalls::findsItsOwnHeaders()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QStringList, own);
    const QStringList headers{"app/frmmain.h", "app/helpwindow.h", "document/browsercopy.h", "platform/prompts.h"};
    QCOMPARE(ownHeadersOf(file, code, headers), own);
}

void TestWriterCalls::recognisesNamedWriters()
{
    QFETCH(QString, code);
    QFETCH(int, uses);
    QCOMPARE(namedWritersIn(QStringLiteral("x.cpp"), code).size(), uses);
}

// Only the writer's own files reach the system's doors; a door known to one
// file is passed over there and nowhere else, and no other door with it.
void TestWriterCalls::onlyTheWriterAndKnownDoorsPass_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("uses");
    QTest::newRow("the writer's own")
        << "platform/atomicfile.cpp" << "::renameat(f, a, f, b);\nfd = ::openat(f, n, O_WRONLY | O_CREAT);" << 0;
    QTest::newRow("the reader's own") << "platform/textfile.h" << "int fd = ::open(n, O_RDWR);" << 0;
    QTest::newRow("the rest of the platform")
        << "platform/programfolder.cpp" << "QFile::copy(from, to);\nf.open(QIODevice::WriteOnly);" << 2;
    QTest::newRow("settings in the store") << "platform/settingsstore.cpp" << "QSettings s(name, QSettings::IniFormat);" << 0;
    QTest::newRow("settings elsewhere") << "platform/launcher.cpp" << "QSettings s(name, QSettings::IniFormat);" << 1;
    QTest::newRow("another door in the store") << "platform/settingsstore.cpp" << "QSettings s;\nQFile::copy(a, b);" << 1;
    QTest::newRow("print into a scratch") << "platform/printedfile.cpp" << "printer.setOutputFileName(made);" << 0;
    QTest::newRow("printer's file elsewhere") << "app/frmmain.cpp" << "printer.setOutputFileName(name);" << 1;
    QTest::newRow("settings beside the print") << "platform/printedfile.cpp" << "QSettings s(name);" << 1;
    QTest::newRow("lock of the browser copies")
        << "document/browsercopy.cpp" << "#include <QLockFile>\nQLockFile lock(lockOf(folder));" << 0;
    QTest::newRow("lock file elsewhere") << "document/frmdocument.cpp" << "QLockFile lock(name);" << 1;
    QTest::newRow("another door beside the lock")
        << "document/browsercopy.cpp" << "QLockFile lock(name);\nQFile::resize(name, 0);" << 1;
}

void TestWriterCalls::onlyTheWriterAndKnownDoorsPass()
{
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(int, uses);
    QCOMPARE(unlistedWritersIn(file, code).size(), uses);
}

// Qt's writers and the system's open follow a link at the name they are
// given: outside the platform's reader and writer nothing is handed a name
// to write. A file the person names goes through ChosenName, any other
// through AtomicFile.
void TestWriterCalls::noOtherDoorWritesAName()
{
    const QList<Source> all = sources(true);
    QHash<QString, QString> headers;
    for (const Source &source : all)
        if (source.file.endsWith(QLatin1String(".h")))
            headers.insert(source.file, source.text);
    QStringList found;
    for (const Source &source : all) {
        QString header;
        for (const QString &own : ownHeadersOf(source.file, source.text, headers.keys()))
            header += headers.value(own) + QLatin1Char('\n');
        found += unlistedWritersIn(source.file, source.text, header);
    }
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
