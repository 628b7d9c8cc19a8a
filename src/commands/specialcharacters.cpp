/*
 * Builds the toolbox's character items from one constant table and takes the reference back out of
 * an item. The items are put together once, on the first call, and then shared by reference. Both
 * methods depend on the same " - " separator, so a change to it has to be made in both.
 */
#include "commands/specialcharacters.h"

namespace {

// One table line: the character shown and the entity name without "&" and ";", which items() adds.
struct Row
{
    // The codes in the table all lie below 0x100, so the cast to char16_t in items() loses
    // nothing. A code above 0xFFFF would need a surrogate pair and could not go through a single
    // QChar.
    char32_t character;
    const char *name;
};

// Written once here, in the list's designed order; the toolbox layer and the
// entity preview beside the caret both read it.
constexpr Row kRows[] = {
    {0x20, "nbsp"},    {0xAD, "shy"},     {0xA1, "iexcl"},   {0xA6, "brvbar"},  {0xA8, "uml"},
    {0xAF, "macr"},    {0xB4, "acute"},   {0xB8, "cedil"},   {0xBF, "iquest"},  {0xB1, "plusmn"},
    {0xD7, "times"},   {0xF7, "divide"},  {0xA2, "cent"},    {0xA3, "pound"},   {0xA4, "curren"},
    {0xA5, "yen"},     {0xA7, "sect"},    {0xA9, "copy"},    {0xAC, "not"},     {0xAE, "reg"},
    {0xB0, "deg"},     {0xB5, "micro"},   {0xB6, "para"},    {0xB7, "middot"},  {0xBC, "frac14"},
    {0xBD, "frac12"},  {0xBE, "frac34"},  {0xB9, "sup1"},    {0xB2, "sup2"},    {0xB3, "sup3"},
    {0xE2, "acirc"},   {0xC2, "Acirc"},   {0xE0, "agrave"},  {0xC0, "Agrave"},  {0xE3, "atilde"},
    {0xC3, "Atilde"},  {0xAA, "ordf"},    {0xE1, "aacute"},  {0xC1, "Aacute"},  {0xE7, "ccedil"},
    {0xC7, "Ccedil"},  {0xF0, "eth"},     {0xD0, "ETH"},     {0xE9, "eacute"},  {0xC9, "Eacute"},
    {0xEA, "ecirc"},   {0xCA, "Ecirc"},   {0xE8, "egrave"},  {0xC8, "Egrave"},  {0xEB, "euml"},
    {0xCB, "Euml"},    {0xED, "iacute"},  {0xCD, "Iacute"},  {0xEE, "icirc"},   {0xCE, "Icirc"},
    {0xEC, "igrave"},  {0xCC, "Igrave"},  {0xEF, "iuml"},    {0xCF, "Iuml"},    {0xF1, "ntilde"},
    {0xD1, "Ntilde"},  {0xF3, "oacute"},  {0xD3, "Oacute"},  {0xF4, "ocirc"},   {0xD4, "Ocirc"},
    {0xF2, "ograve"},  {0xD2, "Ograve"},  {0xBA, "ordm"},    {0xF5, "otilde"},  {0xD5, "Otilde"},
    {0xDE, "THORN"},   {0xFA, "uacute"},  {0xDA, "Uacute"},  {0xFB, "ucirc"},   {0xDB, "Ucirc"},
    {0xF9, "ugrave"},  {0xD9, "Ugrave"},  {0xFC, "uuml"},    {0xDC, "Uuml"},    {0xFD, "yacute"},
    {0xDD, "Yacute"},  {0xFF, "yuml"},    {0xE6, "aelig"},   {0xC6, "AElig"},   {0xE4, "auml"},
    {0xC4, "Auml"},    {0xF8, "oslash"},  {0xF6, "ouml"},    {0xD6, "Ouml"},    {0xE5, "aring"},
    {0xC5, "Aring"},
};

} // namespace

const QStringList &SpecialCharacters::items()
{
    // Callers get a reference to this static list, so it stays valid after the call and is not
    // rebuilt.
    static const QStringList list = [] {
        QStringList out;
        for (const Row &r : kRows)
            out << QString(QChar(char16_t(r.character))) + QStringLiteral(" - &")
                       + QLatin1String(r.name) + QLatin1Char(';');
        return out;
    }();
    return list;
}

QString SpecialCharacters::reference(const QString &item)
{
    // For the no-break space item, which starts with two blanks, the first match is at 1, because
    // position 0 is followed by a blank and not by "-". Skipping three characters from there
    // leaves "&nbsp;".
    const int p = item.indexOf(QStringLiteral(" - "));
    return p < 0 ? QString() : item.mid(p + 3);
}
