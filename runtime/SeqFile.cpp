// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SeqFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace seqfile;

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;

bool IsLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

bool EndsUnquotedText(int c)
{
    return c == ',' || IsLineEnd(c);
}

bool EndsNumber(int c)
{
    return c == ' ' || EndsUnquotedText(c);
}

bool Exists(const QByteArray& path)
{
    struct stat st { };
    return ::stat(path.constData(), &st) == 0;
}

// The folder part of a path: "." for a bare name, "/" for a name in the root.
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

bool ParentFolderExists(const QByteArray& path)
{
    struct stat st { };
    return ::stat(FolderOf(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// How the system's reasons for a failed open become the runtime's error numbers:
//   input:  no such name in an existing folder -> 53; a missing folder on the way, or a file
//           used as a folder -> 76; no read permission -> 70; a folder -> 75.
//   output: a folder, or a name that exists but may not be written (read-only file, read-only
//           file system, busy executable) -> 75; a missing folder -> 76; a name that cannot be
//           created in its folder -> 70.
//   both:   too long a name -> 52, no room -> 61, no descriptor -> 67, anything else -> 57.
int OpenError(int err, const QByteArray& path, bool output)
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

// A temporary file that cannot be made, or cannot take the target's name: the folder refuses it
// (the target itself may be writable, so this is no write protection of the file) or the rest.
int ReplaceError(int err, const QByteArray& path)
{
    if (err == EACCES || err == EPERM || err == EROFS)
        return kPermissionDenied;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG || err == EIO)
        return WriteError(err);
    return OpenError(err, path, true);
}

// The path as the system wants it; a NUL inside would silently shorten it.
bool EncodePath(const QString& path, QByteArray& encoded)
{
    encoded = QFile::encodeName(path);
    return !encoded.isEmpty() && !encoded.contains('\0');
}

// Opened without blocking so that a pipe without a partner cannot hang the open; later reads
// and writes block as usual.
void ClearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// The name that writing through `path` changes: a link in its last component, or a chain of them,
// leads to the file it points at (which need not exist yet). Links among the folders are left to
// the system. False, with errno set, for a loop.
bool FollowLinks(QByteArray& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        QByteArray target(qsizetype(std::max<off_t>(st.st_size, 0)) + 1, Qt::Uninitialized);
        const ssize_t got = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (got < 0 || got >= target.size())
            return true;  // changed under us: the system's own resolution decides
        target.truncate(got);
        const qsizetype slash = path.lastIndexOf('/');
        path = target.startsWith('/') || slash < 0 ? target : path.left(slash + 1) + target;
    }
    errno = ELOOP;
    return false;
}

// Number fields eight bytes at a time, without a branch per digit. The first byte of the eight is
// the lowest one of the number that holds them, and each byte has '0' taken off by an exclusive
// or, which leaves the digits, and only them, at 0 to 9.
uint64_t EightBytesLessZeros(const char* p)
{
    uint64_t eight;
    std::memcpy(&eight, p, sizeof eight);
    if constexpr (std::endian::native == std::endian::big)
        eight = __builtin_bswap64(eight);
    return eight ^ 0x3030303030303030u;
}

// How many of the eight are digits before the first that is not (8 when all are). Adding 0x76 sets
// the top bit of a byte from 10 up; a byte of 0x80 or more has it already. A carry out of a byte
// comes only from such a byte, so every byte below the first one marked is read right.
int LeadingDigits(uint64_t eight)
{
    const uint64_t marked = ((eight + 0x7676767676767676u) | eight) & 0x8080808080808080u;
    return marked == 0 ? 8 : std::countr_zero(marked) / 8;
}

// The value of the first n (1 to 8) digits: moved to the top, with zeros before them, then summed
// in pairs, fours and eights, each sum a byte, two or four bytes wide.
uint64_t DigitsValue(uint64_t eight, int n)
{
    uint64_t d = n == 8 ? eight : eight << (64 - 8 * n);
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    return (d * 10000 + (d >> 32)) & 0xFFFFFFFFu;
}

// ".name.XXXXXX": hidden, beside the target, and no longer than a name may be.
QByteArray TemporaryName(const QByteArray& target)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = '.' + target.left(NAME_MAX - 8) + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}
}  // namespace

// ---- input ----

SeqInput::SeqInput() = default;

SeqInput::~SeqInput()
{
    Close();
}

int SeqInput::Open(const QString& path)
{
    Close();
    QByteArray name;
    if (!EncodePath(path, name))
        return kBadFileName;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return OpenError(errno, name, false);
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kPathFileAccess;
    }
    ClearNonBlocking(fd);
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kBufferBytes);
    fd_ = fd;
    open_ = true;
    size_ = uint64_t(st.st_size);
    data_ = buffer_.get();
    pos_ = len_ = 0;
    return kOk;
}

