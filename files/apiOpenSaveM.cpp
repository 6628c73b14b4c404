// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "apiOpenSaveM.h"

// A file command's request is turned into a FileDialogRequest and handed to ShowFileDialog, whose
// path comes back unchanged.
std::vector<FileDialogFilter> BuildFilterList(const FileDialogFilter& Filter)
{
    std::vector<FileDialogFilter> list;
    if (!Filter.description.isEmpty() || !Filter.pattern.isEmpty())
        list.push_back(Filter);
    list.push_back({QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")});
    return list;
}

QString apiOpenSave(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const FileDialogFilter& Filter)
{
    FileDialogRequest request;
    // Any non-zero mode, negative ones too, means Save.
    request.mode = SaveMode != 0 ? FileDialogMode::Save : FileDialogMode::Open;
    request.owner = env.owner;
    request.fileName = FileName;
    request.filters = BuildFilterList(Filter);
    // Only a proposal: ShowFileDialog prefers the folder of the last file chosen in this run.
    request.initialFolder = env.programFolder;
    return ShowFileDialog(request);
}
