/*
 * Builds a sound tag by appending attributes to one string in a fixed order. The background flag
 * picks the tag and the group of fields that is read; the other group is ignored, even when filled
 * in. Values pass through a shared helper that does the quoting.
 */
#include "dialogs/elements/soundmarkup.h"

#include "document/tagreader.h"

namespace {

QString attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + QuotedAttributeValue(value);
}

QString truth(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString BuildSoundTag(const SoundChoices &c)
{
    QString out;
    if (c.background) {
        out = QStringLiteral("<bgsound");
        if (!c.bgSource.isEmpty())
            out += attr("src", c.bgSource);
        if (!c.bgLoop.isEmpty())
            out += attr("loop", c.bgLoop);
        // Zero counts as unset here, so a balance or volume of 0 writes no attribute.
        if (c.balance != 0)
            out += attr("balance", QString::number(c.balance));
        if (c.volume != 0)
            out += attr("volume", QString::number(c.volume));
        if (!c.delay.isEmpty())
            out += attr("delay", c.delay);
    } else {
        out = QStringLiteral("<embed");
        if (!c.embedSource.isEmpty())
            out += attr("src", c.embedSource);
        // The three switches are written even when off, so default choices with background false
        // still give loop, autostart and hidden, each as False.
        out += attr("loop", truth(c.loop));
        out += attr("autostart", truth(c.autoplay));
        out += attr("hidden", truth(c.hidden));
        if (!c.hidden && !c.width.isEmpty())
            out += attr("width", c.width);
        if (!c.hidden && !c.height.isEmpty())
            out += attr("height", c.height);
    }
    out += QLatin1Char('>');
    return out;
}
