// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SeqOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

using namespace seqfile;

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;

// A temporary file that cannot be made, or cannot take the target's name: the folder refuses it
// (the target itself may be writable, so this is no write protection of the file) or the rest.
int ReplaceError(int err, const std::string& path)
{
    if (err == EACCES || err == EPERM || err == EROFS)
        return kPermissionDenied;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG || err == EIO)
        return WriteError(err);
    return OpenError(err, path, true);
}

// The name that writing through `path` changes: a link in its last component, or a chain of them,
// leads to the file it points at (which need not exist yet). Links among the folders are left to
// the system. False, with errno set, for a loop.
bool FollowLinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string target(std::size_t(std::max<off_t>(st.st_size, 0)) + 1, '\0');
        const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
        if (got < 0 || std::size_t(got) >= target.size())
            return true;  // changed under us: the system's own resolution decides
        target.resize(std::size_t(got));
        const std::size_t slash = path.rfind('/');
        path = target.starts_with('/') || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    errno = ELOOP;
    return false;
}

// ".name.XXXXXX": hidden, beside the target, and no longer than a name may be.
std::string TemporaryName(const std::string& target)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> letter(0, int(sizeof kLetters) - 2);
    std::string name = '.' + target.substr(0, NAME_MAX - 8) + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[letter(random)];
    return name;
}
}  // namespace

SeqOutput::SeqOutput() = default;

SeqOutput::~SeqOutput()
{
    Discard();
}

int SeqOutput::Open(std::string_view path)
{
    Discard();
    if (!UsableName(path))
        return kBadFileName;
    const std::string name(path);
    struct stat st { };
    const bool exists = ::stat(name.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return OpenError(errno, name, true);
    const int e = exists && !S_ISREG(st.st_mode) ? OpenDirect(name) : OpenReplacement(name, exists ? &st : nullptr);
    if (e != kOk)
        return e;
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kBufferBytes);
    pendingError_ = kOk;
    used_ = 0;
    return kOk;
}

// A folder, a device or a pipe: nothing to replace. It is opened as it always was, so it takes the
// bytes as they come, or refuses as before.
int SeqOutput::OpenDirect(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return OpenError(errno, name, true);
    ClearNonBlocking(fd);
    fd_ = fd;
    return kOk;
}

// A regular file, or none yet: a temporary file beside the one the name leads to.
int SeqOutput::OpenReplacement(const std::string& name, const struct stat* existing)
{
    // A file that may not be written (read-only, a running program) is reported as such and never
    // replaced, although its folder would allow the rename. Opening it for writing, without
    // emptying it, asks the system exactly that.
    if (existing != nullptr) {
        const int probe = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (probe < 0)
            return OpenError(errno, name, true);
        ::close(probe);
    }
    std::string target = name;
    if (!FollowLinks(target))
        return OpenError(errno, name, true);
    targetName_ = target.substr(target.rfind('/') + 1);  // npos + 1 is 0: the whole name
    if (targetName_.empty())
        return kPathFileAccess;  // a name ending in "/" stands for a folder
    folderFd_ = ::open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        return OpenError(errno, name, true);
    const int fd = CreateTemporary(existing != nullptr);
    if (fd < 0) {
        const int e = ReplaceError(errno, name);
        ::close(folderFd_);
        folderFd_ = -1;
        return e;
    }
    if (existing != nullptr) {
        // Only root may give a file away; anyone else keeps it as their own.
        [[maybe_unused]] const int owner = ::fchown(fd, existing->st_uid, existing->st_gid);
        [[maybe_unused]] const int mode = ::fchmod(fd, existing->st_mode & 07777);
    }
    fd_ = fd;
    return kOk;
}

// A new file gets the permissions a new file always gets; a replacement starts private and takes
// those of the file it replaces. -1, with errno telling why, when none can be made.
int SeqOutput::CreateTemporary(bool replacing)
{
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName_ = TemporaryName(targetName_);
        fd = ::openat(folderFd_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                      replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

bool SeqOutput::IsOpen() const
{
    return fd_ >= 0;
}

int SeqOutput::Flush()
{
    std::size_t done = 0;
    while (done < used_ && pendingError_ == kOk) {
        const ssize_t put = ::write(fd_, buffer_.get() + done, used_ - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            pendingError_ = WriteError(put < 0 ? errno : ENOSPC);
        else
            done += std::size_t(put);
    }
    used_ = 0;
    return pendingError_;
}

int SeqOutput::Write(const char* data, std::size_t size)
{
    if (fd_ < 0)
        return kBadFileName;
    while (size > 0 && pendingError_ == kOk) {
        const std::size_t room = kBufferBytes - used_;
        const std::size_t part = size < room ? size : room;
        std::memcpy(buffer_.get() + used_, data, part);
        used_ += part;
        data += part;
        size -= part;
        if (used_ == kBufferBytes)
            Flush();
    }
    return pendingError_;
}

int SeqOutput::PrintLine(std::string_view line)
{
    Write(line.data(), line.size());
    return Write("\r\n", 2);
}

int SeqOutput::Close()
{
    if (fd_ < 0)
        return kOk;
    int e = Flush();
    const bool replacing = folderFd_ >= 0;
    // The temporary file takes the target's name only when every byte has reached the disk; a
    // failure on the way (some file systems tell of a full disk only here) keeps the earlier file.
    // EINVAL: a file system with nothing to flush.
    if (replacing && e == kOk && ::fsync(fd_) != 0 && errno != EINVAL)
        e = WriteError(errno);
    if (::close(fd_) != 0 && e == kOk && errno != EINTR)
        e = WriteError(errno);
    fd_ = -1;
    pendingError_ = kOk;
    if (replacing) {
        if (e == kOk && ::renameat(folderFd_, tempName_.c_str(), folderFd_, targetName_.c_str()) != 0)
            e = ReplaceError(errno, targetName_);
        if (e != kOk)
            ::unlinkat(folderFd_, tempName_.c_str(), 0);
        ::close(folderFd_);
        folderFd_ = -1;
    }
    return e;
}

void SeqOutput::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (folderFd_ >= 0) {
        ::unlinkat(folderFd_, tempName_.c_str(), 0);
        ::close(folderFd_);
        folderFd_ = -1;
    }
    used_ = 0;
    pendingError_ = kOk;
}
