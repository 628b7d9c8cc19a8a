// Wine registry files on any text: no crash, every listed subkey is a key, and the control reader takes whatever the file holds.
#include "dialogs/page/activexcontrols.h"
#include "fuzzsupport.h"
#include "platform/wineregistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    WineRegistry registry;
    registry.merge(text, QStringLiteral("Software\\Classes"));
    // Read a second time over itself: the values are replaced, the keys stay.
    const QStringList before = registry.subkeys(QStringLiteral("CLSID"));
    registry.merge(text, QStringLiteral("Software\\Classes"));
    FUZZ_CHECK(registry.subkeys(QStringLiteral("CLSID")) == before);

    QStringList sections;
    int count = -1;
    FUZZ_CHECK(ActiveXControls::EnumerateSections(registry, ActiveXControls::HKEY_CLASSES_ROOT,
                                                  QStringLiteral("CLSID"), sections, count));
    FUZZ_CHECK(count == sections.size());
    for (const QString &key : sections) {
        FUZZ_CHECK(registry.hasKey(QStringLiteral("CLSID\\") + key));
        if (const std::optional<ActiveXControls::Control> c = ActiveXControls::ReadControl(registry, key))
            FUZZ_CHECK(!c->name.isEmpty());
    }
    WineRegistry::unescape(text);
    return 0;
}
