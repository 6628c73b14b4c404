#pragma once
// The program's sans-serif with Cyrillic glyphs, which the set-up installs on every machine.
#include <QFont>

inline QFont InterfaceFont()
{
    return QFont(QStringLiteral("Liberation Sans"));
}
