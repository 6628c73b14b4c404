// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SeqFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace seqfile {

namespace {
bool Exists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

bool ParentFolderExists(const std::string& path)
{
    struct stat st { };
    return ::stat(FolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool UsableName(std::string_view name)
{
    return !name.empty() && name.find('\0') == std::string_view::npos;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// How the system's reasons for a failed open become the runtime's error numbers:
//   input:  no such name in an existing folder -> 53; a missing folder on the way, or a file
//           used as a folder -> 76; no read permission -> 70; a folder -> 75.
//   output: a folder, or a name that exists but may not be written (read-only file, read-only
//           file system, busy executable) -> 75; a missing folder -> 76; a name that cannot be
//           created in its folder -> 70.
//   both:   too long a name -> 52, no room -> 61, no descriptor -> 67, anything else -> 57.
int OpenError(int err, const std::string& path, bool output)
{
    switch (err) {
    case ENOENT:
        return !output && ParentFolderExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
        return kPathNotFound;
    case EISDIR:
    case ENXIO:
        return kPathFileAccess;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return output && Exists(path) ? kPathFileAccess : kPermissionDenied;
    case ENAMETOOLONG:
        return kBadFileName;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    default:
        return kDeviceIO;
    }
}

int WriteError(int err)
{
    return err == ENOSPC || err == EDQUOT || err == EFBIG ? kDiskFull : kDeviceIO;
}

void ClearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

}  // namespace seqfile
