// The editor's colours, bold and italic, read back character by character as runs.
#pragma once

#include <QString>

class CodeHighlight;

// "colour b i length" a run, one run a line; a line break counts as one
// character and takes the colour of nothing.
QString ColourRuns(CodeHighlight *ed);
