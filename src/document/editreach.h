// What an event reaching the source editor's text edit may do to its text.
#pragma once

class QEvent;
class QPlainTextEdit;

// The editor makes its own copy of a page's text only once the text first
// changes; until then, what a change takes out has to be read just before it
// (see CodeHighlight::noteBefore). Each event that reaches the edit is sorted
// here by how far its handling can change the text.
enum class EditReach {
    None,       // reads the text at most: paints, moves the caret or the view
    Selection,  // changes the text at the selection or the caret alone
    Anywhere,   // may change any of it, or is of a kind not known to leave it be
};

// edit: the edit the event goes to (its viewport's events count as its own).
EditReach ReachOfEvent(const QEvent *event, const QPlainTextEdit *edit);
