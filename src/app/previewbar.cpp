/*
 * Offers the fixed resolution texts and turns a chosen or typed one into a request, leaving out
 * whatever cannot be read as a pixel count.
 */
#include "app/previewbar.h"

#include <cmath>

namespace {

// Trims blanks and rounds halves up, so " 800.5 " gives 801. Empty, negative, non-finite or above
// 100000 gives no value.
std::optional<int> readPixels(const QString &part)
{
    bool ok = false;
    const double v = part.trimmed().toDouble(&ok);
    if (!ok || v < 0 || !std::isfinite(v) || v > 100000)
        return std::nullopt;
    return int(std::lround(v));
}

} // namespace

QStringList ResolutionChoices()
{
    return {"Fit Screen", "544x378", "640x480", "800x600", "1024x768",
            "1152x864", "1280x768", "1280x960", "1280x1024"};
}

ResolutionRequest ParseResolution(const QString &text)
{
    ResolutionRequest r;
    if (text == QLatin1String("Fit Screen")) {
        r.fitScreen = true;
        return r;
    }
    const int p = text.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (p < 0)
        return r;
    r.normal = true;
    r.width = readPixels(text.left(p));
    if (!r.width)
        return r;
    r.height = readPixels(text.mid(p + 1));
    return r;
}
