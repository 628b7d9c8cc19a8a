/*
 * Turns the text of a macro into a list of steps that the player carries out one after another.
 * The text is cut at square brackets: what stands outside them becomes text steps, and each
 * bracketed piece is matched against the known commands and its quoted arguments are taken out by
 * position. Reading stops at the first fault, which is handed back together with the steps read
 * before it, so the player can play those and then report it. A file's contents go through the
 * trimming of the final line break before they are read this way.
 */
#include "commands/macroscript.h"

#include <QProcess>
#include <QRegularExpression>

#include <cmath>

namespace {

using Kind = MacroStep::Kind;

struct WholeCommand
{
    // Has to be in lower case, because it is compared with the lowered command.
    const char *word;
    Kind kind;
};

// Commands without an argument match whole, in this order.
const WholeCommand kWholeCommands[] = {
    {"find next", Kind::FindNext},
    {"select all", Kind::SelectAll},
    {"select tag", Kind::SelectTag},
    {"show/hide toolbox", Kind::ShowHideToolbox},
    {"refresh browser", Kind::RefreshBrowser},
    {"beep", Kind::Beep},
    {"end", Kind::End},
    {"cut", Kind::Cut},
    {"copy", Kind::Copy},
    {"paste", Kind::Paste},
    {"table wizard", Kind::TableWizard},
    {"new doc", Kind::NewDoc},
    {"new html", Kind::NewHtml},
};

MacroFault fault(int number, const QString &description)
{
    return MacroFault{number, description};
}

// The argument that starts at start and runs up to the next single quote;
// *quote receives the quote's position.
std::optional<QString> argumentAt(QStringView command, qsizetype start, const QString &name,
                                  std::optional<MacroFault> *failure, qsizetype *quote = nullptr)
{
    // A start past the end counts as a missing quote, which covers commands cut short: "[run]" is
    // 3 characters long but its argument would start at 5. An argument can't hold a single quote
    // itself, since the first one found ends it.
    const qsizetype end = start <= command.size() ? command.indexOf(u'\'', start) : -1;
    if (end < 0) {
        *failure = fault(MacroFault::BadArgument,
                         QStringLiteral("The argument of [%1] has no closing quote").arg(name));
        return std::nullopt;
    }
    if (quote)
        *quote = end;
    return command.mid(start, end - start).toString();
}

// Only turns the argument into a number; limits such as no negative length are left to the caller.
// On nullopt the failure is always set, so it must not be null.
std::optional<qint64> numberArgument(QStringView command, qsizetype start, const QString &name,
                                     std::optional<MacroFault> *failure)
{
    const std::optional<QString> arg = argumentAt(command, start, name, failure);
    if (!arg)
        return std::nullopt;
    MacroFault f;
    const std::optional<qint64> n = MacroScript::wholeNumber(*arg, &f);
    if (!n)
        *failure = f;
    return n;
}

} // namespace

std::optional<QString> MacroScript::macroText(const QString &fileText, MacroFault *failure)
{
    if (fileText.isEmpty()) {
        if (failure)
            *failure = fault(MacroFault::EmptyFile, QStringLiteral("The macro file is empty"));
        return std::nullopt;
    }
    QString text = fileText;
    // The pair is tested first; otherwise only its "\n" would go and a stray "\r" would be played.
    // Just one break is taken, so "a\r\n\r\n" keeps "a\r\n", and a file holding a single break
    // gives an empty text without a fault.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

std::optional<qint64> MacroScript::wholeNumber(QStringView text, MacroFault *failure)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text.toString()).hasMatch()) {
        if (failure)
            *failure = fault(MacroFault::NotANumber, QStringLiteral("\"%1\" is not a number").arg(text));
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Rounded as the current rounding mode does, which is to the nearest,
    // halves to the even neighbour.
    const double whole = std::nearbyint(value);
    // Tested after rounding: 2147483647.4 still passes, 2147483647.5 does not. The limit is the
    // same for both signs, so the result fits an int, which the player relies on when it narrows a
    // wait.
    if (!ok || !std::isfinite(whole) || std::fabs(whole) > 2147483647.0) {
        if (failure)
            *failure = fault(MacroFault::Overflow, QStringLiteral("\"%1\" is too large a number").arg(text.trimmed()));
        return std::nullopt;
    }
    return qint64(whole);
}

