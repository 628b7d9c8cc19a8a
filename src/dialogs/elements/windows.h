// The element dialogs, registered by the names the menus use.
#pragma once

class WindowRegistry;

void RegisterElementWindows(WindowRegistry &windows);
