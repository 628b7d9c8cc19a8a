// Operations of the main window whose parts of the program are not built yet.
// Each does nothing until its part replaces it here.
#include "app/frmmain.h"
