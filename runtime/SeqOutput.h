// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A sequential text file written line by line or in blocks. Every operation reports an error
// number (SeqFile.h). Plain C++ without Qt.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "SeqFile.h"

struct stat;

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

    // Opens the file of that name, in the system's bytes: 75 for a folder name or an existing file
    // that may not be written (it is never replaced), 76 when a folder of the path is missing, 70
    // when the folder may not be written, 52 for a name the system refuses (empty, too long, or
    // holding a NUL).
    int Open(std::string_view name);
    int PrintLine(std::string_view line);  // the line and CR LF
    int Write(const char* data, std::size_t size);
    // Writes what is buffered, flushes it to the disk and puts the file in place. Reports the
    // first write that failed (61 disk full, 57 other device errors), or a replacement the
    // system refused (70), and then leaves the earlier file untouched. 0 when not open.
    int Close();
    bool IsOpen() const;

private:
    int OpenDirect(const std::string& name);
    int OpenReplacement(const std::string& name, const struct stat* existing);
    int CreateTemporary(bool replacing);
    int Flush();
    void Discard();

    int fd_ = -1;
    int folderFd_ = -1;     // the target's folder, while a temporary file is written
    std::string tempName_;  // both names relative to that folder
    std::string targetName_;
    int pendingError_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};
