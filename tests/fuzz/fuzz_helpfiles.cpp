// The help book's pop-up topics file and the keyword looked up for a text: no crash, a topic's text is its own, a keyword comes from the text.
#include "app/helpkeyword.h"
#include "app/htmlhelp.h"
#include "fuzzsupport.h"

#include <QWidget>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    // The first bytes choose the topic and the caret, the rest is the file.
    const int id = int(int8_t(data[0]));
    const QString text = FuzzText(data + 4, size - 4);
    const QString topic = HTMLHelp::PopupTopicText(text, id);
    FUZZ_CHECK(topic.size() <= text.size());
    FUZZ_CHECK(topic == topic.trimmed());
    for (const QString &line : topic.split(u'\n'))
        FUZZ_CHECK(!line.startsWith(QLatin1String(".topic"), Qt::CaseInsensitive));
    if (!topic.isEmpty())
        FUZZ_CHECK(text.contains(QStringLiteral(".topic"), Qt::CaseInsensitive));

    // The keyword for the tag at a caret anywhere in the text, or beyond it.
    const qsizetype caret = (qsizetype(data[1]) << 8 | data[2]) % (text.size() + 2);
    const qsizetype length = data[3] % 8;
    const QString keyword = HelpKeywordAtCaret(text, caret, length);
    FUZZ_CHECK(keyword.size() <= text.size());
    const QString fromSelection = HelpKeywordFromSelection(text.mid(caret, 64));
    FUZZ_CHECK(fromSelection.size() <= 64);
    return 0;
}
