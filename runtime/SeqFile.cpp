#include "SeqFile.h"

#include <QFile>

#include <cerrno>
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
    struct stat st {};
    return ::stat(path.constData(), &st) == 0;
}

bool ParentFolderExists(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat st {};
    return ::stat(parent.constData(), &st) == 0 && S_ISDIR(st.st_mode);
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
}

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
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kPathFileAccess;
    }
    ClearNonBlocking(fd);
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kBufferBytes);
    fd_ = fd;
    open_ = true;
    data_ = buffer_.get();
    pos_ = len_ = 0;
    return kOk;
}

int SeqInput::OpenBytes(QByteArray bytes)
{
    Close();
    bytes_ = std::move(bytes);
    open_ = true;
    data_ = bytes_.constData();
    pos_ = 0;
    len_ = std::size_t(bytes_.size());
    return kOk;
}

void SeqInput::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    open_ = false;
    bytes_.clear();
    data_ = nullptr;
    pos_ = len_ = 0;
}

bool SeqInput::IsOpen() const
{
    return open_;
}

bool SeqInput::Fill()
{
    if (fd_ < 0)
        return false;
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

// After a field: one comma or one line end (CR LF counts as one).
void SeqInput::SkipDelimiter(std::size_t& budget)
{
    int c;
    while (budget > 0 && (c = Peek()) == ' ') {
        Skip();
        --budget;
    }
    c = Peek();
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
    int c;
    while (budget > 0 && (c = Peek()) == ' ') {
        Skip();
        --budget;
    }
    c = Peek();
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

int SeqInput::InputNumber(int64_t lowest, int64_t highest, int64_t& value)
{
    if (!open_)
        return kBadFileName;
    std::size_t budget = kMaxFieldBytes;
    int c;
    while (budget > 0 && (c = Peek()) == ' ') {
        Skip();
        --budget;
    }
    c = Peek();
    if (c < 0)
        return kPastEnd;
    if (c == ' ')   // the spaces alone used up the field's bytes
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
    Close();
}

int SeqOutput::Open(const QString& path)
{
    Close();
    QByteArray name;
    if (!EncodePath(path, name))
        return kBadFileName;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return OpenError(errno, name, true);
    ClearNonBlocking(fd);
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(kBufferBytes);
    fd_ = fd;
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
    Flush();
    if (::close(fd_) != 0 && pendingError_ == kOk && errno != EINTR)
        pendingError_ = WriteError(errno);
    fd_ = -1;
    used_ = 0;
    const int e = pendingError_;
    pendingError_ = kOk;
    return e;
}
