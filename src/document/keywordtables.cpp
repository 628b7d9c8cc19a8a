/*
 * Fills a HighlightEngine with the words and region marks of one language. Load picks the loader
 * by number, and each loader empties the old word list before adding its own, so words of two
 * languages never mix. Words carry a kind number: in the Visual Basic and Java tables 1 marks the
 * main keywords, 2 mostly operators and 4 the string quote. Comments and other stretches of text
 * are given as pairs of a start and an end mark.
 */
#include "document/keywordtables.h"

#include "document/highlightengine.h"

namespace KeywordTables {

namespace {

// Hands the words over one by one in list order, all with the same kind. They are read as Latin-1,
// so an entry outside that character set would arrive garbled.
void addAll(HighlightEngine &engine, std::initializer_list<const char *> words, int kind)
{
    for (const char *w : words)
        engine.AddWord(QString::fromLatin1(w), kind);
}

} // namespace

void LoadVBWords(HighlightEngine &engine)
{
    engine.ClearWords();
    engine.ClearCommentTags();
    // The forms with # are entries of their own beside the plain ones, and "#End If" is a single
    // entry with a blank inside it.
    addAll(engine,
           {"#Const", "#Else", "#ElseIf", "#End If", "#If", "Alias", "And", "As", "Base", "Binary",
            "Boolean", "Byte", "ByVal", "Call", "Case", "CBool", "CByte", "CCur", "CDate", "CDbl",
            "CDec", "CInt", "CLng", "Close", "Compare", "Const", "CSng", "CStr", "Currency", "CVar",
            "CVErr", "Decimal", "Declare", "DefBool", "DefByte", "DefCur", "DefDate", "DefDbl",
            "DefDec", "DefInt", "DefLng", "DefObj", "DefSng", "DefStr", "DefVar", "Dim", "Do",
            "Double", "Each", "Else", "ElseIf", "End", "Enum", "Eqv", "Erase", "Error", "Exit",
            "Explicit", "False", "For", "Function", "Get", "Global", "GoSub", "GoTo", "If", "Imp",
            "In", "Integer", "Is", "LBound", "Let", "Lib", "Like", "Line", "Lock", "Long", "Loop",
            "LSet", "Name", "New", "Next", "Not", "Object", "On", "Open", "Option", "UCase",
            "LCase", "Optional", "Or", "Output", "Print", "Private", "Property", "Public", "Put",
            "Random", "Read", "ReDim", "Resume", "Return", "RSet", "Seek", "Select", "Set",
            "Single", "Spc", "Static", "String", "Stop", "Sub", "Tab", "Then", "True", "Type",
            "UBound", "Unlock", "Variant", "Wend", "While", "With", "Nothing", "To", "Step",
            "Input"},
           1);
    addAll(engine, {"MsgBox", "InputBox"}, 3);
    addAll(engine, {"Xor", "=", ">", "<", "<=", ">=", "=<", "=>", "+", "-", "/", "*", "<>", "&"},
           2);
    engine.AddWord(QStringLiteral("\""), 4);  // strings
    // Visual Basic takes "dim" and "Dim" as the same word, while Java tells "Int" from "int". That
    // is why this call and setGiveCorrectCase get other values here than in LoadJavaWords; a new
    // loader has to choose both for its language.
    engine.setCompareCase(1);
    // The end mark is CR LF, the line break that InsertText::ToCrLf writes for the editor; a lone
    // LF does not contain it.
    engine.AddCommentTag(QStringLiteral("'"), QStringLiteral("\r\n"));
    engine.setGiveCorrectCase(true);
}

void LoadJavaWords(HighlightEngine &engine)
{
    engine.ClearWords();
    addAll(engine,
           {"abstract", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
            "continue", "default", "do", "double", "else", "extends", "final", "finally", "float",
            "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long",
            "native", "new", "package", "private", "protected", "public", "return", "short",
            "static", "super", "switch", "synchronized", "this", "throw", "throws", "transient",
            "try", "void", "volatile", "while"},
           1);
    // Kind 2 takes in more than operators here: brackets, true and false belong to it too, whereas
    // True and False are kind 1 in the Visual Basic table.
    addAll(engine,
           {"+", "-", "*", "/", "%", ">", "<", ">=", "<=", "!=", "==", "!", "&&", "||", "-", "&",
            "|", "^", "<<", ">>", ">>>", "=", "++", "--", "+=", "-=", "*=", "/=", "%=", "|=", "&=",
            "^=", "<<=", ">>=", ">>>=", "new", "?", ":", "(", ")", "{", "}", "true", "false"},
           2);
    engine.setCompareCase(0);
    // Has to run before the AddCommentTag calls below, or it would drop the marks they add.
    engine.ClearCommentTags();
    engine.AddWord(QStringLiteral("\""), 4);  // strings
    engine.AddCommentTag(QStringLiteral("//"), QStringLiteral("\r\n"));
    engine.AddCommentTag(QStringLiteral("/*"), QStringLiteral("*/"));
    engine.AddCommentTag(QStringLiteral("/**"), QStringLiteral("*/"));
    engine.setGiveCorrectCase(false);
}

void LoadTidyWords(HighlightEngine &engine)
{
    engine.ClearWords();
    // Option names are held in pieces with the hyphen as an entry of its own: for "tab-size" the
    // list has "tab", "-" and "size".
    addAll(engine,
           {"tidy", "mark", "markup", "wrap", "attributes", "script", "literals", "asp", "jste",
            "php", "literal", "tab", "size", "indent", "spaces", "hide", "endtags", "input", "xml",
            "output", "add", "pi", "decl", "xhtml", "doctype", "char", "encoding", "numeric",
            "entities", "quote", "marks", "nbsp", "ampersand", "assume", "procins", "fix",
            "backslash", "break", "before", "br", "uppercase", "tags", "attributes", "word", "2000",
            "clean", "logical", "emphasis", "drop", "empty", "paras", "font", "tags", "enclose",
            "text", "block", "fix", "bad", "comments", "add", "space", "alt", "write", "back",
            "keep", "time", "error", "file", "show", "warnings", "quiet", "gnu", "emacs", "split",
            "new", "inline", "blocklevel", "pre", "-"},
           1);
    engine.AddCommentTag(QStringLiteral("//"), QStringLiteral("\r\n"));  // comment lines
    // In "tab-size: 4" this region starts at the colon and takes in the 4, leaving the option name
    // in front of it outside.
    engine.AddCommentTag(QStringLiteral(":"), QStringLiteral("\r\n"));   // option values
}

void LoadHtmlTags(HighlightEngine &engine)
{
    // No words follow, because tags and entities are recognised by their start and end marks
    // alone; an element name needs no entry in a list.
    engine.ClearWords();
    engine.ClearCommentTags();
    engine.AddCommentTag(QStringLiteral("<"), QStringLiteral(">"));
    engine.AddCommentTag(QStringLiteral("&"), QStringLiteral(";"));
}

bool Load(HighlightEngine &engine, int language)
{
    switch (language) {
    case 0:
        engine.ClearWords();
        engine.ClearCommentTags();
        return true;
    case 1:
        LoadVBWords(engine);
        return true;
    case 2:
        LoadJavaWords(engine);
        return true;
    case 3:
        LoadHtmlTags(engine);
        return true;
    case 4:
        LoadTidyWords(engine);
        return true;
    // An unknown number leaves the engine as it was, with the tables of the language loaded
    // before, unlike 0, which empties them and counts as success.
    default:
        return false;
    }
}

} // namespace KeywordTables
