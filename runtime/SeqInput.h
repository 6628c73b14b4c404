// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A sequential text file read field by field with the rules of the settings file and the solution
// file. Every operation reports an error number (SeqFile.h); a failed read leaves its target
// unchanged. Plain C++ without Qt.
//
// Field rules:
// - A line ends at CR LF, at a lone CR or at a lone LF.
// - Leading spaces of a field are skipped. If nothing is left after them, the read fails
//   with 62 (input past end of file).
// - A text field that begins with a double quote runs to the closing double quote (or the end
//   of the file); whatever follows the closing quote up to the next comma or line end is
//   dropped. An unquoted text field runs to the first comma or line end, spaces included.
// - A number field ends at a space, a comma or a line end. It holds an optional sign and
//   decimal digits; an empty field is 0; any other character gives 13; a value outside the
//   target's range gives 6.
// - After a field its delimiter is consumed: trailing spaces, then one comma or one line end.
// - One read looks at no more than kMaxFieldBytes bytes: a longer field is cut there (a text
//   field returns its first part, a number field fails with 6) and the next read goes on
//   where the cut was made. Memory and time per read stay bounded whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "SeqFile.h"

namespace seqfile {
constexpr std::size_t kMaxFieldBytes = 64 * 1024;
}  // namespace seqfile

class SeqInput {
public:
    SeqInput();
    ~SeqInput();
    SeqInput(const SeqInput&) = delete;
    SeqInput& operator=(const SeqInput&) = delete;

    // Opens a regular file by its name in the system's bytes. 53 when the name does not exist in
    // an existing folder, 76 when a folder of the path is missing, 75 for a folder or any other
    // non-regular file (a device or a pipe could block or never end), 70 when reading is not
    // permitted, 52 for an empty name or one holding a NUL.
    int Open(std::string_view name);
    // Reads from the bytes given instead of a file (tests and fuzzing); always 0. A window other
    // than 0 hands the bytes to the reader that many at a time, as the reads of a file do.
    int OpenBytes(std::string bytes, std::size_t window = 0);
    void Close();  // no effect when not open
    bool IsOpen() const;
    bool Eof();             // true when no byte is left
    uint64_t Size() const;  // bytes the input held when it was opened

    int InputText(std::string& field);
    int InputInt16(int16_t& value);
    int InputInt32(int32_t& value);

private:
    int Peek();   // next byte, or -1 at the end
    void Skip();  // drops the byte that Peek returned
    bool Fill();
    void SkipSpaces(std::size_t& budget);
    void SkipDelimiter(std::size_t& budget);
    int InputNumber(int64_t lowest, int64_t highest, int64_t& value);
    bool QuickNumber(int64_t lowest, int64_t highest, int64_t& value);

    int fd_ = -1;
    bool open_ = false;
    uint64_t size_ = 0;
    std::string bytes_;           // OpenBytes source
    std::size_t bytesTaken_ = 0;  // how much of it the windows have covered
    std::size_t window_ = 0;
    std::unique_ptr<char[]> buffer_;
    const char* data_ = nullptr;  // current window of bytes
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};
