/*
 * Keeps one host pointer without owning it; null until setInstance gives one.
 */
#include "documenthost.h"

namespace {
DocumentHost *g_host = nullptr;
}

DocumentHost *DocumentHost::instance()
{
    return g_host;
}

void DocumentHost::setInstance(DocumentHost *host)
{
    g_host = host;
}
