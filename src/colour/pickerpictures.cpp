/*
 * Keeps one cached field and bar picture per picker mode and renders again only what a change of
 * colour or of the web-safe flag has made stale. The public Update picks the mode's method, which
 * passes update() the tests and renderers for that mode. After that call the method stores the new
 * colour as the key for the next comparison. CurrentField and CurrentBar then refer to the
 * pictures to show.
 */
#include "colour/pickerpictures.h"

#include "colour/colorfields.h"

using namespace ColorFields;

// The web-safe table is built once here and lent to the renderers by pointer; a null pointer means
// plain colours.
PickerPictures::PickerPictures()
    : m_webSafe(ColorModels::MakeWebSafeTable())
{
}

// The callables are run at once and only as needed, so the callers' lambdas may capture locals by
// reference. The key tests read the entry's old HSB or Color, so callers must store the new key
// after this call, not before.
template<typename FieldKeyDiffers, typename BarKeyDiffers, typename Plain, typename Gradient, typename BarRender>
void PickerPictures::update(PickerMode mode, bool webSafe, FieldKeyDiffers fieldKeyDiffers,
                            BarKeyDiffers barKeyDiffers, Plain plain, Gradient gradient, BarRender barRender)
{
    ModeCacheEntry &e = m_cache[size_t(mode)];
    const WebSafeLevels *web = webSafe ? &m_webSafe : nullptr;
    // Both checks compare with the flag the pictures were drawn with, so a
    // change of the flag renders both.
    const bool flagChanged = e.WebSafe != webSafe;
    if (flagChanged || !PictureFits(e.Field.get(), FieldWidth, FieldHeight) || fieldKeyDiffers(e)) {
        // The gradient renderer takes no web-safe table, so web-safe fields go the plain way even
        // when Accelerated is set. Accelerated is not part of the cache key: switching it leaves a
        // field that still matches as it is.
        if (!webSafe && Accelerated) {
            e.Field = std::make_shared<const StdPicture>(GradientPicture(gradient(), FieldWidth, FieldHeight));
            ++renders.gradientFields;
        } else {
            e.Field = std::make_shared<const StdPicture>(BufferPicture(plain(web), FieldWidth, FieldHeight));
            ++renders.plainFields;
        }
    }
    if (flagChanged || !PictureFits(e.Bar.get(), BarWidth, BarHeight) || barKeyDiffers(e)) {
        e.Bar = std::make_shared<const StdPicture>(BufferPicture(barRender(web), BarWidth, BarHeight));
        ++renders.bars;
    }
    e.WebSafe = webSafe;
    // Stale pictures are replaced, not altered, so anyone still holding an earlier pointer keeps
    // an intact picture.
    CurrentField = e.Field;
    CurrentBar = e.Bar;
}

void PickerPictures::UpdateHue(const Triple &hsb, bool webSafe)
{
    const int W = FieldWidth, H = FieldHeight, BH = BarHeight;
    update(
        PickerMode::Hue, webSafe, [&](const ModeCacheEntry &e) { return !ColorModels::SameTriple(e.HSB, hsb); },
        [](const ModeCacheEntry &) { return false; },
        [&](const WebSafeLevels *web) { return HueField(hsb, W, H, web); },
        [&] { return HueFieldGradient(hsb, W, H); }, [&](const WebSafeLevels *web) { return HueBar(BH, web); });
    m_cache[size_t(PickerMode::Hue)].HSB = hsb;
}

