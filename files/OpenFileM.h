// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// "Open information": reads a solution text file into the placement and draws it.
#include "apiOpenSaveM.h"

#include "QueenArray.h"
#include "SolutionFile.h"
#include <QString>
#include <cstdint>
#include <functional>

// What loading a file uses of the main window. The three drawing operations must be set; the
// other two may be empty.
struct BoardHooks {
    std::function<void()> NewPole;                              // empty board for KolFerzej
    std::function<void(int32_t x, int32_t y)> UstanovkaFerzja;  // one queen, column x, row y
    std::function<QString()> NoDoskaText;                       // current caption of lblNoDoska
    // Called every few thousand records while a file is read and once at its end, so that the
    // window can run its events; false abandons the load, which then changes nothing and shows
    // nothing.
    std::function<bool()> KeepLoading;
    std::function<void(bool reading)> Reading;  // true before the file is read, false after
};

// Asks for a name (".txt" added to a name without extension), reads the file and reports what
// went wrong. Only a whole file that is accepted replaces KolFerzej, FerzX and FerzY and is drawn:
// after a failed open, an empty file, a record out of sequence or an abandoned load the earlier
// placement stays as it was. A failed open or a record out of sequence is reported in a message
// box, as is a board above 1000 cells, which is not drawn.
void OpenFile(const FilesEnv& env, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY, const BoardHooks& board);

// Opens path and reads it with ReadSolution (SolutionFile.h): its results, or the error number of
// the open (53 not found, others as SeqInput::Open reports them), with KolFerzej 0 and the arrays
// empty.
int ReadSolutionFile(const QString& path, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
                     const std::function<bool()>& keepLoading = {});
