// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <signal.h>

#include "../support/TestFiles.h"
#include "Chain.h"

namespace {

// Runs the solver as a child process and checks its exit code, standard output and standard error.
// Most tests go through Solve, which starts the tool, feeds it input, waits and hands back a
// Result; the slots ending in _data supply the rows. The memory, terminal and interrupt tests
// handle a QProcess themselves, because they need a shell, script(1) or a signal. The exit codes
// expected are 0 for success, 1 for failed output, 2 for bad arguments, 3 for too little memory, 4
// for a faulty placement, 5 for an unreadable file and 130 for an interrupt.
struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool; standard output or error can go to a file (such as /dev/full) instead of the pipe.
Result Solve(const QStringList& args, const QString& stdoutFile = QString(), const QByteArray& input = QByteArray(),
             const QString& stderrFile = QString())
{
    QProcess p;
    // Redirections must be set before the start to take effect. A redirected stream no longer
    // passes through QProcess, so its field in the Result comes back empty.
    if (!stdoutFile.isEmpty()) {
        p.setStandardOutputFile(stdoutFile);
    }
    if (!stderrFile.isEmpty()) {
        p.setStandardErrorFile(stderrFile);
    }
    p.start(MARVISTO_SOLVE_PATH, args);
    p.write(input);
    // Closing the channel gives the tool an end of file on standard input once the input is
    // written. Without it "--check -" would wait for more bytes until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // An exit code means something only after a normal exit, so a tool ended by a signal is
    // reported as -1, which none of the tests expects.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Whether the process has a handler for SIGINT, from the caught-signals mask in /proc.
bool CatchesInterrupt(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            // The text after the seven characters of "SigCgt:" is a hexadecimal mask in which
            // signal s has bit s - 1. SIGINT is 2, so a mask of 2 shifted right by 1 leaves 1: a
            // handler is set.
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGINT - 1) & 1) != 0;
        }
    }
    return false;
}

const QByteArray& kEight = testfiles::kEightQueensFile;

// Parses "i,column,row" CR LF records; false unless record k has number k and n records came.
bool ParseRecords(const QByteArray& text, int n, QueenArray& X, QueenArray& Y)
{
    // n records that each end in "\n" split into n + 1 pieces, the last one empty. A missing final
    // line end, or a record too many or too few, fails here before any field is read.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != n + 1 || !lines.last().isEmpty()) {
        return false;
    }
    // Both arrays count from 1, with index 0 left at zero, as CheckDiagonals is given them later.
    X.assign(static_cast<size_t>(n) + 1, 0);
    Y.assign(static_cast<size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const QByteArray& line = lines[k - 1];
        if (!line.endsWith('\r')) {
            return false;
        }
        const QList<QByteArray> fields = line.chopped(1).split(',');
        // toInt gives 0 for text that is not a number, which can't equal k, as k starts at 1.
        if (fields.size() != 3 || fields[0].toInt() != k) {
            return false;
        }
        // A coordinate that is not a number becomes 0 and does not fail here; validPlacements
        // catches it, since it expects the values 1 to n.
        X[k] = fields[1].toInt();
        Y[k] = fields[2].toInt();
    }
    return true;
}

}  // namespace

class TestSolveCli : public QObject {
    Q_OBJECT

private slots:
    void eightQueens()
    {
        // The output for 8 is compared byte for byte, so a different placement fails this test
        // even when it is valid.
        const Result r = Solve({"8"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, kEight);
        QVERIFY(r.err.isEmpty());
    }

    // The words in brackets only label the rows. The test checks the placement itself and not
    // which stage of the solver found it.
    void validPlacements_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("7 (chain)") << 7;
        QTest::newRow("200 (chain)") << 200;
        QTest::newRow("995 (third stage)") << 995;
        QTest::newRow("1000 (chain)") << 1000;
        QTest::newRow("5004 (third stage without block search)") << 5004;
    }
    void validPlacements()
    {
        QFETCH(int, n);
        const Result r = Solve({QString::number(n)});
        QCOMPARE(r.code, 0);
        QueenArray X, Y;
        QVERIFY(ParseRecords(r.out, n, X, Y));
        // Copies without the unused index 0. Once sorted, the values must be exactly 1 to n, which
        // proves at one stroke that no column or row is out of range, used twice or empty. That
        // leaves the diagonals for CheckDiagonals.
        std::vector<int32_t> xs(X.begin() + 1, X.end()), ys(Y.begin() + 1, Y.end());
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        for (int i = 0; i < n; ++i) {
            QCOMPARE(xs[i], i + 1);
            QCOMPARE(ys[i], i + 1);
        }
        QVERIFY(!CheckDiagonals(n, X, Y));
    }