// The field depends on saturation alone and the bar on hue and brightness. Going from (200, 40,
// 80) to (200, 55, 80) renders only the field, going on to (210, 55, 80) only the bar.
void PickerPictures::UpdateSaturation(const Triple &hsb, bool webSafe)
{
    const int W = FieldWidth, H = FieldHeight, BH = BarHeight;
    update(
        PickerMode::Saturation, webSafe, [&](const ModeCacheEntry &e) { return e.HSB[1] != hsb[1]; },
        [&](const ModeCacheEntry &e) { return e.HSB[0] != hsb[0] || e.HSB[2] != hsb[2]; },
        [&](const WebSafeLevels *web) { return SaturationField(hsb[1], W, H, web); },
        [&] { return SaturationFieldGradient(hsb[1], W, H); },
        [&](const WebSafeLevels *web) { return SaturationBar(hsb[0], hsb[2], BH, web); });
    m_cache[size_t(PickerMode::Saturation)].HSB = hsb;
}

// Same split as for saturation, with brightness fixing the field and hue and saturation the bar.
void PickerPictures::UpdateBrightness(const Triple &hsb, bool webSafe)
{
    const int W = FieldWidth, H = FieldHeight, BH = BarHeight;
    update(
        PickerMode::Brightness, webSafe, [&](const ModeCacheEntry &e) { return e.HSB[2] != hsb[2]; },
        [&](const ModeCacheEntry &e) { return e.HSB[0] != hsb[0] || e.HSB[1] != hsb[1]; },
        [&](const WebSafeLevels *web) { return BrightnessField(hsb[2], W, H, web); },
        [&] { return BrightnessFieldGradient(hsb[2], W, H); },
        [&](const WebSafeLevels *web) { return BrightnessBar(hsb[0], hsb[1], BH, web); });
    m_cache[size_t(PickerMode::Brightness)].HSB = hsb;
}

namespace {
PickerMode rgbMode(int channel)
{
    return channel == 0 ? PickerMode::Red : channel == 1 ? PickerMode::Green : PickerMode::Blue;
}
} // namespace

// Only the mode's own channel counts for the field. In Red mode, a change of green from 0 to 102
// renders nothing and merely moves the marker.
void PickerPictures::updateRGB(int channel, qint32 color, bool webSafe)
{
    const int W = FieldWidth, H = FieldHeight, BH = BarHeight;
    const int value = ColorModels::ChannelByte(color, channel);
    update(
        rgbMode(channel), webSafe, [&](const ModeCacheEntry &e) { return ColorModels::ChannelByte(e.Color, channel) != value; },
        [](const ModeCacheEntry &) { return false; },
        [&](const WebSafeLevels *web) { return RGBField(value, channel, W, H, web); },
        [&] { return RGBFieldGradient(value, channel, W, H); },
        [&](const WebSafeLevels *web) { return RGBBar(channel, BH, web); });
    m_cache[size_t(rgbMode(channel))].Color = color;
}

void PickerPictures::UpdateRed(qint32 color, bool webSafe) { updateRGB(0, color, webSafe); }
void PickerPictures::UpdateGreen(qint32 color, bool webSafe) { updateRGB(1, color, webSafe); }
void PickerPictures::UpdateBlue(qint32 color, bool webSafe) { updateRGB(2, color, webSafe); }

void PickerPictures::Update(PickerMode mode, const Triple &hsb, qint32 color, bool webSafe)
{
    switch (mode) {
    // The hue field covers every saturation and brightness, so both are pinned to 100 here;
    // otherwise moving the marker within the field would render it again each time.
    case PickerMode::Hue: UpdateHue(ColorModels::MakeTriple(hsb[0], 100, 100), webSafe); break;
    case PickerMode::Saturation: UpdateSaturation(hsb, webSafe); break;
    case PickerMode::Brightness: UpdateBrightness(hsb, webSafe); break;
    case PickerMode::Red: UpdateRed(color, webSafe); break;
    case PickerMode::Green: UpdateGreen(color, webSafe); break;
    case PickerMode::Blue: UpdateBlue(color, webSafe); break;
    }
}

// Clears the cached fields of all modes but keeps the bars, which do not depend on Accelerated.
// CurrentField holds its own reference, so the picture on show lasts until the next update.
void PickerPictures::DropFields()
{
    for (ModeCacheEntry &e : m_cache)
        e.Field.reset();
}
