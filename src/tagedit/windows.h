// The tag-editing windows (Edit Tag, its attribute list, the Tag Designer), registered by name.
#pragma once

class WindowRegistry;

void RegisterTagEditWindows(WindowRegistry &windows);
