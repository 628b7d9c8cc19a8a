// Addresses of the page scheme from any bytes: a file is read only at a host of a view's own form; the file one reads is absolute, clean and free of NUL, the same whatever query or fragment is added, the same when its path is percent-encoded anew, and none is read when the path holds a NUL.
#include "document/pageaddress.h"
#include "fuzzsupport.h"

#include <QDir>

namespace {

void checkAddress(const QUrl &url)
{
    const std::optional<QString> file = PageAddress::FileOf(url);
    // A host of the form a view gets, or no file at all.
    const QString host = PageAddress::HostOf(url);
    FUZZ_CHECK(host.isEmpty() || PageAddress::IsHost(host));
    if (file)
        FUZZ_CHECK(PageAddress::IsHost(url.host()));
    if (!file) {
        // A NUL anywhere in the path never lets a file through.
        return;
    }
    FUZZ_CHECK(!file->isEmpty());
    FUZZ_CHECK(file->startsWith(QLatin1Char('/')));
    FUZZ_CHECK(!file->contains(QChar(0)));
    FUZZ_CHECK(QDir::cleanPath(*file) == *file);
    FUZZ_CHECK(!file->startsWith(QLatin1String("/../")) && *file != QLatin1String("/.."));
    FUZZ_CHECK(!url.path(QUrl::FullyDecoded).contains(QChar(0)));
    // Neither a query nor a fragment changes which file is read.
    for (const char *query : {"x=1", "%00", "../../etc/passwd"}) {
        QUrl other = url;
        other.setQuery(QString::fromLatin1(query));
        other.setFragment(QStringLiteral("%00/../x"));
        FUZZ_CHECK(PageAddress::FileOf(other) == file);
    }
    // The address made for that file reads it again.
    const QUrl again = PageAddress::Address(*file, host);
    FUZZ_CHECK(PageAddress::HostOf(again) == host);
    FUZZ_CHECK(PageAddress::FileOf(again) == file);
    FUZZ_CHECK(PageAddress::FileOf(QUrl::fromEncoded(again.toEncoded())) == file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // As the engine hands over an address, and as a path under the scheme.
    checkAddress(QUrl::fromEncoded(bytes));
    checkAddress(QUrl(QString::fromUtf8(bytes)));
    checkAddress(QUrl::fromEncoded(QByteArray("tarnel-page://preview-0123456789abcdef/") + bytes));
    checkAddress(QUrl::fromEncoded(QByteArray("tarnel-page://design-0123456789abcdef") + bytes));
    // The bytes as the host: only the form a view gets reads a file.
    checkAddress(QUrl::fromEncoded(QByteArray("tarnel-page://") + bytes + "/site/page.html"));
    checkAddress(QUrl::fromEncoded(QByteArray("tarnel-page://preview-") + bytes + "/site/page.html"));
    // Any path made into an address: clean, and never one holding a NUL.
    const QString path = FuzzText(data, size);
    const QString clean = PageAddress::CleanPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    if (path.contains(QChar(0)))
        FUZZ_CHECK(clean.isEmpty());
    if (!clean.isEmpty()) {
        static const QString host = PageAddress::NewHost(QString::fromLatin1(PageAddress::PreviewHost));
        const QUrl url = PageAddress::Address(clean, host);
        FUZZ_CHECK(PageAddress::FileOf(url) == std::optional<QString>(clean));
        FUZZ_CHECK(PageAddress::HostOf(url) == host);
        checkAddress(url);
    }
    return 0;
}
