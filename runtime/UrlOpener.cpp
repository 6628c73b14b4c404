#include "UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
UrlOpenerFn& Opener()
{
    static UrlOpenerFn opener;
    return opener;
}
}

void OpenInBrowser(const QString& address)
{
    if (Opener()) {
        Opener()(address);
        return;
    }
    // A missing browser or a refused request is not the program's concern: the result is ignored.
    QDesktopServices::openUrl(QUrl(address));
}

void SetUrlOpener(UrlOpenerFn opener)
{
    Opener() = std::move(opener);
}
