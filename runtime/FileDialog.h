// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The Open and Save As dialogs. The presenter is a seam: the program shows Qt's own file dialog,
// tests install a fake that records the request and answers with a path, so that nothing ever
// blocks on a modal window.
#include <QString>
#include <functional>
#include <vector>

class QFileDialog;
class QWidget;

enum class FileDialogMode { Open, Save };

// One choice of the dialog's file type list: the text shown and the patterns it selects,
// several patterns separated by ";" ("*.*" stands for every file).
struct FileDialogFilter {
    QString description;
    QString pattern;
};

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QWidget* owner = nullptr;               // the dialog is modal to it
    QString fileName;                       // shown in the name box at the start
    std::vector<FileDialogFilter> filters;  // the first one is preselected
    QString initialFolder;                  // the program folder; see DialogStartFolder
};

// The full path chosen, or an empty text when the user cancels.
using FileDialogPresenter = std::function<QString(const FileDialogRequest&)>;

// Shows the dialog (or asks the presenter) starting in DialogStartFolder(request.initialFolder),
// and remembers the folder of the path chosen for the dialogs after it.
QString ShowFileDialog(const FileDialogRequest& request);

// Where a dialog starts: the folder of the last file chosen in any dialog of this run; before the
// first choice the program folder when this user may write there, else the user's documents
// folder, else the home folder.
QString DialogStartFolder(const QString& programFolder);

// Forgets the folder chosen last, as at the start of a run (tests).
void ForgetChosenFolder();

// Replaces the presenter; an empty function restores the real dialog. Either way the dialogs
// start again as in a new run (ForgetChosenFolder).
void SetFileDialogPresenter(FileDialogPresenter presenter);

// What the real presenter does before showing the dialog: Qt's own (not the desktop's) dialog,
// no title of ours, no default extension, Save As replacing without asking, Open taking a name
// that does not exist; sizes and dates in the default locale's form; then FitFileDialog.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// A size at which the side panel's entries and the list's columns are whole (within the screen);
// the columns fit each folder as it is loaded.
void FitFileDialog(QFileDialog& dialog);

// The filter in QFileDialog's form "shown text (patterns)". The dialog is told to show only the
// part before the last parentheses, so the user sees the description exactly as given.
QString QtNameFilter(const FileDialogFilter& filter);
