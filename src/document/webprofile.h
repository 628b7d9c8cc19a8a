// The one web profile of the design and preview views (off the record, nothing kept on disk), and what a window that will hold web views needs from the start.
#pragma once

#include <QString>

class QByteArray;
class QWebEngineProfile;
class QWidget;

QWebEngineProfile *TarnelWebProfile();

// Chooses once, before the first web view is made, how web views are drawn:
// where OpenGL itself draws in software (no graphics card the system can
// use, as on a virtual X server) or there is no OpenGL to draw with, by Qt
// Quick's own software renderer;
// elsewhere through OpenGL, as the engine prefers. A window holding a web
// view drawn through OpenGL, or made ready for one (PrepareForWebViews), is
// composed whole on every change of it, a key typed into the source or the
// caret's blink: in software that is tens of milliseconds of processor time
// each. Drawn in software, only what changed is drawn again, as in a window
// without a web view (the engine then draws its pages without OpenGL too).
// A person's own choice of renderer (QT_QUICK_BACKEND) stands. Making a web
// view's profile or readying a window chooses first; a program that makes
// web views of its own calls it before.
void ChooseWebViewDrawing();
// Chooses, before the application is made, whether the program loads
// OpenGL at all. Where the system has no graphics device (nothing under
// devices' dri, no NVIDIA control device: a virtual machine or X server,
// a container), OpenGL could only draw in software, and the program draws
// every view in software already: on X it then goes without OpenGL, which
// would otherwise bring its software renderer (tens of megabytes and a
// thread per processor) into the program only to be asked its name. A
// person's own choice of X's OpenGL (QT_XCB_GL_INTEGRATION) stands.
// OpenGlChosen, once the application is made, takes the choice back out of
// the environment the programs it starts inherit.
void ChooseOpenGlBeforeTheApplication(const QString &devices = QStringLiteral("/dev"));
void OpenGlChosen();
// Whether devices holds a graphics device OpenGL could draw through.
bool HasGraphicsDevice(const QString &devices);
// The name of the renderer OpenGL draws with here (GL_RENDERER); empty
// where there is no OpenGL to ask.
QByteArray OpenGlRenderer();
// Whether an OpenGL renderer's name is one that draws in software.
bool IsSoftwareRenderer(const QByteArray &renderer);
// Whether web views draw in software here (ChooseWebViewDrawing): OpenGL
// draws in software, or there is no OpenGL to draw with.
bool WebViewsDrawInSoftware();

// Makes a top-level window ready for web views before it is first shown. A
// web view drawn through OpenGL draws through the graphics card's surface; a
// window made without one is destroyed and made again when the first web
// view joins it, and vanishes from the screen meanwhile. Call before the
// window is shown.
void PrepareForWebViews(QWidget *window);

// The program is ending and nothing more is asked of any page: the pages
// report nothing more, and every process the web engine started (the pages'
// renderers among them) is found on a thread of the program's own, each held
// by a descriptor of its own, to be ended with the program
// (EndWebEngineProcesses). They run until then: a renderer ended while the
// program still runs its loop (its closing window, the clipboard handed
// over) is taken note of by the engine on the window's thread, page by
// page, and holds the program's end up instead of speeding it.
void FindWebEngineProcesses();

// Ends at once every process the web engine started under this program (its
// helpers, renderers and what started them), as the program itself ends:
// left alone they would end only once they noticed the program gone, after
// the system has taken all of its memory down. Those found since
// FindWebEngineProcesses are ended without another search. Called once the
// program's loop will not run again.
void EndWebEngineProcesses();
