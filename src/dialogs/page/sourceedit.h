// One replacement in a document's source text, worked out by plain code and carried out on the editor.
#pragma once

#include <QList>
#include <QString>

class CodeHighlight;

// Replace length characters from start (CR LF positions) by text.
struct SourceEdit
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;

    bool operator==(const SourceEdit &) const = default;
};

// The text with the edits made in the order given. Each edit's position is
// taken in the text as the edits before it left it.
QString ApplySourceEdits(QString text, const QList<SourceEdit> &edits);

// Makes the edits on the editor, after one undo snapshot of the text as it was.
void ApplySourceEdits(CodeHighlight *editor, const QList<SourceEdit> &edits);
