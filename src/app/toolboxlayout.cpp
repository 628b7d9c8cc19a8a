/*
 * Keeps the toolbox's rectangles in twips by control name and recalculates them when the panel
 * changes size. The constructor enters the designed positions, and resize then applies a fixed
 * sequence of rules to them, many of which read a rectangle that an earlier rule has just set.
 * gripDrag changes only the width, so a resize must follow before the rectangles show it. Moving a
 * rule in resize can therefore change the result even if its formula stays the same.
 */
#include "app/toolboxlayout.h"

QStringList ToolboxLayout::layerNames()
{
    return {"NewDocument", "Project", "Taglist", "Board", "Chars",
            "ErrorChecker", "Search", "Objects", "ADocuments"};
}

// Names are shared by the whole panel, not kept per container: adding a name twice replaces the
// first rectangle and parent.
void ToolboxLayout::add(const QString &parent, const QString &name, const QRectF &r)
{
    m_rects.insert(name, r);
    m_parent.insert(name, parent);
}

ToolboxLayout::ToolboxLayout()
{
    // Header and grip.
    add("Toolbox", "Image3", {0, 0, 105, 7575});
    add("Toolbox", "Shape1", {0, 0, 2430, 300});
    add("Toolbox", "Label1", {120, 60, 2040, 195});
    add("Toolbox", "Image1", {1680, 120, 135, 135});
    add("Toolbox", "Image2", {1920, 120, 135, 135});

    // The layers lie on top of each other at the same place; only Search is designed less tall.
    for (const QString &layer : layerNames())
        add("Toolbox", layer, {120, 360, 1935, layer == "Search" ? 6975.0 : 7215.0});

    add("NewDocument", "List1", {0, 360, 1815, 1590});
    add("NewDocument", "List2", {0, 2400, 1815, 1395});
    add("NewDocument", "List3", {0, 4320, 1815, 2565});
    add("Project", "listView1", {0, 360, 1455, 4125});
    add("Taglist", "Filter", {0, 360, 1815, 330});
    add("Taglist", "List4", {0, 720, 1815, 6465});
    add("Board", "List8", {0, 360, 1815, 5175});
    add("Board", "Cont", {0, 5520, 1815, 1575});
    // Top to bottom the array indexes run 0, 1, 3, 2, so the index does not give the position.
    add("Cont", "Button1(0)", {0, 120, 1815, 255});
    add("Cont", "Button1(1)", {0, 480, 1815, 255});
    add("Cont", "Button1(3)", {0, 840, 1815, 255});
    add("Cont", "Button1(2)", {0, 1200, 1815, 255});
    add("Chars", "List7", {0, 360, 1815, 1980});
    add("Chars", "Button1(4)", {0, 2400, 1935, 255});
    add("ErrorChecker", "List5", {0, 360, 1815, 4905});
    add("ErrorChecker", "Command3", {0, 5400, 1095, 375});
    add("ErrorChecker", "cmdStopCheck", {1200, 5400, 615, 375});
    add("Search", "Label6", {0, 0, 1935, 255});
    add("Search", "Label7", {0, 360, 1815, 255});
    add("Search", "Text1", {0, 600, 1935, 285});
    add("Search", "Command1", {0, 960, 1095, 375});
    add("Search", "Command4", {1680, 960, 255, 375});
    add("Search", "Label9", {0, 1560, 1935, 255});
    add("Search", "Label8", {0, 1920, 1815, 255});
    add("Search", "Text2", {0, 2160, 1935, 285});
    add("Search", "Command2", {0, 2520, 1095, 375});
    add("Search", "Label10", {0, 3120, 1935, 255});
    // The option boxes take the layer's width: their captions are wider here than designed.
    add("Search", "Check1", {0, 3480, 1935, 255});
    add("Search", "Check2", {0, 3840, 1935, 255});
    add("Search", "Check3", {0, 4200, 1935, 255});
    // Below the layer's title, as the lists of the other layers are.
    add("Objects", "Objects1", {0, 360, 1000, 1000});
    add("ADocuments", "List9", {0, 360, 1815, 4755});

    // One divider under each layer's title, two more between the sections
    // of the New Document and Search layers.
    for (const QString &layer : layerNames())
        m_lines.append({layer, 0, 240, 1680});
    m_lines.append({"NewDocument", 0, 2280, 1680});
    m_lines.append({"NewDocument", 0, 4200, 1680});
    m_lines.append({"Search", 0, 1800, 1680});
    m_lines.append({"Search", 0, 3360, 1680});
}

namespace {
void setWidth(QRectF &r, double w) { r.setWidth(w); }
void setHeight(QRectF &r, double h) { r.setHeight(h); }
// moveLeft and moveTop shift the whole rectangle. QRectF's setLeft and setTop would move one edge
// and change the size.
void setLeft(QRectF &r, double x) { r.moveLeft(x); }
void setTop(QRectF &r, double y) { r.moveTop(y); }
} // namespace

