// The language-file tokenizer on any text: never more fields than asked for.
#include "app/languagefile.h"
#include "fuzzsupport.h"
#include "platform/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Windows1252::decode(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QStringList fields = LanguageFile::ReadFields(text);
    FUZZ_CHECK(fields.size() <= LanguageFile::FieldCount);
    FUZZ_CHECK(LanguageFile::ReadFields(text, 3).size() <= 3);
    return 0;
}
