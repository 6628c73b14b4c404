#include "TextToNumber.h"

#include <algorithm>
#include <string>

namespace {
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads characters of `text` from `pos`, skipping blanks.
class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}
    QChar Peek()
    {
        while (pos_ < text_.size() && IsBlank(text_.at(pos_))) {
            ++pos_;
        }
        return pos_ < text_.size() ? text_.at(pos_) : QChar();
    }
    void Next() { ++pos_; }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};
}  // namespace

bool TextToInt32(const QString& text, int32_t& value)
{
    Reader in(text);
    bool negative = false;
    if (in.Peek() == u'+' || in.Peek() == u'-') {
        negative = in.Peek() == u'-';
        in.Next();
    }
    // The digits without leading zeros, and where the decimal point falls among them.
    std::string digits;
    int64_t pointAt = 0;
    bool seenPoint = false;
    for (QChar c = in.Peek(); IsDigit(c) || (c == u'.' && !seenPoint); c = in.Peek()) {
        in.Next();
        if (c == u'.') {
            seenPoint = true;
        } else if (digits.empty() && c == u'0') {
            pointAt -= seenPoint ? 1 : 0;
        } else {
            digits.push_back(char(c.unicode()));
            pointAt += seenPoint ? 0 : 1;
        }
    }
    const QChar e = in.Peek();
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
        in.Next();
        bool expNegative = false;
        if (in.Peek() == u'+' || in.Peek() == u'-') {
            expNegative = in.Peek() == u'-';
            in.Next();
        }
        int64_t exponent = 0;
        for (QChar c = in.Peek(); IsDigit(c); c = in.Peek()) {
            in.Next();
            exponent = std::min<int64_t>(exponent * 10 + (c.unicode() - u'0'), 1'000'000'000);
        }
        pointAt += expNegative ? -exponent : exponent;
    }
    // The number is 0.digits × 10^pointAt: the first pointAt digits are the integer part.
    const int64_t count = int64_t(digits.size());
    if (count == 0) {
        value = 0;
        return true;
    }
    if (pointAt > 10) {
        return false;   // eleven or more integer digits never fit
    }
    int64_t whole = 0;
    for (int64_t i = 0; i < pointAt; ++i) {
        whole = whole * 10 + (i < count ? digits[size_t(i)] - '0' : 0);
    }
    // Below 0.1 (pointAt < 0) the value rounds to 0; otherwise the first fraction digit and
    // whether anything non-zero follows it decide.
    int roundDigit = 0;
    bool restNonZero = false;
    if (pointAt >= 0 && pointAt < count) {
        roundDigit = digits[size_t(pointAt)] - '0';
        restNonZero = std::any_of(digits.begin() + pointAt + 1, digits.end(), [](char c) { return c != '0'; });
    }
    if (roundDigit > 5 || (roundDigit == 5 && (restNonZero || whole % 2 == 1))) {
        ++whole;
    }
    const int64_t result = negative ? -whole : whole;
    if (result < INT32_MIN || result > INT32_MAX) {
        return false;
    }
    value = int32_t(result);
    return true;
}
