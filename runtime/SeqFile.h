// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sequential text files (SeqInput, SeqOutput): the error numbers that every operation reports,
// and what the two sides share. Plain C++ without Qt; names are the system's bytes (SystemPath
// turns a QString into them).
//
// Error numbers: 0 none, 53 file not found, 75 path or file access error (a folder name, a file
// that exists but may not be written), 62 input past end of file, 13 a field that is not a number,
// 6 a number out of range, other values for the rest.
#include <string>
#include <string_view>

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

// ---- shared by SeqInput and SeqOutput ----

// A name the system can take: not empty, and no NUL inside, which would silently shorten it.
bool UsableName(std::string_view name);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);

// The error number for the reason (errno) an open of path failed, for reading or for writing.
int OpenError(int err, const std::string& path, bool output);

// The error number for the reason a write failed.
int WriteError(int err);

// Opened without blocking so that a pipe without a partner cannot hang the open; later reads
// and writes block as usual.
void ClearNonBlocking(int fd);
}  // namespace seqfile
