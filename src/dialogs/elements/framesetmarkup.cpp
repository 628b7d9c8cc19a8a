/*
 * Writes the markup of a two-frame split and works out the new sizes when the splitter between the
 * frames is dragged. BuildFrameset() puts two lines from frameLine() inside a frameset element, or
 * returns just those lines when framesOnly is set. DragSplitter() only calculates: it reports the
 * move in its result and leaves applying it to the caller.
 */
#include "dialogs/elements/framesetmarkup.h"

#include "document/tagreader.h"

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString quoted(const QString &value)
{
    return QuotedAttributeValue(value);
}

QString frameLine(const FrameChoices &f)
{
    QString line = QStringLiteral("    <frame name=") + quoted(f.name) + QStringLiteral(" src=") + quoted(f.src)
                   + QStringLiteral(" scrolling=") + quoted(f.scrolling);
    // An empty margin leaves its attribute out, so the browser's own default applies.
    if (!f.marginWidth.isEmpty())
        line += QStringLiteral(" marginwidth=") + f.marginWidth;
    if (!f.marginHeight.isEmpty())
        line += QStringLiteral(" marginheight=") + f.marginHeight;
    if (f.noResize)
        line += QStringLiteral(" noresize");
    return line + QLatin1Char('>') + kCrLf;
}

// Nearest integer, halves to the even one, as the size boxes show them.
int roundHalfEven(float value)
{
    // nearbyint() follows the current rounding mode, which is to even unless the program changes
    // it: 12.5 gives 12 and 13.5 gives 14.
    return int(std::nearbyint(value));
}

} // namespace

QString DefaultNoFramesText()
{
    return QStringLiteral("Your browser does not have support for frames. Please upgrade your browser. \r\n"
                          "<P>\r\n"
                          "<OL>\r\n"
                          "<LI><A href=\"www.netscape.com\">Netscape</A>\r\n"
                          "<LI><A href=\"www.opera.com\">Opera</A>\r\n"
                          "<LI><A href=\"www.microsoft.com\">Internet Explorer</A>\r\n"
                          "</OL>\r\n");
}

QString BuildFrameset(const FramesetChoices &c)
{
    QString text;
    if (!c.framesOnly) {
        const QString pair = c.size1 + QLatin1Char(',') + c.size2;
        // A vertical split puts the frames side by side, so the pair goes into cols. With "30%"
        // and "70%", a horizontal split gets cols "100%" and rows "30%,70%".
        const QString cols = c.vertical ? pair : QStringLiteral("100%");
        const QString rows = c.vertical ? QStringLiteral("0%") : pair;
        text += QStringLiteral("<frameset cols=") + quoted(cols) + QStringLiteral(" rows=") + quoted(rows)
                + QLatin1Char('>') + kCrLf;
    }
    text += frameLine(c.frame1) + frameLine(c.frame2);
    if (!c.framesOnly) {
        text += QStringLiteral("</frameset>") + kCrLf;
        // The noframes element belongs to the frameset, so it is left out along with it when only
        // the frames are wanted.
        if (!c.noFrames.isEmpty())
            text += QStringLiteral("<noframes>") + c.noFrames + QStringLiteral("</noframes>");
    }
    return text;
}

SplitterMove DragSplitter(bool vertical, int position, int delta, int extent, bool percent, int screenPixels)
{
    SplitterMove m;
    // Leaves before the divisions by the extent below.
    if (extent <= 0)
        return m;
    const float length = float(extent);
    const int target = position + delta;
    if (vertical) {
        // A move past either bound is refused as a whole, not cut back to it: in an extent of 200,
        // target 3 is 1.5 percent and changes nothing.
        const float p = float(target) / length * 100.0f;
        if (p < 2.0f || p > 98.0f)
            return m;
    }
    m.moved = true;
    m.position = target;
    // Target 50 in an extent of 200 is a share of 0.25: "25" and "75" in percent, or "200" and
    // "600" on 800 screen pixels.
    const float share = float(target) / length;
    int first;
    int whole;
    if (percent) {
        first = roundHalfEven(share * 100.0f);
        // Only the horizontal split can leave the preview; the vertical one is
        // held within its bounds above.
        first = qBound(0, first, 100);
        whole = 100;
    } else {
        first = roundHalfEven(share * float(screenPixels));
        whole = screenPixels;
    }
    m.size1 = QString::number(first);
    // The second size is the remainder, so the two add up to the whole: half of 801 pixels gives
    // 400 and 401, where rounding both would lose one.
    m.size2 = QString::number(whole - first);
    return m;
}
