#pragma once
// Start-up: the path separator, the settings path, the settings reader and Main itself.
#include <QChar>
#include <QString>
#include <cstdint>

class SeqInput;

// The program's start-up: chooses the separator, reads the remembered language, creates the main
// window (which builds the search tables), applies the language and shows the window maximised.
void Main();

// "\" when the folder path holds a backslash anywhere, "/" otherwise.
QChar ChoosePathSep(const QString& programFolder);

// programFolder + sep + "img" + sep + "Options.ini"; a folder ending in "\" still gets a separator.
QString SettingsPath(const QString& programFolder, QChar PathSep);

// Reads the language from the settings file at `path`. Only a first field "[Language]" lets the
// second field be read, straight into LangIndex; values other than 0 and 1 then become 0.
// Every failure is silent and leaves LangIndex as it was.
void ReadSettings(const QString& path, int16_t& LangIndex);

// The same reading over an input that is already open (a file or bytes in memory).
void ReadSettings(SeqInput& in, int16_t& LangIndex);
