// The image dialog's readers on any selected text: the attributes it fills the boxes from, the tag written back over it, the alignment and size boxes; no crash, and no attribute of the old tag is lost.
#include "dialogs/elements/imagemarkup.h"
#include "dialogs/elements/picturefile.h"
#include "fuzzsupport.h"
#include "document/tagreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);

    const QList<ImageAttribute> attributes = ImageTagAttributes(text);
    QList<ImageAttribute> others;
    for (const ImageAttribute &a : attributes) {
        FUZZ_CHECK(!a.name.isEmpty() && text.contains(a.name));
        if (!IsImageDialogAttribute(a.name))
            others << a;
    }

    ImageChoices c;
    c.src = QStringLiteral("a.gif");
    const QString built = BuildImageTag(c);
    const QString written = KeepOtherAttributes(built, text);
    FUZZ_CHECK(written.startsWith(built.left(built.size() - 1)) && written.endsWith(u'>'));
    // The written tag reads back whole, with the dialog's three attributes
    // first and every other attribute of the old tag after them, same names
    // and values, whatever the quoting of the old tag. A text that holds no
    // tag gives the dialog's own tag, which must read back too.
    const auto back = ReadStartTag(written, 0);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->length == written.size() && back->closing == QLatin1String(">"));
    FUZZ_CHECK(back->attributes.size() == 3 + others.size());
    FUZZ_CHECK(back->attributes.at(0).value == QLatin1String("a.gif"));
    for (qsizetype k = 0; k < others.size(); ++k) {
        FUZZ_CHECK(back->attributes.at(3 + k).name == others.at(k).name);
        FUZZ_CHECK(back->attributes.at(3 + k).value == others.at(k).value);
    }
    for (const ImageAttribute &a : attributes)
        FUZZ_CHECK(IsImageDialogAttribute(a.name) || written.contains(a.name));

    const QString item = AlignmentItem(text);
    FUZZ_CHECK(item.isEmpty() || ImageAlignments().contains(item));
    const std::optional<int> pixels = SizeBoxPixels(text);
    FUZZ_CHECK(!pixels || (*pixels >= 0 && *pixels <= 1000000));
    PictureFileOf(text, QStringLiteral("/site"));
    return 0;
}
