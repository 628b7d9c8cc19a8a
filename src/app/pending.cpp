// Operations of the main window whose parts of the program are not built yet.
// Each does nothing until its part replaces it here.
#include "app/frmmain.h"

frmDocument *frmMain::ActiveForm() const { return nullptr; }
QList<frmDocument *> frmMain::documents() const { return {}; }
void frmMain::LoadNewDoc() {}
void frmMain::OpenDoc() {}
void frmMain::AddRecentFile(const QString &) {}
void frmMain::RefreshOpenList() {}
void frmMain::HTMLdoc() {}
void frmMain::sHTMLdoc() {}
void frmMain::ActiveLoadFile(const QString &) {}
void frmMain::ActiveSetCaption(const QString &) {}
void frmMain::ActiveSetCaretAndUndo(int) {}
void frmMain::InsertTag(QString &) {}
void frmMain::mnuList_Click() {}
void frmMain::mnuSearchNext_Click() {}
void frmMain::mnuSelectAll_Click() {}
void frmMain::mnuSelectTag_Click() {}
void frmMain::mnuEditPaste_Click() {}
void frmMain::Toolbar2_ButtonClick(int) {}
void frmMain::mnuTable_Click() {}
void frmMain::mnuViewRefresh_Click() {}
void frmMain::mnuFileNew_Click() {}
void frmMain::LoadLanguageFile() {}
void frmMain::BuildSkinToolbar() {}
void frmMain::FillFontList() {}
void frmMain::LoadColorPicker() {}
void frmMain::ShowTipAtStart() {}
void frmMain::wireDocumentCommands() {}
void frmMain::wireHelpCommands() {}
void frmMain::wireChromeCommands() {}
