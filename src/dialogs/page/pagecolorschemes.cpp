/*
 * Holds the fixed list of page colour schemes and finds one by its name. The list is built on
 * first use and then shared, so pointers handed out stay valid until the program ends.
 */
#include "dialogs/page/pagecolorschemes.h"

namespace {

// The default preview is five null pointers, so a scheme without one of its own is previewed in
// its box colours.
PageColorSchemes::Scheme row(const char *name, std::array<const char *, 5> colours,
                             std::array<const char *, 5> preview = {})
{
    PageColorSchemes::Scheme s;
    s.name = QString::fromLatin1(name);
    for (int i = 0; i < PageColorSchemes::SlotCount; ++i) {
        s.colours[i] = QString::fromLatin1(colours[i]);
        // Decided slot by slot: Windows paints its background sample in #4B9898 while its box gets
        // #408080, but its text sample falls back to the box's #000000.
        s.preview[i] = preview[i] ? QString::fromLatin1(preview[i]) : s.colours[i];
    }
    return s;
}

} // namespace

const std::vector<PageColorSchemes::Scheme> &PageColorSchemes::table()
{
    // Two previews differ from their boxes on purpose: Standard's visited
    // link sample and Windows' background are painted in softer shades.
    static const std::vector<Scheme> schemes = {
        row("Standard", {"#FFFFFF", "#000000", "#0000FF", "#FF00FF", "#FF0000"},
            {nullptr, nullptr, nullptr, "#C000C0", nullptr}),
        row("Windows", {"#408080", "#000000", "#0000FF", "#0000FF", "#0000FF"},
            {"#4B9898", nullptr, nullptr, nullptr, nullptr}),
        row("Rusty", {"#B1381F", "#FF8000", "#FBB688", "#FBB688", "#FBB688"}),
        row("Tarnel", {"#067697", "#000000", "#000000", "#000000", "#000000"}),
        row("Wheat", {"#004000", "#808000", "#9C9C4E", "#A6A600", "#AEAE00"}),
        row("Storm", {"#000000", "#B122C6", "#0000FF", "#800040", "#800040"}),
        row("Forest", {"#004000", "#008000", "#009F00", "#586B14", "#7D8550"}),
        row("Slate", {"#464E59", "#9DB9C8", "#558097", "#558097", "#558097"}),
        row("80's", {"#FF0080", "#800040", "#FFFF00", "#0000FF", "#400080"}),
    };
    return schemes;
}

const PageColorSchemes::Scheme *PageColorSchemes::find(const QString &name)
{
    // Bound by reference, since the address of a copy would dangle after the return.
    for (const Scheme &s : table())
        if (s.name == name)
            return &s;
    return nullptr;
}
