#pragma once
#include <QString>

// Opens a web page in the default browser; any failure is ignored.
void OpenURL(const QString& Address);
