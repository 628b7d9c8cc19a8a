// The windows of the other parts of the program that the main window can show,
// by the names its menus use.
#include "app/frmmain.h"

void RegisterWindows()
{
}
