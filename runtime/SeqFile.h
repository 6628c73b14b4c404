// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sequential text files with the field rules of the settings file and the solution file.
// Every operation reports an error number: 0 none, 53 file not found, 75 path or file access
// error (a folder name, a file that exists but may not be written), 62 input past end of file,
// 13 a field that is not a number, 6 a number out of range, other values for the rest.
// A failed read leaves its target unchanged.
//
// Field rules of the input side:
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
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace seqfile {
constexpr int kOk = 0;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kTypeMismatch = 13;
constexpr int kBadFileName = 52;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIO = 57;
constexpr int kDiskFull = 61;
constexpr int kPastEnd = 62;
constexpr int kTooManyFiles = 67;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;

constexpr std::size_t kMaxFieldBytes = 64 * 1024;
}  // namespace seqfile

class SeqInput {
public:
    SeqInput();
    ~SeqInput();
    SeqInput(const SeqInput&) = delete;
    SeqInput& operator=(const SeqInput&) = delete;

    // Opens a regular file. 53 when the name does not exist in an existing folder, 76 when a
    // folder of the path is missing, 75 for a folder or any other non-regular file (a device
    // or a pipe could block or never end), 70 when reading is not permitted.
    int Open(const QString& path);
    // Reads from the bytes given instead of a file (tests and fuzzing); always 0. A window other
    // than 0 hands the bytes to the reader that many at a time, as the reads of a file do.
    int OpenBytes(QByteArray bytes, std::size_t window = 0);
    void Close();  // no effect when not open
    bool IsOpen() const;
    bool Eof();             // true when no byte is left
    uint64_t Size() const;  // bytes the input held when it was opened

    int InputText(QByteArray& field);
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
    QByteArray bytes_;            // OpenBytes source
    std::size_t bytesTaken_ = 0;  // how much of it the windows have covered
    std::size_t window_ = 0;
    std::unique_ptr<char[]> buffer_;
    const char* data_ = nullptr;  // current window of bytes
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// A file is replaced whole or not at all: the bytes go to a temporary file in the target's folder,
// which takes the target's name only once Close has written and flushed every byte. Until then,
// and after any failure, an earlier file stays as it was and no temporary file is left. A link is
// kept: what it points at is replaced. The new file keeps the permissions and, where the system
// allows, the owner of the file it replaces. A target that is not a regular file (a device such as
// /dev/null, a named pipe) is written directly.
class SeqOutput {
public:
    SeqOutput();
    ~SeqOutput();  // without Close, what was written is dropped
    SeqOutput(const SeqOutput&) = delete;
    SeqOutput& operator=(const SeqOutput&) = delete;

    // 75 for a folder name or an existing file that may not be written (it is never replaced),
    // 76 when a folder of the path is missing, 70 when the folder may not be written, 52 for a
    // name the system refuses (too long, or holding a NUL).
    int Open(const QString& path);
    int PrintLine(const QByteArray& line);  // the line and CR LF
    int Write(const char* data, std::size_t size);
    // Writes what is buffered, flushes it to the disk and puts the file in place. Reports the
    // first write that failed (61 disk full, 57 other device errors), or a replacement the
    // system refused (70), and then leaves the earlier file untouched. 0 when not open.
    int Close();
    bool IsOpen() const;

private:
    int Flush();
    void Discard();

    int fd_ = -1;
    int folderFd_ = -1;    // the target's folder, while a temporary file is written
    QByteArray tempName_;  // both names relative to that folder
    QByteArray targetName_;
    int pendingError_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};
