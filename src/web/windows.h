// Wizards, web access and conversion: their windows by name, and Tools > FTP.
#pragma once

class CommandRegistry;
class WindowRegistry;

void RegisterWebWindows(WindowRegistry &windows);
void RegisterWebCommands(CommandRegistry &commands);
