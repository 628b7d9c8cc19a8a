// The colour dialog's picture cache: one field and one bar picture per mode,
// rendered again only when a value they show, the web-colour flag or their
// size has changed.
#pragma once

#include "colour/colormodels.h"
#include "colour/stdobjects.h"

#include <array>
#include <memory>

// The channel the bar shows, in the order of the dialog's option buttons.
enum class PickerMode { Hue, Saturation, Brightness, Red, Green, Blue };

using PicturePtr = std::shared_ptr<const StdPicture>;

struct ModeCacheEntry
{
    PicturePtr Field;
    PicturePtr Bar;
    bool WebSafe = false;
    qint32 Color = 0;
    Triple HSB {};
};

class PickerPictures
{
public:
    PickerPictures();

    int FieldWidth = 258;
    int FieldHeight = 258;
    int BarHeight = 258;
    // Fields may be drawn as gradient strips (never while web colours are on).
    bool Accelerated = false;

    // Each takes the dialog's web-colour flag; the HSB modes a triple, the RGB
    // modes a colour value.
    void UpdateHue(const Triple &hsb, bool webSafe);
    void UpdateSaturation(const Triple &hsb, bool webSafe);
    void UpdateBrightness(const Triple &hsb, bool webSafe);
    void UpdateRed(qint32 color, bool webSafe);
    void UpdateGreen(qint32 color, bool webSafe);
    void UpdateBlue(qint32 color, bool webSafe);

    // The update of mode for the dialog's colour and triple: the hue mode at
    // the triple's hue with full saturation and brightness, the RGB modes
    // with the colour, the others with the triple.
    void Update(PickerMode mode, const Triple &hsb, qint32 color, bool webSafe);

    // Forgets every mode's field (the bars stay), so each is drawn again in
    // the way Accelerated now chooses.
    void DropFields();

    const ModeCacheEntry &entry(PickerMode mode) const { return m_cache[size_t(mode)]; }

    // The pictures of the mode updated last; they stay valid while referred to.
    PicturePtr CurrentField;
    PicturePtr CurrentBar;

    // How many pictures were rendered, and how.
    struct Renders
    {
        int plainFields = 0;
        int gradientFields = 0;
        int bars = 0;
    };
    Renders renders;

private:
    template<typename FieldKeyDiffers, typename BarKeyDiffers, typename Plain, typename Gradient, typename BarRender>
    void update(PickerMode mode, bool webSafe, FieldKeyDiffers fieldKeyDiffers, BarKeyDiffers barKeyDiffers,
                Plain plain, Gradient gradient, BarRender barRender);
    void updateRGB(int channel, qint32 color, bool webSafe);

    std::array<ModeCacheEntry, 6> m_cache;
    WebSafeLevels m_webSafe;
};
