// Attaches code completion to a document window and ties it to that window and to the main window.
#pragma once

class CompletionController;
class frmDocument;

// Creates the completion controller over doc->rtfText and wires it:
//   - the window's keyDownHook, removeListsHook and raiseListsHook run the
//     controller (the window's RemoveLists, its view switch and its activation
//     reach the popups through them; the controller listens to the editor's
//     own key, typing, selection and mouse events itself);
//   - the macro list (MacroList) plays from List4, and its keys (Ctrl+W,
//     Ctrl+Shift+A to Z, Shift+Tab) join the window's key handling;
//   - every edit of the handlers sets the window's KeyDone and Modyfied "1";
//   - texts go in through the shared InsertSourceText on this editor;
//   - relative file paths and previewed pictures start from the document's folder;
//   - Ctrl+V runs the main window's Edit > Paste, looked up at each use.
// What the controller shows on the main window's bars and menus is tied by
// the main window itself (ConnectCompletionToMainWindow).
CompletionController *AttachCompletion(frmDocument *doc);