int SeqInput::OpenBytes(QByteArray bytes, std::size_t window)
{
    Close();
    bytes_ = std::move(bytes);
    open_ = true;
    size_ = uint64_t(bytes_.size());
    bytesTaken_ = 0;
    window_ = window > 0 ? window : std::size_t(bytes_.size());
    data_ = bytes_.constData();
    pos_ = len_ = 0;
    return kOk;
}

void SeqInput::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    open_ = false;
    size_ = 0;
    bytes_.clear();
    bytesTaken_ = window_ = 0;
    data_ = nullptr;
    pos_ = len_ = 0;
}

bool SeqInput::IsOpen() const
{
    return open_;
}

uint64_t SeqInput::Size() const
{
    return size_;
}

bool SeqInput::Fill()
{
    if (fd_ < 0) {
        const std::size_t left = std::size_t(bytes_.size()) - bytesTaken_;
        if (!open_ || left == 0)
            return false;
        data_ = bytes_.constData() + bytesTaken_;
        pos_ = 0;
        len_ = std::min(window_, left);
        bytesTaken_ += len_;
        return true;
    }
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get(), kBufferBytes);
        if (got < 0 && errno == EINTR)
            continue;
        // A read error ends the input like the end of the file does.
        if (got <= 0)
            return false;
        pos_ = 0;
        len_ = std::size_t(got);
        return true;
    }
}

inline int SeqInput::Peek()
{
    if (pos_ < len_ || Fill())
        return static_cast<unsigned char>(data_[pos_]);
    return -1;
}

inline void SeqInput::Skip()
{
    ++pos_;
}

bool SeqInput::Eof()
{
    return !open_ || Peek() < 0;
}

// Spaces, as many as the budget allows.
void SeqInput::SkipSpaces(std::size_t& budget)
{
    while (budget > 0 && Peek() == ' ') {
        Skip();
        --budget;
    }
}

// After a field: trailing spaces, then one comma or one line end (CR LF counts as one).
void SeqInput::SkipDelimiter(std::size_t& budget)
{
    SkipSpaces(budget);
    const int c = Peek();
    if (c == ',' || c == '\n') {
        Skip();
    } else if (c == '\r') {
        Skip();
        if (Peek() == '\n')
            Skip();
    }
}

int SeqInput::InputText(QByteArray& field)
{
    if (!open_)
        return kBadFileName;
    std::size_t budget = kMaxFieldBytes;
    SkipSpaces(budget);
    int c = Peek();
    if (c < 0)
        return kPastEnd;
    QByteArray text;
    if (c == '"' && budget > 0) {
        Skip();
        --budget;
        while (budget > 0 && (c = Peek()) >= 0 && c != '"') {
            text.append(char(c));
            Skip();
            --budget;
        }
        if (c == '"' && budget > 0) {
            Skip();
            --budget;
            // Whatever stands between the closing quote and the delimiter is not part of the field.
            while (budget > 0 && (c = Peek()) >= 0 && !EndsUnquotedText(c)) {
                Skip();
                --budget;
            }
            std::size_t none = 0;
            SkipDelimiter(none);
        }
    } else {
        while (budget > 0 && (c = Peek()) >= 0 && !EndsUnquotedText(c)) {
            text.append(char(c));
            Skip();
            --budget;
        }
        std::size_t none = 0;
        SkipDelimiter(none);
    }
    field = std::move(text);
    return kOk;
}

// The usual shape of a number field, read at once: digits right at the read position, then a comma
// or a line end, all inside the bytes at hand. Anything else (spaces, a sign, more digits than a
// 32-bit number has, a value out of range, the end of the bytes at hand) is left to the general
// reading below, which gives the same result byte by byte; nothing is consumed then.
inline bool SeqInput::QuickNumber(int64_t lowest, int64_t highest, int64_t& value)
{
    const char* p = data_ + pos_;
    const char* const end = data_ + len_;
    const char* const digits = p;
    uint64_t magnitude = 0;
    if (end - p >= 8) {
        const uint64_t eight = EightBytesLessZeros(p);
        const int n = LeadingDigits(eight);
        if (n == 0)
            return false;
        magnitude = DigitsValue(eight, n);
        p += n;
    }
    // The ninth and tenth digits, or all of them near the end of the bytes at hand.
    while (p < end && p - digits < 10 && unsigned(*p - '0') <= 9) {
        magnitude = magnitude * 10 + unsigned(*p - '0');
        ++p;
    }
    if (p == digits || p == end)
        return false;
    if (*p == ',' || *p == '\n') {
        ++p;
    } else if (*p == '\r') {
        if (++p == end)
            return false;  // a LF that may follow is not at hand yet
        if (*p == '\n')
            ++p;
    } else {
        return false;
    }
    const auto number = int64_t(magnitude);
    if (number < lowest || number > highest)
        return false;
    value = number;
    pos_ = std::size_t(p - data_);
    return true;
}

