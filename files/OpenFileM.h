#pragma once
// "Open information": reads a solution text file into the placement and draws it.
#include "apiOpenSaveM.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>
#include "QueenArray.h"

class SeqInput;

// The main window's drawing operations that loading a file uses; all three must be set.
struct BoardHooks {
    std::function<void()> NewPole;                                // empty board for KolFerzej
    std::function<void(int32_t x, int32_t y)> UstanovkaFerzja;    // one queen, column x, row y
    std::function<QString()> NoDoskaText;                         // current caption of lblNoDoska
};

// Asks for a name (".txt" added to a name without extension) and loads it. KolFerzej is 0 before
// the file is opened; a failed open, a record out of sequence or a board above 1000 cells is
// reported in a message box; an empty file changes nothing else.
void OpenFile(const FilesEnv& env, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
              const BoardHooks& board);

// The reading loop over an open input: numbers taken three at a time (record number, column,
// row) until the end; the k-th record number must be k. KolFerzej counts the records from 0 and
// FerzX/FerzY end at index KolFerzej after each one (earlier elements kept, the record's own
// element starting at 0). Returns
// 0, -1 for a record out of sequence (KolFerzej then is its position, one above the queens
// held), or 7 when memory ran out. A field that cannot be read leaves its target unchanged.
int ReadSolution(SeqInput& in, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY);

// KolFerzej = 0, then opens path and reads it: 0, -1, 7, or the error number of the open
// (53 not found, others as SeqInput::Open reports them).
int ReadSolutionFile(const QString& path, int32_t& KolFerzej, QueenArray& FerzX,
                     QueenArray& FerzY);