// Takes the command without its brackets. A step comes back even when the command is faulty,
// possibly half filled, so the caller must look at failure before using it.
MacroStep MacroScript::command(QStringView written, std::optional<MacroFault> *failure)
{
    const QString lower = written.toString().toLower();
    MacroStep step;
    for (const WholeCommand &w : kWholeCommands) {
        if (lower == QLatin1String(w.word)) {
            step.kind = w.kind;
            return step;
        }
    }

    if (lower.startsWith(QLatin1String("move cursor='"))) {
        step.kind = Kind::MoveCursor;
        const std::optional<QString> arg = argumentAt(lower, 13, QStringLiteral("move cursor"), failure);
        if (!arg)
            return step;
        QStringView distance = *arg;
        // The sign is moved into the direction, which the player multiplies by the number: '-5'
        // becomes direction -1 and number 5, five characters back from the caret. An unsigned
        // number leaves the direction alone.
        if (distance.startsWith(u'+') || distance.startsWith(u'-')) {
            step.direction = distance.startsWith(u'+') ? 1 : -1;
            distance = distance.mid(1);
        }
        MacroFault f;
        if (const std::optional<qint64> n = wholeNumber(distance, &f))
            step.number = *n;
        else
            *failure = f;
        return step;
    }
    if (lower.startsWith(QLatin1String("search for '"))) {
        step.kind = Kind::SearchFor;
        step.text = argumentAt(lower, 12, QStringLiteral("search for"), failure).value_or(QString());
        return step;
    }
    if (lower.startsWith(QLatin1String("selection length='"))) {
        step.kind = Kind::SelectionLength;
        const std::optional<qint64> n = numberArgument(lower, 18, QStringLiteral("selection length"), failure);
        if (n && *n < 0)
            *failure = fault(MacroFault::BadValue, QStringLiteral("A selection cannot be %1 characters long").arg(*n));
        step.number = n.value_or(0);
        return step;
    }
    if (lower.startsWith(QLatin1String("send key='"))) {
        step.kind = Kind::SendKey;
        const std::optional<QString> arg = argumentAt(lower, 10, QStringLiteral("send key"), failure);
        if (!arg)
            return step;
        QString why;
        if (const std::optional<QList<KeyStroke>> keys = KeyNotation::parse(*arg, &why))
            step.keys = *keys;
        else
            *failure = fault(MacroFault::BadArgument, why);
        return step;
    }
    if (lower.startsWith(QLatin1String("insert tag='"))) {
        step.kind = Kind::InsertTag;
        step.text = argumentAt(lower, 12, QStringLiteral("insert tag"), failure).value_or(QString());
        return step;
    }
    if (lower.startsWith(QLatin1String("replace all '"))) {
        step.kind = Kind::ReplaceAll;
        qsizetype quote = -1;
        const std::optional<QString> find = argumentAt(lower, 13, QStringLiteral("replace all"), failure, &quote);
        if (!find)
            return step;
        // The replacement follows the seven characters " with '".
        const std::optional<QString> with = argumentAt(lower, quote + 8, QStringLiteral("replace all"), failure);
        if (!with)
            return step;
        step.text = *find;
        step.with = *with;
        return step;
    }
    if (lower.startsWith(QLatin1String("run"))) {
        step.kind = Kind::Run;
        // Taken from the command as written: program names keep their case.
        const std::optional<QString> line = argumentAt(written, 5, QStringLiteral("run"), failure);
        if (!line)
            return step;
        // Splits at spaces and keeps double-quoted parts together, so a program path with spaces
        // needs double quotes inside the single ones. A blank argument gives no parts, and first()
        // must not be reached then.
        const QStringList parts = QProcess::splitCommand(*line);
        if (parts.isEmpty()) {
            *failure = fault(MacroFault::BadArgument, QStringLiteral("[Run] names no program"));
            return step;
        }
        step.text = parts.first();
        step.arguments = parts.mid(1);
        return step;
    }
    if (lower.startsWith(QLatin1String("wait"))) {
        step.kind = Kind::Wait;
        const std::optional<qint64> n = numberArgument(lower, 6, QStringLiteral("wait"), failure);
        // Both ends are allowed; a wait of 0 returns at once in the player.
        if (n && (*n < 0 || *n > kLongestWait))
            *failure = fault(MacroFault::BadValue,
                             QStringLiteral("A wait of %1 milliseconds is not between 0 and %2").arg(*n).arg(kLongestWait));
        step.number = n.value_or(0);
        return step;
    }

    // An unknown command is not a fault: it is played as text with its brackets put back, in lower
    // case, so "[B]" types "[b]".
    step.kind = Kind::Text;
    step.text = QLatin1Char('[') + lower + QLatin1Char(']');
    return step;
}

MacroScriptRead MacroScript::read(QStringView macroText)
{
    MacroScriptRead out;
    auto addText = [&out](QStringView piece) {
        if (piece.isEmpty())
            return;
        MacroStep step;
        step.text = piece.toString();
        out.steps.append(step);
    };
    qsizetype at = 0;
    for (;;) {
        // With "a[beep]b", open is 1 and close is 6, the command is the 4 characters from 2, and
        // reading goes on at 7.
        const qsizetype open = macroText.indexOf(u'[', at);
        if (open < 0)
            break;
        addText(macroText.mid(at, open - at));
        // The first "]" closes the command, even inside a quoted argument.
        const qsizetype close = macroText.indexOf(u']', open + 1);
        if (close < 0) {
            out.fault = fault(MacroFault::BadArgument,
                              QStringLiteral("The \"[\" at character %1 has no \"]\" after it").arg(open + 1));
            return out;
        }
        std::optional<MacroFault> failure;
        const MacroStep step = command(macroText.mid(open + 1, close - open - 1), &failure);
        if (failure) {
            out.fault = failure;
            return out;
        }
        out.steps.append(step);
        at = close + 1;
    }
    // Text after the last command, or the whole macro when it has none.
    addText(macroText.mid(at));
    return out;
}
