// A clipboard history file read into entries: no crash, and whatever was read saves and reads back the same.
#include "commands/charactercodes.h"
#include "commands/clipboardfile.h"
#include "fuzzsupport.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TextRead file = TextFile::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList fields = ClipboardFile::Read(file.text);
    // Every field but the last ends at a comma or a line end, or a closing quote before one.
    FUZZ_CHECK(fields.size() <= file.text.count(u',') + file.text.count(u'\n') + file.text.count(u'\r') + 1);
    FUZZ_CHECK(ClipboardFile::Read(ClipboardFile::Write(fields)) == fields);
    // The text typed into the character-code box comes from the same kind of input.
    const QString codes = TextToCharacterCodes(file.text);
    FUZZ_CHECK(codes.isEmpty() == file.text.isEmpty());
    FUZZ_CHECK(codes.count(u';') >= file.text.size() / 2);
    return 0;
}
