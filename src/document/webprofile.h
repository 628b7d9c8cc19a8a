// The one web profile of the design and preview views (off the record, nothing kept on disk), and what a window that will hold web views needs from the start.
#pragma once

class QWebEngineProfile;
class QWidget;

QWebEngineProfile *TarnelWebProfile();

// Makes a top-level window ready for web views before it is first shown. A
// web view draws through the graphics card's surface; a window made without
// one is destroyed and made again when the first web view joins it, and
// vanishes from the screen meanwhile. Call before the window is shown.
void PrepareForWebViews(QWidget *window);

// The program is ending and nothing more is asked of any page: the renderer
// of every page on screen or off ends at once, and the pages report nothing
// more. What ends with the renderers is only what a page holds in memory.
// The web engine's other helpers are found meanwhile, each held by a
// descriptor of its own (see EndWebEngineProcesses).
void EndPageRenderers();

// Ends at once every process the web engine started under this program (its
// helpers, renderers and what started them), as the program itself ends:
// left alone they would end only once they noticed the program gone, after
// the system has taken all of its memory down. Those found since
// EndPageRenderers are ended without another search.
void EndWebEngineProcesses();
