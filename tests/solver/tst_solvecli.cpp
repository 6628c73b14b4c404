/*
 * Runs the solver program as a child process and checks what a caller sees: exit code, standard
 * output and standard error. Solve starts the program and collects the three, and ParseRecords
 * turns the output back into arrays that can be tested as a placement. The tests expect code 0 for
 * success, 1 for failed output, 2 for bad arguments and 3 for too little memory.
 */
#include <QtTest>

#include "Chain.h"

namespace {

struct Result {
    // Solve leaves -1 here for a child that crashed, which no expected exit code matches.
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// With stdoutFile set, the child writes straight to that file and out stays empty.
Result Solve(const QStringList& args, const QString& stdoutFile = QString()) {
    QProcess p;
    if (!stdoutFile.isEmpty()) {
        p.setStandardOutputFile(stdoutFile);
    }
    p.start(MARVISTO_SOLVE_PATH, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Parses "i,column,row" CR LF records; false unless record k has number k and n records came.
bool ParseRecords(const QByteArray& text, int n, QueenArray& X, QueenArray& Y) {
    const QList<QByteArray> lines = text.split('\n');
    // The last record ends in a line feed too, so the split gives one empty piece more: 9 pieces
    // for 8 records.
    if (lines.size() != n + 1 || !lines.last().isEmpty()) {
        return false;
    }
    X.assign(static_cast<size_t>(n) + 1, 0);
    Y.assign(static_cast<size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const QByteArray& line = lines[k - 1];
        if (!line.endsWith('\r')) {
            return false;
        }
        const QList<QByteArray> fields = line.chopped(1).split(',');
        // toInt gives 0 for text that is not a number, which never equals k, since k starts at 1.
        if (fields.size() != 3 || fields[0].toInt() != k) {
            return false;
        }
        X[k] = fields[1].toInt();
        Y[k] = fields[2].toInt();
    }
    return true;
}

}  // namespace

class TestSolveCli : public QObject {
    Q_OBJECT

private slots:
    void eightQueens() {
        const Result r = Solve({"8"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("1,2,1\r\n2,1,3\r\n3,4,5\r\n4,3,7\r\n5,6,2\r\n6,7,4\r\n7,8,6\r\n8,5,8\r\n"));
        QVERIFY(r.err.isEmpty());
    }

    void validPlacements_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("7 (chain)") << 7;
        QTest::newRow("200 (chain)") << 200;
        QTest::newRow("995 (third stage)") << 995;
        QTest::newRow("1000 (chain)") << 1000;
        // 5004 mod 60 = 24, which the chain construction cannot solve, and boards above 1000 skip
        // the block search. The stage is only a label here; the test checks the placement alone.
        QTest::newRow("5004 (third stage without block search)") << 5004;
    }
    void validPlacements() {
        QFETCH(int, n);
        const Result r = Solve({QString::number(n)});
        QCOMPARE(r.code, 0);
        QueenArray X, Y;
        QVERIFY(ParseRecords(r.out, n, X, Y));
        // Copies are sorted, because sorting X and Y themselves would break the pairs. Both must
        // come out as 1..n, so CheckDiagonals then gets only values on the board.
        std::vector<int32_t> xs(X.begin() + 1, X.end()), ys(Y.begin() + 1, Y.end());
        std::sort(xs.begin(), xs.end());
        std::sort(ys.begin(), ys.end());
        for (int i = 0; i < n; ++i) {
            QCOMPARE(xs[i], i + 1);
            QCOMPARE(ys[i], i + 1);
        }
        QVERIFY(!CheckDiagonals(n, X, Y));
    }

    void stats() {
        const Result r = Solve({"--stats", "8"});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains("stage: block\n"));
        QVERIFY(r.err.contains("pass: 1\n"));
        QVERIFY(r.err.contains("nodes: 4\n"));
        QVERIFY(r.err.contains("last countdown: 238\n"));
        QVERIFY(r.err.contains("solver time: "));
        // The statistics go to standard error, so standard output still holds just the 8 records.
        QCOMPARE(r.out.count('\n'), 8);
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("five") << QStringList{"5"};
        QTest::newRow("zero") << QStringList{"0"};
        QTest::newRow("empty") << QStringList{""};
        QTest::newRow("word") << QStringList{"eight"};
        QTest::newRow("negative") << QStringList{"-8"};
        QTest::newRow("fraction") << QStringList{"8.5"};
        QTest::newRow("trailing letter") << QStringList{"8x"};
        // 2147483648 is 2^31, one more than a signed 32-bit integer holds.
        QTest::newRow("above 32 bits") << QStringList{"2147483648"};
        QTest::newRow("two counts") << QStringList{"8", "9"};
        QTest::newRow("unknown option") << QStringList{"--fast", "8"};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        const Result r = Solve(args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void helpAndVersion() {
        const Result version = Solve({"--version"});
        QCOMPARE(version.code, 0);
        QCOMPARE(version.out, QByteArray("marvisto-solve 1.0.0\n"));
        const Result help = Solve({"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.startsWith("Usage: marvisto-solve"));
    }

    // A run that cannot have its memory ends with a message and exit code 3, never a crash.
    void notEnoughMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("an address-sanitized program cannot start under a small address-space limit");
#endif
        QProcess p;
        // ulimit counts in KiB, so the limit is 256 MiB, while two 32-bit arrays for 100000000
        // queens take 800 MB. It binds only this shell and the program that exec puts in its
        // place, whose exit status the test then sees directly.
        p.start("/bin/sh", {"-c", QString("ulimit -v 262144; exec '%1' 100000000").arg(MARVISTO_SOLVE_PATH)});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 3);
        QVERIFY(p.readAllStandardError().contains("not enough memory"));
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    void outputFails() {
        // /dev/full opens normally but fails each write with ENOSPC, so the error arises only once
        // the placement is written.
        const Result r = Solve({"1000"}, "/dev/full");
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("writing the placement failed"));
    }
};

// QProcess gets a core application object, and no display is needed.
QTEST_GUILESS_MAIN(TestSolveCli)
#include "tst_solvecli.moc"
