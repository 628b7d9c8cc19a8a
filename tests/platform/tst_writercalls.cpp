// Every call of the one writer in the program's sources says what it expects to find at the name it writes.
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

struct Call
{
    QString where;  // file:line
    QString text;   // the call, arguments and all
};

// Every call in text: from its name to the parenthesis that closes it.
QList<Call> callsIn(const QString &file, const QString &text)
{
    QList<Call> calls;
    QRegularExpressionMatchIterator it = kCall.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A comment's mention is no call.
        const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
        if (text.mid(lineStart, m.capturedStart() - lineStart).contains(QLatin1String("//")))
            continue;
        int depth = 0;
        qsizetype end = m.capturedEnd() - 1;
        for (; end < text.size(); ++end) {
            if (text[end] == QLatin1Char('('))
                ++depth;
            else if (text[end] == QLatin1Char(')') && --depth == 0)
                break;
        }
        const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        calls.append({file + QLatin1Char(':') + QString::number(line), text.mid(m.capturedStart(), end - m.capturedStart() + 1)});
    }
    return calls;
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
    QDirIterator it(QStringLiteral(TARNEL_SOURCE_DIR), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        calls += callsIn(path.mid(int(qstrlen(TARNEL_SOURCE_DIR)) + 1), QString::fromUtf8(f.readAll()));
    }
    // The sources were found, and the writer's calls among them.
    QVERIFY(files > 100);
    QVERIFY(calls.size() > 20);
    const QStringList bad = unstated(calls);
    QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("Writes that do not say what they expect at the name:\n")
                                       + bad.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestWriterCalls)
#include "tst_writercalls.moc"
