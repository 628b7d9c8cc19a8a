// The colour conversions and the surface's pixel-buffer upload on any bytes:
// no crash, channels and percentages stay in range, and HSB leads back to the colour.
#include "colour/cmemdc.h"
#include "colour/colormodels.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    if (size < 8)
        return 0;
    quint32 raw;
    std::memcpy(&raw, data, 4);
    const qint32 colour = qint32(raw);
    const qint32 plain = TranslateColor(colour);
    if (plain != NoColor) {
        const qint32 rgb = plain & 0xFFFFFF;
        const Triple hsb = ColorModels::ColorToHSB(rgb);
        FUZZ_CHECK(hsb[0] >= 0 && hsb[0] < 360 && hsb[1] >= 0 && hsb[1] <= 100 && hsb[2] >= 0 && hsb[2] <= 100);
        const qint32 back = ColorModels::HSBToColor(hsb);
        for (int shift : {0, 8, 16})
            FUZZ_CHECK(std::abs(((back >> shift) & 0xFF) - ((rgb >> shift) & 0xFF)) <= 1);
        const CMYKBytes k = ColorModels::ColorToCMYK(rgb);
        FUZZ_CHECK(k.c <= 100 && k.m <= 100 && k.y <= 100 && k.k <= 100);
        const Triple lab = ColorModels::XYZToLab(ColorModels::ColorToXYZ(rgb));
        FUZZ_CHECK(std::isfinite(lab[0]) && std::isfinite(lab[1]) && std::isfinite(lab[2]));
        FUZZ_CHECK(ColorModels::HexText(rgb).size() == 6);
    }
    // Bytes 4..7: a small picture size; the rest: its bottom-up rows, which may be short.
    const int width = data[4] % 40, height = data[5] % 40;
    const QByteArray bits(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    cMemDC dc;
    dc.Init(32, 32);
    dc.SetDIBits(data[6] % 48 - 8, data[7] % 48 - 8, width, height, bits);
    return 0;
}
