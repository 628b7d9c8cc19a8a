// The Tools menu's FTP command: starts the FTP program named in the settings.
#pragma once

// Starts `Settings`/`FTP` as a program and its arguments (quotes keep an
// argument with blanks together), detached and never through a shell. An
// empty setting or a program that does not start is told in a message box and
// starts nothing. Returns whether a program was started.
bool RunFtpCommand();