    void stats()
    {
        // The search figures for 8 queens are pinned to exact values, so a change in the search
        // order shows up here even if the placement stays valid. The solver time varies from run
        // to run, so just its label is checked. The statistics go to standard error and leave the
        // eight records on standard output intact.
        const Result r = Solve({"--stats", "8"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains("stage: block\n"));
        QVERIFY(r.err.contains("pass: 1\n"));
        QVERIFY(r.err.contains("nodes: 4\n"));
        QVERIFY(r.err.contains("last countdown: 238\n"));
        QVERIFY(r.err.contains("solver time: "));
        QCOMPARE(r.out.count('\n'), 8);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("five") << QStringList{"5"};
        QTest::newRow("zero") << QStringList{"0"};
        QTest::newRow("empty") << QStringList{""};
        QTest::newRow("word") << QStringList{"eight"};
        QTest::newRow("negative") << QStringList{"-8"};
        QTest::newRow("fraction") << QStringList{"8.5"};
        QTest::newRow("trailing letter") << QStringList{"8x"};
        // One above the largest signed 32-bit value, 2147483647.
        QTest::newRow("above 32 bits") << QStringList{"2147483648"};
        QTest::newRow("two counts") << QStringList{"8", "9"};
        QTest::newRow("unknown option") << QStringList{"--fast", "8"};
        QTest::newRow("count 0") << QStringList{"--count", "0"};
        QTest::newRow("count 28") << QStringList{"--count", "28"};
        QTest::newRow("count of a word") << QStringList{"--count", "eight"};
        QTest::newRow("count without N") << QStringList{"--count"};
        QTest::newRow("count twice") << QStringList{"--count", "8", "--count", "9"};
        QTest::newRow("check without a file") << QStringList{"--check"};
        QTest::newRow("count and check") << QStringList{"--count", "8", "--check", "-"};
        QTest::newRow("count and a placement") << QStringList{"--count", "8", "8"};
        QTest::newRow("check and a placement") << QStringList{"8", "--check", "-"};
        QTest::newRow("threads without count") << QStringList{"--threads", "2", "8"};
        QTest::newRow("threads 0") << QStringList{"--count", "8", "--threads", "0"};
        QTest::newRow("threads 1025") << QStringList{"--count", "8", "--threads", "1025"};
        QTest::newRow("stats with check") << QStringList{"--stats", "--check", "-"};
        QTest::newRow("part without count") << QStringList{"--part", "1/2", "8"};
        QTest::newRow("journal without count") << QStringList{"--journal", "j", "8"};
        QTest::newRow("part without a value") << QStringList{"--count", "8", "--part"};
        QTest::newRow("journal without a file") << QStringList{"--count", "8", "--journal"};
        // Covers a part number below 1 or above the total, a total of 0 or 1000001, a missing
        // half, trailing text, words and a minus sign.
        for (const char* part : {"0/4", "5/4", "1/0", "1/1000001", "4", "/4", "1/", "1/4x", "a/b", "-1/4"}) {
            QTest::addRow("part %s", part) << QStringList{"--count", "8", "--part", part};
        }
        QTest::newRow("merge without files") << QStringList{"--merge"};
        // --stats after --merge is taken as an option and not as the name of a file, so there is
        // still nothing to merge.
        QTest::newRow("merge with only statistics") << QStringList{"--merge", "--stats"};
        QTest::newRow("merge and count") << QStringList{"--merge", "-", "--count", "8"};
        QTest::newRow("merge twice") << QStringList{"--merge", "-", "--merge", "-"};
        QTest::newRow("merge with threads") << QStringList{"--merge", "-", "--threads", "2"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        const Result r = Solve(args);
        // Each refusal must leave standard output empty, so that a script reading it can't take a
        // message for a result.
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void helpAndVersion()
    {
        const Result version = Solve({"--version"});
        QCOMPARE(version.code, 0);
        QCOMPARE(version.out, QByteArray("marvisto-solve " MARVISTO_VERSION "\n"));
        const Result help = Solve({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.startsWith("Usage: marvisto-solve"));
    }

    // A run that cannot have its memory ends with a message and exit code 3, never a crash.
    void notEnoughMemory()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("a sanitized program cannot start under a small address-space limit");
#endif
        QProcess p;
        // The limit is in KiB, so 262144 is 256 MiB of address space. exec puts the tool in the
        // shell's place, so the exit status and code read below are the tool's own. The single
        // quotes keep a path with spaces in one piece.
        p.start("/bin/sh", {"-c", QString("ulimit -v 262144; exec '%1' 100000000").arg(MARVISTO_SOLVE_PATH)});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3);
        QVERIFY(p.readAllStandardError().contains("not enough memory"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // Every output of the tool that cannot be written ends it with exit code 1 and the reason on
    // standard error (when that one can be written).
    void outputFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("errorFull");
        QTest::addColumn<QByteArray>("message");
        // /dev/full accepts being opened but fails each write with the error whose text is given
        // here, which makes a full disk easy to stage.
        const QByteArray full = "failed: No space left on device\n";
        QTest::newRow("placement") << QStringList{"1000"} << false << "writing the placement " + full;
        QTest::newRow("help") << QStringList{"--help"} << false << "writing the help text " + full;
        QTest::newRow("version") << QStringList{"--version"} << false << "writing the version " + full;
        // With standard error full there is nowhere to read a reason from, so such rows carry an
        // empty message and the test checks the exit code alone.
        QTest::newRow("placement statistics") << QStringList{"--stats", "8"} << true << QByteArray();
        QTest::newRow("count") << QStringList{"--count", "8"} << false << "writing the count " + full;
        QTest::newRow("count statistics") << QStringList{"--count", "8", "--stats"} << true << QByteArray();
        QTest::newRow("check: valid") << QStringList{"--check", "-"} << false << "writing the result " + full;
    }
    void outputFails()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, errorFull);
        QFETCH(QByteArray, message);
        // One stream goes to /dev/full while the other stays a pipe. The eight queens are given as
        // input in each row, though it is "--check -" that needs them.
        const Result r = errorFull ? Solve(args, QString(), kEight, "/dev/full") : Solve(args, "/dev/full", kEight);
        QCOMPARE(r.code, 1);
        if (!errorFull) {
            QVERIFY2(r.err.startsWith("marvisto-solve: ") && r.err.endsWith(message), r.err.constData());
        }
    }

    // --check on a file and on the same bytes through standard input, which cannot be read again
    // to name the first queen of a pair.
    void check_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("fileOut");
        QTest::addColumn<QByteArray>("pipeOut");
        QTest::addColumn<QByteArray>("err");  // after "marvisto-solve: <name>: "
        QTest::newRow("valid") << kEight << 0 << QByteArray("valid: 8 queens\n") << QByteArray("valid: 8 queens\n")
                               << QByteArray();
        // Both columns and both rows are used, so the shared diagonal is the one fault. It is a
        // result and goes to standard output with code 4, while the out-of-sequence row below is
        // an error: code 5, standard output empty and the reason on standard error.
        QTest::newRow("two queens on a diagonal")
            << QByteArray("1,1,1\r\n2,2,2\r\n") << 4 << QByteArray("line 2: queens 1 and 2 on one diagonal\n")
            << QByteArray("line 2: queen 2 on one diagonal with another queen\n") << QByteArray();
        QTest::newRow("empty") << QByteArray() << 4 << QByteArray("the file holds no queens\n")
                               << QByteArray("the file holds no queens\n") << QByteArray();
        QTest::newRow("out of sequence") << QByteArray("1,1,1\r\n3,2,2\r\n") << 5 << QByteArray() << QByteArray()
                                         << QByteArray("line 2: record number 3, expected 2\n");
    }
    void check()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QByteArray, fileOut);
        QFETCH(QByteArray, pipeOut);
        QFETCH(QByteArray, err);
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(bytes), bytes.size());
        // close writes out the buffered bytes so that the tool sees the whole file. The file stays
        // on disk until the QTemporaryFile is destroyed at the end of the test.
        file.close();
        const Result r = Solve({"--check", file.fileName()});
        QCOMPARE(r.code, code);
        QCOMPARE(r.out, fileOut);
        QCOMPARE(r.err,
                 err.isEmpty() ? QByteArray() : "marvisto-solve: " + QFile::encodeName(file.fileName()) + ": " + err);
        const Result piped = Solve({"--check", "-"}, QString(), bytes);
        QCOMPARE(piped.code, code);
        QCOMPARE(piped.out, pipeOut);
        // The same error has "standard input" where the first run has the file name, not the "-"
        // that was given as the argument.
        QCOMPARE(piped.err, err.isEmpty() ? QByteArray() : "marvisto-solve: standard input: " + err);
    }

    void checkNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A name inside a fresh temporary directory is sure not to exist.
        const QString missing = dir.filePath("missing.txt");
        const Result r = Solve({"--check", missing});
        QCOMPARE(r.code, 5);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, "marvisto-solve: " + QFile::encodeName(missing) + ": No such file or directory\n");
        // Linux lets a directory be opened for reading and fails the read instead, so this reaches
        // a later error than the missing file does.
        const Result folder = Solve({"--check", dir.path()});
        QCOMPARE(folder.code, 5);
        QCOMPARE(folder.err, "marvisto-solve: " + QFile::encodeName(dir.path()) + ": Is a directory\n");
    }

    void count_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");  // the start of standard error
        QTest::newRow("8") << QStringList{"--count", "8"} << QByteArray("92\n") << QByteArray();
        QTest::newRow("1") << QStringList{"--count", "1"} << QByteArray("1\n") << QByteArray();
        QTest::newRow("3") << QStringList{"--count", "3"} << QByteArray("0\n") << QByteArray();
        // 1787 times 8 is 14296, more than the 14200 counted, because a placement that is
        // symmetric itself has fewer than eight distinct turned and mirrored forms.
        QTest::newRow("12 on two threads, with statistics")
            << QStringList{"--stats", "--count", "12", "--threads", "2"} << QByteArray("14200\n")
            << QByteArray("essentially different: 1787\nthreads: 2\npeak memory: ");
    }
    void count()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Result r = Solve(args);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, out);
        // An empty err column demands that standard error be empty. Otherwise the fixed beginning
        // and the closing " s" are checked, and the memory and time between them are free to vary.
        QVERIFY2(err.isEmpty() ? r.err.isEmpty() : (r.err.startsWith(err) && r.err.endsWith(" s\n")),
                 r.err.constData());
    }

    // A count that cannot have the memory for its tables of halves (150 MB of address space for 15
    // threads) ends with exit status 3 and says so, whichever thread ran out.
    void countWithoutMemory()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("a sanitizer's runtime needs more address space than the limit leaves");
