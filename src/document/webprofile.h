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
