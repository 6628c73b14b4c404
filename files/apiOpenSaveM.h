#pragma once
// The Open and Save As dialogs as the file commands use them.
#include "FileDialog.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

// What the file commands read of the program's state, taken at the moment of the call.
struct FilesEnv {
    QWidget* owner = nullptr;        // the main window: dialogs and messages are modal to it
    QString programFolder;           // the dialogs start there
    QChar PathSep = QLatin1Char('/');   // ends the folder part of a name (PoiskTochki)
    int16_t LangIndex = 0;           // 0 Russian, anything else English
    QString TitleText;               // title of every message box
};

// The dialog's filter list: description and pattern pairs, each part ended by a NUL, the caller's
// pair (already joined by one NUL) first and "All Files (*.*)" last, closed by a second NUL.
QString BuildFilterList(const QString& Filter);

// The pairs of such a list, read up to the empty description that ends it.
std::vector<FileDialogFilter> SplitFilterList(const QString& list);

// Shows the Save As dialog when SaveMode is non-zero, else the Open dialog, with FileName in the
// name box, and returns the path chosen, of any length; empty when the user cancels. A path the
// system refuses is reported by the command that uses it.
QString apiOpenSave(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& Filter);
