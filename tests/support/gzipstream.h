// Test helper: a gzip body made as it goes out, for a LocalHttpServer stream answer.
#pragma once

#include <QByteArray>

#include <functional>

// The pieces of a gzip file that unpacks to `unpacked` bytes of one letter:
// some 16 KiB of gzip per 16 MiB unpacked, packed once and sent as often as
// needed, so a file that unpacks to gigabytes costs only what the client
// reads of it. An empty piece ends it.
std::function<QByteArray(qint64 index)> GzipStream(qint64 unpacked, char letter = 'x');

// The same file whole, for small sizes.
QByteArray Gzip(const QByteArray &data);
