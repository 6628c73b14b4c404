#pragma once
// Start-up: the path separator, the settings path and Main itself.
#include <QChar>
#include <QString>
#include <cstdint>

// The program's start-up: chooses the separator, reads the remembered language, creates the main
// window (which builds the search tables), applies the language and shows the window maximised.
void Main();

// "\" for a folder path written with backslashes (and no "/"), "/" otherwise.
QChar ChoosePathSep(const QString& programFolder);

// programFolder + sep + "img" + sep + "Options.ini"; a folder ending in "\" still gets a separator.
QString SettingsPath(const QString& programFolder, QChar PathSep);
