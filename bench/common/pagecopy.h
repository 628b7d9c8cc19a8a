// A copy of a page for a bench to measure on, written as the program writes its files.
#pragma once

class QString;

bool CopyPage(const QString &page, const QString &copy);
