// Color.dat on any text: no crash, every colour found is a colour, and a saved line reads back as saved.
#include "fuzzsupport.h"
#include "web/colorschemefile.h"

namespace {

// The description as a person can save it and read back whole: no comma, bar,
// quote or line break, and no blank in front.
QString savable(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c != u',' && c != u'|' && c != u'"' && c != u'\r' && c != u'\n')
            d += c;
    while (!d.isEmpty() && (d.front() == u' ' || d.front() == u'\t'))
        d.remove(0, 1);
    return d.isEmpty() ? QStringLiteral("x") : d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QStringList names = ColorSchemeFile::descriptions(text);
    for (const QString &name : names.mid(0, 8)) {
        for (const std::optional<quint32> &v : ColorSchemeFile::lookup(text, name))
            FUZZ_CHECK(!v || *v <= 0xFFFFFF);
    }

    const QString description = savable(text.left(30));
    ColorSchemeFile::Colours colours{};
    for (size_t i = 0; i < colours.size() && i * 3 + 2 < size; ++i)
        colours[i] = quint32(data[i * 3]) | quint32(data[i * 3 + 1]) << 8 | quint32(data[i * 3 + 2]) << 16;
    const QString line = ColorSchemeFile::lineFor(description, colours);
    FUZZ_CHECK(ColorSchemeFile::descriptions(line) == QStringList{description});
    const ColorSchemeFile::FoundColours back = ColorSchemeFile::lookup(line, description);
    for (size_t i = 0; i < colours.size(); ++i)
        FUZZ_CHECK(back[i] && *back[i] == colours[i]);
    return 0;
}