int SeqInput::InputNumber(int64_t lowest, int64_t highest, int64_t& value)
{
    if (!open_)
        return kBadFileName;
    if (pos_ < len_ && QuickNumber(lowest, highest, value))
        return kOk;
    std::size_t budget = kMaxFieldBytes;
    SkipSpaces(budget);
    int c = Peek();
    if (c < 0)
        return kPastEnd;
    if (c == ' ')  // the spaces alone used up the field's bytes
        return kOverflow;

    bool negative = false;
    bool sign = false;
    bool digits = false;
    bool foreign = false;
    bool tooBig = false;
    bool cut = false;
    bool first = true;
    uint64_t magnitude = 0;
    while ((c = Peek()) >= 0 && !EndsNumber(c)) {
        if (budget == 0) {
            cut = true;
            break;
        }
        Skip();
        --budget;
        if (first && (c == '+' || c == '-')) {
            sign = true;
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            // Past any 32-bit value already; stop growing so the value cannot wrap.
            if (magnitude > (uint64_t(1) << 40))
                tooBig = true;
            else
                magnitude = magnitude * 10 + uint64_t(c - '0');
        } else {
            foreign = true;
        }
        first = false;
    }
    SkipDelimiter(budget);

    if (foreign || (sign && !digits))
        return kTypeMismatch;
    if (cut || tooBig)
        return kOverflow;
    const int64_t number = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (number < lowest || number > highest)
        return kOverflow;
    value = number;
    return kOk;
}

int SeqInput::InputInt16(int16_t& value)
{
    int64_t number = 0;
    const int e = InputNumber(INT16_MIN, INT16_MAX, number);
    if (e == kOk)
        value = int16_t(number);
    return e;
}

int SeqInput::InputInt32(int32_t& value)
{
    int64_t number = 0;
    const int e = InputNumber(INT32_MIN, INT32_MAX, number);
    if (e == kOk)
        value = int32_t(number);
    return e;
}

// ---- output ----

SeqOutput::SeqOutput() = default;

SeqOutput::~SeqOutput()
{
    Discard();
}

int SeqOutput::Open(const QString& path)
{
    Discard();
    QByteArray name;
    if (!EncodePath(path, name))
        return kBadFileName;

    struct stat st { };
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return OpenError(errno, name, true);
    if (exists && !S_ISREG(st.st_mode)) {
        // A folder, a device or a pipe: nothing to replace. It is opened as it always was, so it
        // takes the bytes as they come, or refuses as before.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0)
            return OpenError(errno, name, true);
        ClearNonBlocking(fd);
        fd_ = fd;
    } else {
        // A file that may not be written (read-only, a running program) is reported as such and
        // never replaced, although its folder would allow the rename. Opening it for writing,
        // without emptying it, asks the system exactly that.
        if (exists) {
            const int probe = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (probe < 0)
                return OpenError(errno, name, true);
            ::close(probe);
        }
        QByteArray target = name;
        if (!FollowLinks(target))
            return OpenError(errno, name, true);
        targetName_ = target.mid(target.lastIndexOf('/') + 1);
        if (targetName_.isEmpty())
            return kPathFileAccess;  // a name ending in "/" stands for a folder
        folderFd_ = ::open(FolderOf(target).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd_ < 0)
            return OpenError(errno, name, true);
        // A new file gets the permissions a new file always gets; a replacement starts private
        // and takes those of the file it replaces.
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            tempName_ = TemporaryName(targetName_);
            fd = ::openat(folderFd_, tempName_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                          exists ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            const int e = ReplaceError(errno, name);
            ::close(folderFd_);
            folderFd_ = -1;
            return e;
        }
        if (exists) {
            // Only root may give a file away; anyone else keeps it as their own.
            [[maybe_unused]] const int owner = ::fchown(fd, st.st_uid, st.st_gid);
            [[maybe_unused]] const int mode = ::fchmod(fd, st.st_mode & 07777);
        }
        fd_ = fd;
    }
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kBufferBytes);
    pendingError_ = kOk;
    used_ = 0;
    return kOk;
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

int SeqOutput::PrintLine(const QByteArray& line)
{
    Write(line.constData(), std::size_t(line.size()));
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
        if (e == kOk && ::renameat(folderFd_, tempName_.constData(), folderFd_, targetName_.constData()) != 0)
            e = ReplaceError(errno, targetName_);
        if (e != kOk)
            ::unlinkat(folderFd_, tempName_.constData(), 0);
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
        ::unlinkat(folderFd_, tempName_.constData(), 0);
        ::close(folderFd_);
        folderFd_ = -1;
    }
    used_ = 0;
    pendingError_ = kOk;
}
