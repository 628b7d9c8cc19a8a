// The checking and clean-up tools: their windows by name, and what they wire into the main window.
#pragma once

class CommandRegistry;
class WindowRegistry;

void RegisterToolWindows(WindowRegistry &windows);
// The Error Checker layer, Tools > Tidy Tools' preset items and the
// built-in checkers the main window's members hand on to.
void RegisterToolCommands(CommandRegistry &commands);
