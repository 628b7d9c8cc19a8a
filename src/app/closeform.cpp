/*
 * Shows all nested controls, closes the form and clears the caller's pointer.
 */
#include "app/closeform.h"

void CloseForm(QPointer<QWidget> &form)
{
    if (!form)
        return;
    for (QWidget *control : form->findChildren<QWidget *>())
        control->setVisible(true);
    form->close();
    form = nullptr;
}
