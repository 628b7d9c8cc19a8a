// The colour pickers (palette popup and full colour dialog), registered by name.
#pragma once

class WindowRegistry;

void RegisterColourWindows(WindowRegistry &windows);
