#include "ThirdStage.h"

#include <stdexcept>

#include "Chain.h"

void LayThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY) {
    if (n < 4) {
        throw std::invalid_argument("the third stage needs n >= 4");
    }
    if (FerzX.size() < static_cast<size_t>(n) + 1 || FerzY.size() < static_cast<size_t>(n) + 1) {
        throw std::invalid_argument("FerzX and FerzY must hold n + 1 entries");
    }
    const int64_t size = n;
    const int32_t rest = n % 6;
    int64_t r = 0;
    const auto put = [&](int64_t column) {
        ++r;
        FerzX[r] = static_cast<int32_t>(column);
        FerzY[r] = static_cast<int32_t>(r);
    };
    // Even part.
    for (int64_t c = rest == 3 ? 4 : 2; c <= size; c += 2) {
        put(c);
    }
    if (rest == 3) {
        put(2);
    }
    // Odd part.
    if (rest == 2) {
        put(3);
        put(1);
        for (int64_t c = 7; c <= size; c += 2) {
            put(c);
        }
        put(5);
    } else if (rest == 3) {
        for (int64_t c = 5; c <= size; c += 2) {
            put(c);
        }
        put(1);
        put(3);
    } else {
        for (int64_t c = 1; c <= size; c += 2) {
            put(c);
        }
    }
}

bool RunThirdStage(int32_t n, QueenArray& FerzX, QueenArray& FerzY) {
    LayThirdStage(n, FerzX, FerzY);
    return !CheckDiagonals(n, FerzX, FerzY);
}
