#include "UrlOpener.h"

namespace {
UrlOpenerFn& Opener()
{
    static UrlOpenerFn opener;
    return opener;
}
}

const UrlOpenerFn& InstalledUrlOpener()
{
    return Opener();
}

void SetUrlOpener(UrlOpenerFn opener)
{
    Opener() = std::move(opener);
}
