#include "OpURL.h"

#include "UrlOpener.h"

void OpenURL(const QString& Address)
{
    OpenInBrowser(Address);
}
