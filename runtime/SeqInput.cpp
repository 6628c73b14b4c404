// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SeqInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "EightDigits.h"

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
}  // namespace

SeqInput::SeqInput() = default;

SeqInput::~SeqInput()
{
    Close();
}

int SeqInput::Open(std::string_view name)
{
    Close();
    if (!UsableName(name))
        return kBadFileName;
    const std::string path(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return OpenError(errno, path, false);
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

int SeqInput::OpenBytes(std::string bytes, std::size_t window)
{
    Close();
    bytes_ = std::move(bytes);
    open_ = true;
    size_ = uint64_t(bytes_.size());
    bytesTaken_ = 0;
    window_ = window > 0 ? window : std::size_t(bytes_.size());
    data_ = bytes_.data();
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
    bytes_ = std::string();  // gives the bytes back, where clear() would keep them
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
        data_ = bytes_.data() + bytesTaken_;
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

int SeqInput::InputText(std::string& field)
{
    if (!open_)
        return kBadFileName;
    std::size_t budget = kMaxFieldBytes;
    SkipSpaces(budget);
    int c = Peek();
    if (c < 0)
        return kPastEnd;
    std::string text;
    if (c == '"' && budget > 0) {
        Skip();
        --budget;
        while (budget > 0 && (c = Peek()) >= 0 && c != '"') {
            text.push_back(char(c));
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
            text.push_back(char(c));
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
        const uint64_t eight = eight_digits::Load(p);
        const int n = eight_digits::LeadingDigits(eight);
        if (n == 0)
            return false;
        magnitude = eight_digits::Value(eight, n);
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
