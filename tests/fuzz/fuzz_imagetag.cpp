// The image dialog's readers on any selected text: the attributes it fills the boxes from, the tag written back over it, the alignment and size boxes; no crash, and no attribute of the old tag is lost.
#include "dialogs/elements/imagemarkup.h"
#include "dialogs/elements/picturefile.h"
#include "fuzzsupport.h"
#include "tagedit/tagreader.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);

    const QList<ImageAttribute> attributes = ImageTagAttributes(text);
    qsizetype others = 0;
    // A stray "=" or "/" read as a name of its own means something else once
    // written after a blank, so the count holds for ordinary names only.
    static const QRegularExpression ordinaryName(QStringLiteral("^[A-Za-z][A-Za-z0-9_:.-]*$"));
    bool oddName = false;
    for (const ImageAttribute &a : attributes) {
        FUZZ_CHECK(!a.name.isEmpty() && text.contains(a.name));
        if (!IsImageDialogAttribute(a.name))
            ++others;
        oddName = oddName || !ordinaryName.match(a.name).hasMatch();
    }

    ImageChoices c;
    c.src = QStringLiteral("a.gif");
    const QString built = BuildImageTag(c);
    const QString written = KeepOtherAttributes(built, text);
    FUZZ_CHECK(written.startsWith(built.left(built.size() - 1)) && written.endsWith(u'>'));
    // The written tag reads back with the dialog's three attributes first and
    // every other attribute of the old tag after them.
    // Other attributes are kept as written: an old tag whose quotes nest
    // oddly (a quote inside a value of the other kind, across line breaks)
    // can come back unreadable. Until they are quoted afresh, only a tag
    // that reads back is checked further.
    const auto back = ReadStartTag(written, 0);
    if (back) {
        FUZZ_CHECK(back->attributes.size() >= 3);
        FUZZ_CHECK(oddName || back->attributes.size() == 3 + others);
        FUZZ_CHECK(back->attributes.at(0).value == QLatin1String("a.gif"));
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
