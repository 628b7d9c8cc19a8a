// The toolbox's Tag List layer: the dialect filter fills the tag list, a double-click inserts the tag at the caret.
#pragma once

#include <QObject>

class QComboBox;
class QListWidget;
class frmMain;

// The handlers of the layer's controls, which the main window builds: the
// filter `Filter` and the list `List4`. The layer also puts the dialect
// pictures on the filter's entries as the main window adds them.
class TagListLayer : public QObject
{
    Q_OBJECT
public:
    explicit TagListLayer(frmMain *main);

    // A change of the filter's text or a pick of an entry: refills the list.
    void Filter_Click();
    // A double-click on an item: inserts the item at the caret of the active document.
    void List4_DblClick();

    // Empties the list and fills it with the items of the dialect whose entry
    // text equals text exactly; any other text leaves the list as it was.
    // Returns whether a dialect matched.
    static bool SelectDialect(QListWidget *list, const QString &text);

private:
    void showPicture(int row);
    void fitFilterList();

    frmMain *m;
};
