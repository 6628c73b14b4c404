// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A disk that fills up, for as long as the object lives: a write that would take any file of this
// process past `bytes` fails with EFBIG, as a full disk fails with ENOSPC. The limit binds root
// too and needs no mount, so it works in a container. The signal such a write raises is ignored
// meanwhile, so the write just fails.
#include <csignal>
#include <sys/resource.h>

namespace testfiles {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &before_) != 0)
            return;
        rlimit lowered = before_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (ok_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return ok_; }

private:
    rlimit before_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool ok_ = false;
};

}  // namespace testfiles
