// A macro's text read into steps: never more than it holds, commands only where brackets stood, and text without brackets kept whole.
#include "fuzzsupport.h"
#include "commands/macroscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const std::optional<QString> macro = MacroScript::macroText(text);
    FUZZ_CHECK(macro.has_value() == !text.isEmpty());
    if (!macro)
        return 0;
    FUZZ_CHECK(macro->size() >= text.size() - 2);

    const MacroScriptRead read = MacroScript::read(*macro);
    const qsizetype commands = macro->count(QLatin1Char('['));
    // Text can stand before, between and after the commands, so n opening brackets allow n
    // commands and n + 1 texts: "a[b]c" has one bracket and at most three steps.
    FUZZ_CHECK(read.steps.size() <= 2 * commands + 1);
    QString texts;
    for (const MacroStep &step : read.steps) {
        if (step.kind == MacroStep::Kind::Text) {
            FUZZ_CHECK(!step.text.isEmpty());
            texts += step.text;
        } else {
            FUZZ_CHECK(commands > 0);
        }
        if (step.kind == MacroStep::Kind::Wait)
            FUZZ_CHECK(step.number >= 0 && step.number <= MacroScript::kLongestWait);
        if (step.kind == MacroStep::Kind::SelectionLength)
            FUZZ_CHECK(step.number >= 0);
        if (step.kind == MacroStep::Kind::Run)
            FUZZ_CHECK(!step.text.isEmpty());
        // Holds for every kind of step, so one that carries no keys passes with an empty list.
        FUZZ_CHECK(step.keys.size() <= KeyNotation::kMaxStrokes);
    }
    if (commands == 0) {
        FUZZ_CHECK(!read.fault);
        // The text steps joined in order must give the macro back exactly, so nothing may be
        // dropped or altered when no bracket stands in it.
        FUZZ_CHECK(texts == *macro);
    }
    if (read.fault)
        FUZZ_CHECK(read.fault->number > 0 && !read.fault->description.isEmpty());

    // The same bytes as one command, and as a number.
    std::optional<MacroFault> fault;
    const MacroStep step = MacroScript::command(text, &fault);
    // A command that comes back as text without a fault is lowercased and gets its brackets again:
    // "Foo" gives "[foo]".
    if (!fault && step.kind == MacroStep::Kind::Text)
        FUZZ_CHECK(step.text == QLatin1Char('[') + text.toLower() + QLatin1Char(']'));
    // The range is symmetric, so -2147483648 must not come back, though 32 bits could hold it.
    if (const std::optional<qint64> n = MacroScript::wholeNumber(text))
        FUZZ_CHECK(*n >= -2147483647LL && *n <= 2147483647LL);
    return 0;
}
