// What the main window's bars and View menu read and write of the active document.
#pragma once

#include <QColor>
#include <QString>

class frmMain;

// Each call acts on the main window's active document and does nothing (or
// answers empty / false) when no document is open.
namespace ChromeDocument {

// View mode ("HTML", "Design", "Preview", "Split"); writing it switches the view.
QString status(const frmMain *main);
void setStatus(frmMain *main, const QString &mode);
// Keeps the source caret for coming back from the design view.
void keepCaretForDesign(frmMain *main);
// Split orientation: 0 horizontal, 1 vertical.
void setSplit(frmMain *main, int orientation);

void insertAtCaret(const QString &text);
QString colorToHtml(const QColor &colour);
void designCommand(frmMain *main, int command);
bool showBorders(const frmMain *main);
void setShowBorders(frmMain *main, bool on);
bool showDetails(const frmMain *main);
void setShowDetails(frmMain *main, bool on);

// The preview: its address label, and navigating the browser online.
void setAddress(frmMain *main, const QString &address);
void navigate(frmMain *main, const QString &address);

// Writes the copy an outside browser is given, from what the active document
// shows, and gives its path. False when it could not be written (the person
// has been told).
bool writePreviewCopy(frmMain *main, QString &path);

// View > Refresh Browser: marks the preview copy changed and arms the
// document's reload.
void refreshBrowser(frmMain *main);

} // namespace ChromeDocument
