// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a long solution file (1 GiB, about 37,000,000 records, unless the first argument gives
// another size in MiB): saving it, reading it with the program's reader and opening it through the
// main window, each against a plain write or read of as many bytes run beside it. Also reports the
// reader's peak memory above the arrays that the placement itself needs, the longest gap between
// two real runs of the window's event loop during a save in the window and during the load, and
// how long a close of the window made during the load waits before the window goes.
// Run it offscreen: QT_QPA_PLATFORM=offscreen marvisto-bench-files [MiB] [folder]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "../../tests/support/ProcessStatus.h"
#include "Declare.h"
#include "EventPump.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "OpenFileM.h"
#include "ProgramFolder.h"
#include "SaveFileM.h"
#include "frmForma.h"

namespace {
using Clock = std::chrono::steady_clock;
using testfiles::StatusKiB;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Resident memory now, with the peak reset to it.
long long ResetPeakKiB()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return StatusKiB("VmRSS:");
}

// Bytes above 8 a queen (two 32-bit numbers) at the peak since ResetPeakKiB gave `before`.
double OverheadPerQueen(long long before, int32_t n)
{
    return double(StatusKiB("VmHWM:") - before) * 1024.0 / double(n) - 8.0;
}

// The plain write beside the save: as many bytes in 64 KiB blocks, flushed to the disk.
double PlainWrite(const QString& path, qint64 bytes)
{
    const std::vector<char> block(64 * 1024, '7');
    const auto start = Clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (qint64 done = 0; fd >= 0 && done < bytes;) {
        const ssize_t put =
            ::write(fd, block.data(), std::size_t(std::min<qint64>(bytes - done, qint64(block.size()))));
        if (put <= 0)
            break;
        done += put;
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    const double s = Seconds(Clock::now() - start);
    QFile::remove(path);
    return s;
}

// The plain read beside the reader: the file in 64 KiB blocks, its line ends counted.
double PlainRead(const QString& path, long long& lines)
{
    std::vector<char> block(64 * 1024);
    const auto start = Clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    lines = 0;
    for (ssize_t got; fd >= 0 && (got = ::read(fd, block.data(), block.size())) > 0;)
        lines += std::count(block.data(), block.data() + got, '\n');
    if (fd >= 0)
        ::close(fd);
    return Seconds(Clock::now() - start);
}

bool SameAsSaved(int32_t n, const QueenArray& x, const QueenArray& y)
{
    if (x.size() < std::size_t(n) + 1 || y.size() < std::size_t(n) + 1)
        return false;
    for (int32_t i = 1; i <= n; ++i)
        if (x[std::size_t(i)] != int32_t((int64_t(i) * 7919) % n + 1) || y[std::size_t(i)] != n + 1 - i)
            return false;
    return true;
}
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    QTemporaryDir tmp(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench-files-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench-files-XXXXXX"));
    if (mib <= 0 || !tmp.isValid()) {
        std::fprintf(stderr, "usage: marvisto-bench-files [MiB] [folder]\n");
        return 2;
    }
    const QString path = tmp.filePath(QStringLiteral("placement.txt"));
    // About 29 bytes a record at this size: "12345678,1234567,12345678" and CR LF.
    const auto n = int32_t(std::min<qint64>(mib * 1024 * 1024 / 29, INT32_MAX - 1));

    double save = 0;
    {
        QueenArray x(std::size_t(n) + 1);
        QueenArray y(std::size_t(n) + 1);
        for (int32_t i = 1; i <= n; ++i) {
            x[std::size_t(i)] = int32_t((int64_t(i) * 7919) % n + 1);
            y[std::size_t(i)] = n + 1 - i;
        }
        const auto start = Clock::now();
        if (WriteSolutionFile(path, n, x, y) != 0) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        save = Seconds(Clock::now() - start);
    }
    const qint64 bytes = QFileInfo(path).size();
    const double mb = double(bytes) / 1e6;
    const double plainWrite = PlainWrite(tmp.filePath(QStringLiteral("plain.bin")), bytes);

    long long lines = 0;
    PlainRead(path, lines);  // the file now comes from the page cache, as for the runs below
    const double plainRead = PlainRead(path, lines);

    long long before = ResetPeakKiB();
    double read = 0;
    double readOverhead = 0;
    bool readRight = false;
    {
        int32_t kol = 0;
        QueenArray x;
        QueenArray y;
        const auto start = Clock::now();
        const int e = ReadSolutionFile(path, kol, x, y);
        read = Seconds(Clock::now() - start);
        readOverhead = OverheadPerQueen(before, n);
        readRight = e == 0 && kol == n && SameAsSaved(n, x, y);
    }

    SetProgramFolderForTests(tmp.path());
    SetFileDialogPresenter([&](const FileDialogRequest&) { return path; });
    SetMsgBoxPresenter([](const MsgBoxCall&) {});
    frmForma form;
    form.mLangRuEn_Click(1);
    form.resize(1280, 900);
    form.show();
    DoEventsNow();

    before = ResetPeakKiB();
    ResetPumpStats();
    auto start = Clock::now();
    form.mMenuOpen->trigger();
    const double open = Seconds(Clock::now() - start);
    const double openOverhead = OverheadPerQueen(before, n);
    const double gap = double(LongestPumpGap().count()) / 1000.0;
    const unsigned long long runs = RealPumpRuns();
    const bool openRight = KolFerzej == n && SameAsSaved(n, FerzX, FerzY);

    // Save information in the window, of the placement just opened (a run would offer it).
    const QString saved = tmp.filePath(QStringLiteral("saved.txt"));
    SetFileDialogPresenter([&](const FileDialogRequest&) { return saved; });
    form.mMenuSaveInfo->setEnabled(true);
    ResetPumpStats();
    start = Clock::now();
    form.mMenuSaveInfo->trigger();
    const double saveInWindow = Seconds(Clock::now() - start);
    const double saveGap = double(LongestPumpGap().count()) / 1000.0;
    const unsigned long long saveRuns = RealPumpRuns();
    const bool saveRight = QFileInfo(saved).size() == bytes;
    QFile::remove(saved);
    SetFileDialogPresenter([&](const FileDialogRequest&) { return path; });

    // A close while the next load is under way: the load gives up, the placement stays.
    KolFerzej = 8;
    FerzX = QueenArray{0, 2, 1, 4, 3, 6, 7, 8, 5};
    FerzY = QueenArray{0, 1, 3, 5, 7, 2, 4, 6, 8};
    Clock::time_point closed;
    // A third of the way into the load, as the one before took.
    QTimer::singleShot(std::max(1, int(open * 1000 / 3)), &form, [&] {
        closed = Clock::now();
        form.close();
    });
    form.mMenuOpen->trigger();
    const double closeWait = Seconds(Clock::now() - closed) * 1000.0;
    const bool closeRight = KolFerzej == 8 && FerzX.size() == 9 && !form.isVisible();

    std::printf("%lld records, %.0f MB\n\n", lines, mb);
    std::printf("| step | seconds | MB/s | against the plain one beside it | extra bytes a queen at the peak |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf("| plain write, flushed | %.2f | %.0f | 1.00 | |\n", plainWrite, mb / plainWrite);
    std::printf("| Save information (WriteSolutionFile) | %.2f | %.0f | %.2f | |\n", save, mb / save,
                save / plainWrite);
    std::printf("| Save information in the window | %.2f | %.0f | %.2f | |\n", saveInWindow, mb / saveInWindow,
                saveInWindow / plainWrite);
    std::printf("| plain read | %.2f | %.0f | 1.00 | |\n", plainRead, mb / plainRead);
    std::printf("| ReadSolutionFile | %.2f | %.0f | %.2f | %.2f |\n", read, mb / read, read / plainRead, readOverhead);
    std::printf("| Open information in the window | %.2f | %.0f | %.2f | %.2f |\n", open, mb / open, open / plainRead,
                openOverhead);
    std::printf("\nduring the save in the window: longest pump gap %.1f ms, %llu real pump runs\n", saveGap, saveRuns);
    std::printf("during the load: longest pump gap %.1f ms, %llu real pump runs\n", gap, runs);
    std::printf("a close during the next load: the window went %.1f ms later\n", closeWait);
    const bool right = readRight && openRight && saveRight && closeRight;
    std::printf("results %s\n", right ? "as saved" : "WRONG");
    SetFileDialogPresenter({});
    SetMsgBoxPresenter({});
    return right ? 0 : 1;
}
