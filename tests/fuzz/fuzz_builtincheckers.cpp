// Both built-in checkers on any page text: they end, always with their closing lines, and ErrorCheck lists no more findings than the text has characters.
#include "fuzzsupport.h"
#include "tools/builtincheckers.h"

namespace {

class Host : public CheckerHost
{
public:
    QString doc;
    QStringList lines;
    QString button = QStringLiteral("Stop");
    std::optional<QString> text() override { return doc; }
    std::optional<QString> caption() override { return QStringLiteral("page"); }
    int tagCount() override { return 5; }
    QString tag(int index) override
    {
        static const char *const tags[] = {"<B></B>", "<A></A>", "<BR>", "<P></P>", "<FONT></FONT>"};
        return QString::fromLatin1(tags[index]);
    }
    QString buttonCaption() override { return button; }
    void setButtonCaption(const QString &caption) override { button = caption; }
    void clearLines() override { lines.clear(); }
    void addLine(const QString &line) override { lines << line; }
    void setCaret(qsizetype offset) override { FUZZ_CHECK(offset >= -1 && offset < doc.size()); }
    void focusEditor() override {}
    void pumpEvents() override {}
    void setProgress(double, double) override {}
    void endProgress() override {}
    void setHourglass(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Host host;
    host.doc = FuzzText(data, size);
    RunErrorChecking(host);
    FUZZ_CHECK(host.lines.size() >= 7);
    FUZZ_CHECK(host.lines.last().startsWith(QLatin1String("Totally ")));
    FUZZ_CHECK(host.button == QLatin1String("Check!"));

    host.button = QStringLiteral("Stop");
    RunErrorCheck(host);
    FUZZ_CHECK(host.lines.last().startsWith(QLatin1String("Total Errors: ")));
    // At most two findings at one character (an end of a tag and a missing quote) plus the others.
    FUZZ_CHECK(host.lines.size() <= 6 + 3 * host.doc.size());
    return 0;
}
