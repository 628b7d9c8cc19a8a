/*
 * Sorts a colour value into none, invalid, system or plain, testing -1 first because its top bit
 * is set too.
 */
#include "colour/olecolor.h"

#include "platform/units.h"

qint32 TranslateColor(qint32 clrColor)
{
    if (clrColor == NoColor)
        return NoColor;
    const quint32 value = quint32(clrColor);
    if (!Units::isColorValue(value))
        return 0;
    if (value & 0x80000000u)
        return qint32(Units::valueFromColor(Units::colorFromValue(value)));
    return clrColor;
}
