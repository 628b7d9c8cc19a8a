// A large page made up for the tests: a reference of functions as a generated manual has it (headings, lists, paragraphs of code and links, highlighted examples, tables), megabytes of it, which the web engine takes seconds to read and lay out.
#pragma once

#include <QByteArray>
#include <QList>

namespace LargePage {

// What a test puts into the page beside the reference.
struct Extra
{
    QByteArray head;   // at the end of the head
    QByteArray middle; // between two sections halfway through
    QByteArray end;    // after the last paragraph, before the end of the body
};

// At least bytes of the reference; its last paragraph is <p id="t">start</p>.
inline QByteArray reference(qsizetype bytes, const Extra &extra = {})
{
    static const QList<QByteArray> words = {"stream",  "buffer",   "event", "emitter", "callback", "promise",
                                            "module",  "process",  "worker", "socket", "server",   "request",
                                            "response", "handler", "option", "value"};
    QByteArray page = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Reference</title>"
                      "<style>body { font-family: sans-serif; margin: 0 2em; } pre { background: #eee; padding: 1em; }"
                      " td, th { border: 1px solid #ccc; padding: 2px 6px; } table { border-collapse: collapse; }</style>"
                      + extra.head + "</head>\n<body><div id=\"content\">\n";
    page.reserve(bytes + 4096 + extra.middle.size() + extra.end.size());
    bool middleIn = extra.middle.isEmpty();
    for (int i = 0; page.size() < bytes; ++i) {
        auto w = [i](int k) { return words.at((i * 7 + k) % words.size()); };
        const QByteArray n = QByteArray::number(i);
        if (!middleIn && page.size() >= bytes / 2) {
            page += extra.middle;
            middleIn = true;
        }
        page += "<section><h3 id=\"s" + n + "\"><span class=\"sig\">" + w(0) + "." + w(1) + "(<code>" + w(2)
            + "</code>)</span> <a href=\"#s" + n + "\">#</a></h3>\n<ul>";
        for (int k = 0; k < 4; ++k)
            page += "<li><code>" + w(k) + "</code> <a href=\"#s" + QByteArray::number((i + k) % 97) + "\">&lt;" + w(k + 1)
                + "&gt;</a> The <span>" + w(k + 2) + "</span> to use.</li>";
        page += "</ul>\n<p>";
        for (int k = 0; k < 6; ++k)
            page += "The <code>" + w(k) + "</code> <a href=\"#s" + QByteArray::number(k) + "\">" + w(k + 3)
                + "</a> is <strong>" + w(k + 5) + "</strong> when the <em>" + w(k + 1) + "</em> ends. ";
        page += "</p>\n<pre><code>";
        for (int k = 0; k < 5; ++k)
            page += "<span class=\"k\">const</span> " + w(k) + " = <span class=\"f\">require</span>(<span class=\"s\">'"
                + w(k + 1) + "'</span>);\n";
        page += "</code></pre>\n<table><tr><th>Name</th><th>Type</th><th>Default</th></tr>";
        for (int k = 0; k < 3; ++k)
            page += "<tr><td><code>" + w(k) + "</code></td><td>" + w(k + 1) + "</td><td><code>" + QByteArray::number(k)
                + "</code></td></tr>";
        page += "</table></section>\n";
    }
    page += "<p id=\"t\">start</p>\n</div>" + extra.end + "</body></html>\n";
    return page;
}

} // namespace LargePage
