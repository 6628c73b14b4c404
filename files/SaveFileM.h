// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Save information": the placement as a text file, one line "i,column,row" CR LF per queen.
#include "apiOpenSaveM.h"

#include "QueenArray.h"
#include <QString>
#include <cstdint>
#include <functional>

// What the window lends a save: its event pump, so that a long file is written with the window
// live, and a word when the writing starts (true) and ends (false), so that nothing changes the
// placement meanwhile.
struct SaveHooks {
    std::function<void()> DoEvents;
    std::function<void(bool writing)> Writing;
};

// Asks for a name (the count proposed, ".txt" added to a name without extension), writes the
// file and reports a failure in a message box. Only the queens the arrays hold are written: a
// count above them never reads past their end.
void SaveFile(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY,
              const SaveHooks& hooks = {});

// The file itself, without dialog or message: 0, the error number of the open, or that of a
// write that failed. An earlier file of that name is replaced only by the whole new one. A pump
// given is called after every buffer of records and every few milliseconds while the file is
// put on the disk, which happens on a worker thread meanwhile.
int WriteSolutionFile(const QString& path, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY,
                      const std::function<void()>& pump = {});
