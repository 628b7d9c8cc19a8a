// The windows of the editing commands (Goto, global search, search results, macros, tag code), registered by name.
#pragma once

class WindowRegistry;

void RegisterCommandWindows(WindowRegistry &windows);
