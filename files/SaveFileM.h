// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Save information": the placement as a text file, one line "i,column,row" CR LF per queen.
#include "apiOpenSaveM.h"

#include "QueenArray.h"
#include <QString>
#include <cstdint>

// Asks for a name (the count proposed, ".txt" added to a name without extension), writes the
// file and reports a failure in a message box. Only the queens the arrays hold are written: a
// count above them never reads past their end.
void SaveFile(const FilesEnv& env, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY);

// The file itself, without dialog or message: 0, the error number of the open, or that of a
// write that failed. An earlier file of that name is replaced only by the whole new one.
int WriteSolutionFile(const QString& path, int32_t KolFerzej, const QueenArray& FerzX, const QueenArray& FerzY);
