// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Whether a solution file holds a complete placement: records numbered 1..n in order, every column
// and row in 1..n, one queen in each column and each row, no two queens on a diagonal.
//
// The file is read as lines. A line ends at CR LF, at a lone LF or at a lone CR (as the program's
// reader takes them); the last line may have no line end. Each line is one record "i,column,row":
// three decimal numbers, each an optional "-" and digits (leading zeros allowed), within the signed
// 32-bit range, separated by single commas, nothing else on the line: no spaces, no "+". Record i stands on line i. Any other line makes the
// file "not a solution file".
//
// Time is linear in the file; memory is a few bits a queen (one bit per column, row and diagonal)
// beside a fixed read buffer. The number of queens is known only at the end, so a coordinate far
// beyond the records read so far is kept aside until then instead of growing the bit sets to it.
// A fault between two queens is found when the second one is read; the first one is named from a
// second reading of the file, which a pipe does not allow (the fault then names the later queen).
#include <cstdint>
#include <string>
#include <vector>

enum class CheckOutcome { Valid, NotPlacement, NotSolutionFile };

enum class FaultKind {
    ColumnOutside,     // line, value: the column
    RowOutside,        // line, value: the row
    SameColumn,        // line, other, value: the column
    SameRow,           // line, other, value: the row
    SameDiagonalSum,   // line, other, value: column + row
    SameDiagonalDiff,  // line, other, value: column - row
    EmptyColumn,       // value: the column
    EmptyRow,          // value: the row
    NoQueens,          // an empty file
};

struct CheckFault {
    FaultKind kind = FaultKind::NoQueens;
    uint32_t line = 0;   // 0: the fault has no line of its own (or it cannot be told on a pipe)
    uint32_t other = 0;  // the queen it shares a line with; 0 when unknown
    int64_t value = 0;
};

constexpr size_t kCheckMaxFaults = 10;

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Valid;
    uint32_t n = 0;                  // the records read
    std::vector<CheckFault> faults;  // NotPlacement: the first kCheckMaxFaults, in line order
    uint32_t badLine = 0;            // NotSolutionFile: the first bad line (0: the file as a whole)
    std::string reason;              // NotSolutionFile: what is wrong with it
};

// Reads fd from its current offset to the end. A regular file is read a second time (from the same
// offset) only when it is not a placement, to report its faults in order and name both queens of
// each. Throws std::bad_alloc when the bit sets do not fit in memory.
CheckResult CheckPlacement(int fd);

// One fault as a line of text, without the line end; n is the number of queens.
std::string FaultText(const CheckFault& fault, uint32_t n);
