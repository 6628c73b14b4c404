#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// Writes the settings file (the two lines "[Language]" and LangIndex) under programFolder/img.
// Every failure is silent and leaves the earlier file as it was, never empty or cut short; a
// missing "img" folder is never created.
void SaveFileINI(const QString& programFolder, QChar PathSep, int16_t LangIndex);