bool ToolboxLayout::resize(double mainWidth, bool minimized)
{
    if (minimized)
        return false;
    if (width < minimumWidth)
        width = minimumWidth;
    // Indexing a QHash with an unknown name creates an empty rectangle, so a misspelt name below
    // would go unnoticed and add a control to names().
    auto &g = m_rects;
    // A size below zero is one the platform would refuse: that control keeps
    // what it had and the layout goes on.
    auto w = [&](const QString &n, double v) { if (v >= 0) setWidth(g[n], v); };
    auto h = [&](const QString &n, double v) { if (v >= 0) setHeight(g[n], v); };
    // W is taken after the width has been raised to the minimum. The limits at the end change only
    // the member, not the rectangles laid out from W.
    const double W = width;
    const double H = height;

    setLeft(g["Shape1"], 20);
    w("Shape1", W - 40);
    h("Shape1", H);

    h("listView1", H - 940);
    h("List9", H - 940);
    // Taking off the list's own top puts its bottom edge at H - 940: with H 7575 it is 5915 high
    // and runs from 720 to 6635.
    h("List4", H - 940 - g["List4"].top());

    w("Text1", g["Shape1"].width() - 300);
    // Lines up the right edges of the button and the text box. With W 2430 the box is 2090 wide,
    // so the button starts at 1835.
    setLeft(g["Command4"], g["Text1"].left() + g["Text1"].width() - g["Command4"].width());
    w("Text2", g["Shape1"].width() - 300);

    w("Objects1", g["Shape1"].width() - 300);
    h("Objects1", g["Taglist"].height() - g["List4"].top() - 10);
    h("Board", g["Taglist"].height() - g["List4"].top() - 10);
    setLeft(g["Objects1"], g["Objects"].width() / 2 - g["Objects1"].width() / 2);

    h("Image3", H);
    setLeft(g["Image3"], 0);

    // Leaves 120 twips below the layer: with H 7575 and top 360 the height is 7095. The next two
    // layers can use this top because all layers share it.
    h("NewDocument", H - g["NewDocument"].top() - 120);
    h("Project", H - g["NewDocument"].top() - 120);
    h("ADocuments", H - g["NewDocument"].top() - 120);
    h("ErrorChecker", H - g["ErrorChecker"].top() - 120);

    w("NewDocument", W - 200);
    w("ADocuments", W - 200);
    w("ErrorChecker", W - 200);

    h("Taglist", H - g["Taglist"].top() - 120);
    w("Taglist", W - 300);
    h("Objects", H - g["Taglist"].top() - 120);
    w("Objects", W - 300);

    // List8 gets what the Board has left above Cont, which is then set directly under it. Both
    // lines need the Board height assigned earlier in this pass.
    h("List8", g["Board"].height() - g["Cont"].height() - g["List8"].top());
    setTop(g["Cont"], g["List8"].top() + g["List8"].height());

    w("List4", W - 300);
    w("Filter", W - 300);

    h("Chars", H - g["Taglist"].top() - 120);
    w("Chars", W - 300);
    w("List7", W - 300);
    // The 200 taken off covers the gap of 100 above the button and leaves room below. For a Chars
    // height of 7095 the list is 6060 high and the button's top is 6520.
    h("List7", g["Chars"].height() - 580 - g["Button1(4)"].height() - 200);
    setTop(g["Button1(4)"], g["List7"].top() + g["List7"].height() + 100);

    tabStripHeight = tabBarHeight;

    w("Project", W - 300);
    w("Board", W - 200);
    h("Search", H - g["Search"].top() - 120);
    w("Search", W - 200);
    w("List8", W - 300);
    w("List1", W - 300);

    // A control whose caption needs more room than designed grows to it.
    for (auto it = m_minimumWidths.cbegin(); it != m_minimumWidths.cend(); ++it)
        if (g.contains(it.key()) && g[it.key()].width() < it.value())
            setWidth(g[it.key()], it.value());
    // Centred only now, since the Board's width and any growth to a minimum width must be settled
    // first. With W 2430 and the designed button, left is 1115 - 967.5 = 147.5.
    setLeft(g["Button1(4)"], g["Board"].width() / 2 - g["Button1(4)"].width() / 2);
    setLeft(g["Cont"], g["Board"].width() / 2 - g["Cont"].width() / 2);

    for (const char *n : {"listView1", "List2", "List3", "List5", "List9"})
        w(n, W - 300);

    setLeft(g["Image2"], W - 150);
    setLeft(g["Image1"], W - 350);
    w("Label1", W - 380);

    // Replaces the height used above to place List8 and Cont, which stay where they were put.
    h("Board", H - 380);
    h("List5", H - 1580);
    setTop(g["Command3"], g["List5"].top() + g["List5"].height() + 100);
    setTop(g["cmdStopCheck"], g["Command3"].top());
    // Dividers in every layer take their length from New Document's width, so they all end at the
    // same x, 2030 for W 2430.
    for (Line &l : m_lines)
        l.x2 = g["NewDocument"].width() - 200;

    if (width < 380)
        width = 380;
    // Comes last, so half the main window wins over both lower limits: a main width of 700 gives
    // 350, not 380.
    if (mainWidth / 2 < width)
        width = mainWidth / 2;
    return true;
}

bool ToolboxLayout::gripDrag(double x, double mainWidth)
{
    // A positive x makes the toolbox narrower: 2430 dragged by 100 becomes 2330.
    const double w = width - x;
    const double narrowest = qMax(1680.0, minimumWidth);
    // The lower limit is tested first and wins here over half the main window. With a main width
    // of 3000, a drag to 1600 gives at least 1680, though half is 1500.
    if (w < narrowest)
        width = narrowest;
    else if (mainWidth / 2 < w)
        width = mainWidth / 2;
    else
        width = w;
    return true;
}
