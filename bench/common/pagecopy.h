// A copy of a page for a bench to measure on, written as the program writes its files, and a fresh home to start a program in.
#pragma once

#include <QProcessEnvironment>

class QString;

bool CopyPage(const QString &page, const QString &copy);

// The system's environment with home, settings, data and cache in home, on X.
QProcessEnvironment FreshHomeEnvironment(const QString &home);
