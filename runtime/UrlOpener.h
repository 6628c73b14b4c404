#pragma once
// Opening a web page in the user's default browser. The opener is a seam: the program asks the
// desktop, tests install a recorder so that no browser is ever started.
#include <QString>
#include <functional>

using UrlOpenerFn = std::function<void(const QString& address)>;

// Hands the address to the opener; whether a browser really opened it is not reported.
void OpenInBrowser(const QString& address);

// Replaces the opener; an empty function restores the desktop's.
void SetUrlOpener(UrlOpenerFn opener);
