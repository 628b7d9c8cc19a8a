// File > Save Copy As a RTF File: the active page's source written as an RTF document.
#pragma once

class HTMLTORTFOCX;
class frmDocument;

// Asks for a file and writes the document's HTML there as RTF. With no
// document, on Cancel or when the conversion fails nothing is written; a
// failed write is told and leaves the old file whole.
void SaveCopyAsRtf(HTMLTORTFOCX &h2Rtf, frmDocument *doc);
