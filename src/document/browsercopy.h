// The copy of a page an outside browser is given: written only for "View page in browser", into the program's own temporary folder, with the page's folder as its base address.
#pragma once

#include <QString>

namespace BrowserCopy {

// html with a base address naming folder (a <base href> of its file:// address)
// put where a browser reads it: after the <head> tag, else after the <html>
// tag, else after a document type declaration, else first. A page that names
// its own base address is left as it is.
QString WithBase(const QString &html, const QString &folder);

// Where this run keeps the copy of a page named fileName for the document
// numbered serial (a folder of its own per document, so two pages of one
// name never meet). The run's folder is made and claimed on first use, and
// removed with its lock when the program ends (AtTheEnd).
// Empty when the program's temporary folder cannot be had.
QString PathFor(int serial, const QString &fileName);

// Removes the copies that runs no longer running left behind (a run that
// ended abnormally); a run still going keeps its own.
void RemoveLeftovers();

// The folder holding every run's copies.
QString Folder();

} // namespace BrowserCopy