#endif
        QProcess p;
        // The path is passed as $0 of the shell command, so it needs no quoting inside the text.
        // && keeps the tool from running without the limit if ulimit fails, and exec makes the
        // exit code the tool's own.
        p.start("sh", {"-c", "ulimit -v 150000 && exec \"$0\" --count 18 --threads 15", MARVISTO_SOLVE_PATH});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        // The whole of standard error is compared, so several threads running out must still
        // produce a single message.
        QCOMPARE(p.readAllStandardError(), QByteArray("marvisto-solve: not enough memory to count 18 queens\n"));
    }

    // The percentage line appears only on a terminal (here one that script(1) provides) and is
    // cleared before the count is printed.
    void countProgress()
    {
        const QStringList args{"--count", "17", "--threads", "1"};
        // The first run has pipes for its output: the count must be right and standard error
        // empty, with no trace of progress.
        const Result plain = Solve(args);
        QCOMPARE(plain.out, QByteArray("95815104\n"));
        QVERIFY(plain.err.isEmpty());
        const QString script = QStandardPaths::findExecutable("script");
        if (script.isEmpty()) {
            QSKIP("script(1) is not installed");
        }
        QProcess p;
        // -q drops script's own messages, -e passes on the exit code of the tool, -c gives the
        // command, and the recording goes to /dev/null.
        p.start(script, {"-qec", QString("'%1' %2").arg(MARVISTO_SOLVE_PATH, args.join(' ')), "/dev/null"});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // The terminal carries both streams of the tool, so the progress and the count arrive
        // together in script's standard output.
        const QByteArray tty = p.readAllStandardOutput();
        QVERIFY2(tty.contains("\rcounting 17 queens: ") && tty.contains("%\r"), tty.constData());
        // The carriage return before the count shows that the cursor went back to the start of the
        // line first. The one after it comes from the terminal, which turns "\n" into "\r\n".
        QVERIFY2(tty.endsWith("\r95815104\r\n"), tty.constData());
    }

    // Ctrl+C ends a count at once with exit code 130.
    void countInterrupted()
    {
        QProcess p;
        p.start(MARVISTO_SOLVE_PATH, {"--count", "22"});
        // The process id is valid only once the process has started, and both the /proc lookup and
        // kill depend on it.
        QVERIFY(p.waitForStarted());
        // Ctrl+C before the count has taken it over would end the tool as a signal does.
        QVERIFY(QTest::qWaitFor([&] { return CatchesInterrupt(p.processId()); }, 10000));
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), SIGINT), 0);
        // A count of 22 takes hours: ending within seconds is ending at once.
        QVERIFY(p.waitForFinished(5000));
        // The exit must be a normal one with 130, that is 128 plus the number of SIGINT, 2. A tool
        // killed by the signal itself would show up as a crash exit. No partial count may be
        // printed.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 130);
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // A ten-million-queen file written by the tool, checked by it (slow: MARVISTO_SLOW_TESTS).
    void checkTenMillion()
    {
        if (qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        // Opening and closing gives a real file name for the tool's standard output to be
        // redirected to. The second run then checks it by that name, as a regular file.
        QTemporaryFile file;
        QVERIFY(file.open());
        file.close();
        QCOMPARE(Solve({"10000000"}, file.fileName()).code, 0);
        const Result r = Solve({"--check", file.fileName()});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("valid: 10000000 queens\n"));
    }
};

QTEST_GUILESS_MAIN(TestSolveCli)
#include "tst_cli.moc"
