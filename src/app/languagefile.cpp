/*
 * Holds the table of menu texts a language file supplies, and reads such a file into a flat list
 * of strings. ReadFile loads the bytes, decodes them and passes the text to ReadFields, which
 * splits it at commas and line ends. The table is built once, in a fixed order, and numbers its
 * fields from 1 when it ties some of them to toolbar buttons.
 */
#include "app/languagefile.h"

#include "platform/textfile.h"
#include "platform/windows1252.h"

#include <QFile>

namespace {

QList<LanguageFile::Field> buildFields()
{
    // Order is meaning here: the tip calls below refer to entries by position. Surplus names do
    // not compile, while missing ones would leave null pointers and so empty names.
    const char *const items[LanguageFile::FieldCount] = {
        "mnuFile", "mnuFileNew", "mnuFileOpen", "mnuOpenFromWeb", "mnuFileSave",
        "mnuFileSaveAs", "mnuFileSaveAll", "mnuFileClose", "mnuFilePrint", "mnuFilePageSetup",
        "mnuFileExit", "mnuEdit", "mnuEditTag", "mnuEditUndo", "mnuEditmnuEditRedo",
        "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuDelete", "mnuPasteHTML",
        "mnuFormat", "mnuFormatHiachal", "mnuCompact", "mnuSimple", "mnuCase",
        "mnuLowercase", "mnuUpper", "mnuSearcher", "mnuEditSearchandReplace", "mnuSearchNext",
        "mnuEditmnuEditSearch", "mnuGoto", "mnuSelectAll", "mnuView", "mnuViewToolbar",
        "mnuViewStatusBar", "mnuToolboxs", "mnuViewMode", "mnuSplitMode", "mnuHtmlMode",
        "mnuPreviewMode", "mnuDesignMode", "mnuViewRefresh", "mnuToolsOptions", "mnuInsert",
        "mnuStartTag", "mnuEndTag", "mnuInsertComment", "mnuFont", "mnuFontDialog",
        "mnuActiveX", "mnuBackground", "mnuHR", "mnuInsertHyperlink", "mnuInsertImage",
        "mnuFlash", "mnuJava", "mnuMarquee", "mnuSound", "mnuForm",
        "mnuInsertframe", "mnuInsertLayer", "mnuInsertList", "mnuTable", "mnuMeta",
        "mnuKeywords", "mnuInsertColor", "mnuDateTime", "mnuTextFormat", "mnuFadedText",
        "mnuWave", "mnuWindow", "mnuWindowNewWindow", "mnuActiveDocumentsList", "mnuWindowCascade",
        "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowArrangeIcons", "mnuHelp", "mnuHelpContents",
        "mnuHelpSearchForHelpOn", "mnuHelpTag", "mnuHTMLreference", "mnuHelpTip", "mnuForum",
        "mnuHistory", "mnuCheckforUpdates", "mnuHelpAbout",
    };
    QList<LanguageFile::Field> out;
    for (const char *item : items)
        out.append({QString::fromLatin1(item), {}});

    // Field numbers start at 1 and the list at 0: field 2 is out[1], "mnuFileNew". The index is
    // the button's place on each toolbar named.
    auto tip = [&](int field, std::initializer_list<const char *> toolbars, int index) {
        for (const char *t : toolbars)
            out[field - 1].tips.append({QString::fromLatin1(t), index});
    };
    // New and Open stand on all three toolbars; Save and the edit buttons only
    // on the two that show while a document is open.
    tip(2, {"NoWindows", "Picture1", "Toolbar1"}, 1);
    tip(3, {"NoWindows", "Picture1", "Toolbar1"}, 2);
    tip(5, {"Picture1", "Toolbar1"}, 3);
    // Fields 14 to 18 are undo, redo, cut, copy and paste. Button indexes 4 and 7 get no entry.
    tip(14, {"Picture1", "Toolbar1"}, 5);
    tip(15, {"Picture1", "Toolbar1"}, 6);
    tip(16, {"Picture1", "Toolbar1"}, 8);
    tip(17, {"Picture1", "Toolbar1"}, 9);
    tip(18, {"Picture1", "Toolbar1"}, 10);
    return out;
}

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

const QList<LanguageFile::Field> &LanguageFile::fields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Field> table = buildFields();
    return table;
}

// Quotes protect commas and outer blanks: the text "New, file" , Open gives the two fields New,
// file and Open. Empty fields count, so a,,b gives three, but a comma at the very end adds none.
QStringList LanguageFile::ReadFields(const QString &text, int maxFields)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype i = 0;

    // Consumes the delimiter that ends a field: a comma, or one line end
    // (CR LF counts as one).
    auto takeDelimiter = [&] {
        if (i >= n)
            return;
        if (text[i] == u',') {
            ++i;
        } else if (text[i] == u'\r') {
            ++i;
            // Taking CR LF as one step keeps each Windows line end from producing an extra empty
            // field.
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++i;
        }
    };

    while (out.size() < maxFields) {
        // Line ends are not skipped, so an empty line yields an empty field and later fields keep
        // their numbers.
        while (i < n && isBlank(text[i]))
            ++i;
        if (i >= n)
            break;

        QString field;
        if (text[i] == u'"') {
            ++i;
            const qsizetype start = i;
            // A line end also closes a quoted field, so a forgotten quote cannot swallow the
            // following lines.
            while (i < n && text[i] != u'"' && !isLineEnd(text[i]))
                ++i;
            field = text.mid(start, i - start);
            if (i < n && text[i] == u'"')
                ++i;
            // Anything between the closing quote and the delimiter is dropped.
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
            field = text.mid(start, i - start);
            while (!field.isEmpty() && isBlank(field.back()))
                field.chop(1);
        }
        out.append(field);
        takeDelimiter();
    }
    return out;
}

bool LanguageFile::ReadFile(const QString &path, QStringList &fields)
{
    // Cleared first, so a failed read leaves no old texts behind. A readable but empty file
    // returns true with an empty list.
    fields.clear();
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::ProgramList);
    if (!read)
        return false;
    // Bytes are decoded as Windows-1252, one character each, so 0xE9 becomes é.
    fields = ReadFields(Windows1252::decode(read->bytes));
    return true;
}
