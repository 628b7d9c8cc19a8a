// The page and object dialogs, registered by the names the menus use.
#pragma once

class WindowRegistry;

void RegisterPageWindows(WindowRegistry &windows);
