#pragma once

#include "shell/viewmode.h"

#include <QPoint>
#include <QString>

class frmDocument;

// What a document window needs of the window that holds it: where to show
// its state (status bars, tool buttons, menu items, the address box) and
// which document is active. The main window implements it; a document
// without a host (a test, a document being torn down) simply shows nothing.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    static DocumentHost *instance();
    static void setInstance(DocumentHost *host);

    virtual frmDocument *activeDocument() const = 0;

    // Status bars: a passing notice of the source editor, the design view's
    // page title, the preview's status text and the modified mark.
    virtual void showNotice(const QString &text) = 0;
    virtual void showDesignTitle(const QString &title) = 0;
    virtual void showPreviewStatus(const QString &text) = 0;
    virtual void showModified(bool modified) = 0;

    // The view mode of the active document: which menu items, toolbars and
    // status bars fit it.
    virtual void showMode(ViewMode mode) = 0;
    virtual void designFocused() = 0;
    virtual void showDesignToggles(bool borders, bool details) = 0;
    virtual void showDesignFormat(const QString &font, const QString &block, const QString &size) = 0;

    virtual void popupMenu(const QString &name, const QPoint &globalPos) = 0;

    // The address box of the preview bar.
    virtual QString addressText() const = 0;
    virtual void setAddressText(const QString &text) = 0;
    virtual void resetAddress(const QString &address) = 0;
    virtual bool previewFromLocalFile() const = 0;

    // The project list follows the active document's folder.
    virtual void setProjectFolder(const QString &folder) = 0;
    virtual void refreshProjectList() = 0;

    // A document was saved under a new name (the recent files follow).
    virtual void documentSavedAs(const QString &fileName) = 0;
    virtual void documentClosed() = 0;
};
