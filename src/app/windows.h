// The main window's own windows (About, tip of the day, system information), registered by name.
#pragma once

class WindowRegistry;

void RegisterAppWindows(WindowRegistry &windows);
