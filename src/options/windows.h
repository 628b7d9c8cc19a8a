// The Options dialog, registered by name.
#pragma once

class WindowRegistry;

void RegisterOptionWindows(WindowRegistry &windows);
