// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include <signal.h>
#include <sys/file.h>

#include <set>

#include "../support/FileSizeLimit.h"
#include "../support/KnownCounts.h"
#include "../support/TestFiles.h"
#include "CountParts.h"
#include "QueenCount.h"
#include "SolveProcess.h"

using testfiles::Lines;
using testfiles::Resealed;
using testfiles::Solve;
using testfiles::Solved;

namespace {

QByteArray Join(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + '\n';
    }
    return text;
}

// The journal a count with args leaves in a fresh file.
QByteArray JournalOf(const QStringList& args)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal");
    const Solved r = Solve(args + QStringList{"--journal", path});
    return r.code == 0 ? testfiles::ReadAll(path) : "<failed: " + r.err + ">";
}

// "units: U, R of them from the journal" of --stats: R, or -1.
int Resumed(const QByteArray& err)
{
    const QRegularExpressionMatch m =
        QRegularExpression("\nunits: \\d+, (\\d+) of them from the journal\n").match(QString::fromUtf8(err));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Checks a finished journal of the count of n: the header it began with, every unit of the count
// once and their counts adding up to the count.
void CheckComplete(const QByteArray& journal, const QByteArray& header, const std::vector<bool>& inPart, uint64_t all)
{
    QVERIFY(journal.endsWith('\n'));
    const QList<QByteArray> lines = Lines(journal);
    QCOMPARE(lines.first(), header);
    std::set<uint64_t> units;
    uint64_t sum = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const nlohmann::ordered_json entry = testfiles::Json(lines[i]);
        QVERIFY2(entry.is_object(), lines[i].constData());
        QVERIFY2(units.insert(entry["unit"].get<uint64_t>()).second, lines[i].constData());
        sum += entry["all"].get<uint64_t>();
    }
    uint64_t wanted = 0;
    for (const bool in : inPart) {
        wanted += in;
    }
    QCOMPARE(uint64_t(units.size()), wanted);
    QCOMPARE(sum, all);
}

}  // namespace

// --journal: a count stopped in any way and started again with its journal gives the exact count;
// a journal of another count, or a damaged one, is refused and left as it was.
class TestJournal : public QObject {
    Q_OBJECT

private:
    QByteArray twelve_;        // the journal of the count of 12
    QList<QByteArray> lines_;  // its lines
    QByteArray eleven_;        // of the count of 11
    QByteArray part27_;        // of part 2/7 of the count of 12
    QByteArray part77_;        // of part 7/7 of it

private slots:
    void initTestCase()
    {
        twelve_ = JournalOf({"--count", "12", "--threads", "3"});
        lines_ = Lines(twelve_);
        QVERIFY2(lines_.size() > 10, twelve_.constData());
        eleven_ = JournalOf({"--count", "11"});
        part27_ = JournalOf({"--count", "12", "--part", "2/7"});
        part77_ = JournalOf({"--count", "12", "--part", "7/7"});
    }

    // Whatever a stop left of the journal, the count given it again is the whole count, takes the
    // whole entries from it, drops a torn last line and completes it.
    void resume_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<int>("resumed");
        const int entries = static_cast<int>(lines_.size()) - 1;
        const QByteArray half = Join(lines_.mid(0, 1 + entries / 2));
        QTest::newRow("no file yet") << false << QByteArray() << 0;
        QTest::newRow("empty") << true << QByteArray() << 0;
        QTest::newRow("the header torn") << true << lines_[0].left(25) << 0;
        QTest::newRow("the header alone") << true << Join({lines_[0]}) << 0;
        QTest::newRow("half the entries") << true << half << entries / 2;
        QTest::newRow("half and a torn line") << true << half + lines_[1 + entries / 2].left(20) << entries / 2;
        QTest::newRow("half and the last line without its end")
            << true << half + lines_[1 + entries / 2] << entries / 2;
        QTest::newRow("complete") << true << twelve_ << entries;
    }
    void resume()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, journal);
        QFETCH(int, resumed);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        if (exists) {
            QVERIFY(testfiles::WriteAll(path, journal));
        }
        const Solved r = Solve({"--count", "12", "--journal", path, "--stats", "--threads", "2"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("14200\n"));
        QVERIFY2(r.err.startsWith("essentially different: 1787\n"), r.err.constData());
        QCOMPARE(Resumed(r.err), resumed);
        const QByteArray after = testfiles::ReadAll(path);
        // The whole lines stay as they were; the count only appends.
        const QByteArray kept = Join(Lines(journal));
        QVERIFY(after.startsWith(kept));
        CheckComplete(after, lines_[0], std::vector<bool>(DescribeCount(12).units, true), 14200);
    }

    // A part resumed from its journal prints the record of the part counted at once.
    void partResumed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        const QList<QByteArray> lines = Lines(part27_);
        QVERIFY(testfiles::WriteAll(path, Join(lines.mid(0, 1 + (lines.size() - 1) / 2))));
        const Solved resumed = Solve({"--count", "12", "--part", "2/7", "--journal", path});
        const Solved atOnce = Solve({"--count", "12", "--part", "2/7"});
        QCOMPARE(resumed.code, 0);
        QCOMPARE(atOnce.code, 0);
        const nlohmann::ordered_json a = testfiles::Json(resumed.out.trimmed());
        const nlohmann::ordered_json b = testfiles::Json(atOnce.out.trimmed());
        for (const char* key : {"n", "part", "parts", "scheme", "all", "essentiallyDifferent", "units"}) {
            QVERIFY2(a[key] == b[key], key);
        }
        CheckComplete(testfiles::ReadAll(path), lines[0], PartUnits(DescribeCount(12).work, 2, 7),
                      b["all"].get<uint64_t>());
    }

    // Each journal that is not this count's: its exit code, its message (after "<file>: "), the
    // file as it was and no count.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");  // the start of it
        const QStringList twelve{"--count", "12"};
        const QList<QByteArray>& l = lines_;
        const QByteArray header = l[0];
        const QByteArray rest = Join(l.mid(1));
        const QByteArray other = "the journal is of another count (";

        QTest::newRow("another N") << eleven_ << twelve << 11 << other + "N 11, part 1/1, scheme ";
        QTest::newRow("another part") << part27_ << QStringList{"--count", "12", "--part", "3/7"} << 11
                                      << other + "N 12, part 2/7, scheme ";
        QTest::newRow("another K") << part27_ << QStringList{"--count", "12", "--part", "2/8"} << 11
                                   << other + "N 12, part 2/7, scheme ";
        QTest::newRow("the whole count's, for a part")
            << twelve_ << QStringList{"--count", "12", "--part", "1/2"} << 11 << other + "N 12, part 1/1, scheme ";
        QTest::newRow("another scheme") << Join({Resealed(header, [](auto& h) { h["scheme"] = "other-1"; })}) + rest
                                        << twelve << 11 << other + "N 12, part 1/1, scheme other-1 of ";
        QTest::newRow("another version") << Join({Resealed(header, [](auto& h) { h["version"] = "0.9.0"; })}) +
                rest << twelve << 11 << QByteArray(", version 0.9.0), not of this one (N 12, part 1/1, scheme ");

        QTest::newRow("no header") << rest << twelve << 12 << QByteArray("line 1: not the header of a count journal\n");
        {
            QByteArray changed = header;
            changed.replace("\"n\":12", "\"n\":13");
            QTest::newRow("the header changed")
                << Join({changed}) + rest << twelve << 12 << QByteArray("line 1: not the header of a count journal\n");
        }
        QTest::newRow("a line of something else") << Join(l.mid(0, 4)) + "hello\n" + Join(l.mid(4)) << twelve << 12
                                                  << QByteArray("line 5: not an entry of a count journal\n");
        QTest::newRow("an empty line") << Join(l.mid(0, 4)) + "\n" + Join(l.mid(4)) << twelve << 12
                                       << QByteArray("line 5: not an entry of a count journal\n");
        QTest::newRow("a torn line before the last") << Join(l.mid(0, 3)) + l[3].left(20) + "\n" +
                Join(l.mid(4)) << twelve << 12 << QByteArray("line 4: not an entry of a count journal\n");
        {
            QByteArray changed = l[2];
            const qsizetype at = changed.indexOf("\"all\":") + 6;
            changed[at] = changed[at] == '9' ? '8' : '9';
            QTest::newRow("a count changed") << Join({l[0], l[1], changed}) + Join(l.mid(3)) << twelve << 12
                                             << QByteArray("line 3: the checksum does not match the entry\n");
        }
        {
            const QByteArray unit = QByteArray::number(testfiles::Json(l[1])["unit"].get<uint64_t>());
            QTest::newRow("a unit twice")
                << twelve_ + Join({l[1]}) << twelve << 12
                << "line " + QByteArray::number(l.size() + 1) + ": unit " + unit + " is there twice\n";
        }
        // Unit 0 comes first in the cumulative work, so part 1 of every cut holds it.
        const QByteArray unitZero = Resealed(l[1], [](auto& e) { e["unit"] = 0; });
        QTest::newRow("a unit of another part")
            << part77_ + Join({unitZero}) << QStringList{"--count", "12", "--part", "7/7"} << 12
            << "line " + QByteArray::number(Lines(part77_).size() + 1) + ": unit 0 is not one of this part's\n";
        QTest::newRow("a unit beyond the count")
            << Join({header, Resealed(l[1], [](auto& e) { e["unit"] = 100000000; })}) << twelve << 12
            << QByteArray("line 2: unit 100000000 is not one of this part's\n");
    }
    void refused()
    {
        QFETCH(QByteArray, journal);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        QVERIFY(testfiles::WriteAll(path, journal));
        const Solved r = Solve(args + QStringList{"--journal", path});
        const QByteArray start = "marvisto-solve: " + QFile::encodeName(path) + ": ";
        QVERIFY2(r.err.startsWith(start) && r.err.endsWith("\n"), r.err.constData());
        QVERIFY2(message.endsWith('\n') ? r.err.mid(start.size()) == message : r.err.contains(message),
                 r.err.constData());
        QCOMPARE(r.code, code);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(testfiles::ReadAll(path), journal);
    }

    // A journal another count holds is not touched.
    void inUse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        const QByteArray half = Join(lines_.mid(0, 5));
        QVERIFY(testfiles::WriteAll(path, half));
        QFile held(path);
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
        const Solved r = Solve({"--count", "12", "--journal", path});
        QCOMPARE(r.err, "marvisto-solve: " + QFile::encodeName(path) + ": the journal is in use by another count\n");
        QCOMPARE(r.code, 11);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(testfiles::ReadAll(path), half);
    }

    // A journal that cannot be opened or written ends the count with exit code 1; what it holds
    // then serves the next run.
    void cannotWrite()
    {
        QTemporaryDir dir;
        const Solved folder = Solve({"--count", "12", "--journal", dir.path()});
        QCOMPARE(folder.code, 1);
        QCOMPARE(folder.err, "marvisto-solve: " + QFile::encodeName(dir.path()) + ": Is a directory\n");
        const QString path = dir.filePath("journal");
        Solved cut;
        {
            testfiles::FileSizeLimit limit(static_cast<rlim_t>(lines_[0].size() + 20 * lines_[1].size()));
            QVERIFY(limit.Active());
            cut = Solve({"--count", "12", "--journal", path});
        }
        QCOMPARE(cut.code, 1);
        QCOMPARE(cut.err,
                 "marvisto-solve: writing the journal " + QFile::encodeName(path) + " failed: File too large\n");
        QVERIFY(cut.out.isEmpty());
        const Solved again = Solve({"--count", "12", "--journal", path, "--stats"});
        QCOMPARE(again.out, QByteArray("14200\n"));
        QVERIFY(Resumed(again.err) > 0);
        CheckComplete(testfiles::ReadAll(path), lines_[0], std::vector<bool>(DescribeCount(12).units, true), 14200);
    }

    // On a terminal the percentage starts from the work the journal holds (slow: MARVISTO_SLOW_TESTS).
    void resumedProgress()
    {
        if (qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        const QString script = QStandardPaths::findExecutable("script");
        if (script.isEmpty()) {
            QSKIP("script(1) is not installed");
        }
        const QList<QByteArray> lines = Lines(JournalOf({"--count", "17", "--threads", "4"}));
        const QList<QByteArray> kept = lines.mid(0, 1 + (lines.size() - 1) / 2);
        const CountScheme scheme = DescribeCount(17);
        long double total = 0;
        for (const uint64_t w : scheme.work) {
            total += w;
        }
        long double done = 0;
        for (qsizetype i = 1; i < kept.size(); ++i) {
            done += scheme.work[testfiles::Json(kept[i])["unit"].get<uint64_t>()];
        }
        const int share = static_cast<int>(done * 100 / total);
        QVERIFY(share > 0);
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        QVERIFY(testfiles::WriteAll(path, Join(kept)));
        QProcess p;
        p.start(script,
                {"-qec", QString("'%1' --count 17 --threads 1 --journal '%2'").arg(MARVISTO_SOLVE_PATH, path),
                 "/dev/null"});
        QVERIFY(p.waitForFinished(300000));
        QCOMPARE(p.exitCode(), 0);
        const QString tty = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch first = QRegularExpression("\rcounting 17 queens: (\\d+)%").match(tty);
        QVERIFY2(first.hasMatch(), qPrintable(tty));
        QVERIFY2(first.captured(1).toInt() >= share, qPrintable(QString("%1 < %2").arg(first.captured(1)).arg(share)));
        QVERIFY2(tty.endsWith("\r95815104\r\n"), qPrintable(tty));
    }

    // Ctrl+C ends a count with a journal at once (exit 130), its entries synced; the same command
    // again goes on from them (slow: MARVISTO_SLOW_TESTS).
    void interruptedAndResumed()
    {
        if (qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("journal");
        const QStringList args{"--count", "18", "--part", "1/8", "--journal", path};
        QProcess p;
        p.start(MARVISTO_SOLVE_PATH, args + QStringList{"--threads", "1"});
        QVERIFY(p.waitForStarted());
        // Some units finished: the journal has its header and an entry.
        QVERIFY(QTest::qWaitFor([&] { return testfiles::ReadAll(path).count('\n') >= 2; }, 60000));
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), SIGINT), 0);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 130);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QByteArray left = testfiles::ReadAll(path);
        QVERIFY(left.endsWith('\n'));
        const Solved again = Solve(args + QStringList{"--threads", "4", "--stats"});
        const Solved atOnce = Solve({"--count", "18", "--part", "1/8", "--threads", "4"});
        QCOMPARE(again.code, 0);
        QCOMPARE(testfiles::Json(again.out.trimmed())["all"], testfiles::Json(atOnce.out.trimmed())["all"]);
        QCOMPARE(Resumed(again.err), static_cast<int>(left.count('\n')) - 1);
    }

    // A count of 18 killed up to 20 times at random moments and started again each time ends with
    // the exact count (slow: MARVISTO_SLOW_TESTS). Each run first prepares its tables, as long as a
    // trial run takes to journal its first unit; the moments fall after that, spread over about a
    // twentieth of the count's time each, so the kills fall all over the count and each run gets
    // some work done. A resumed run prepares less, so the count may end before the last kill.
    void killedAndResumed()
    {
        if (qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS")) {
            QSKIP("slow: runs in the test of label \"slow\"");
        }
        const QStringList args{"--count", "18", "--threads", "2"};
        const QByteArray expected = QByteArray::number(testfiles::kKnownAll[17]) + "\n";
        QElapsedTimer timer;
        timer.start();
        const Solved plain = Solve(args);
        const qint64 whole = timer.elapsed();
        QCOMPARE(plain.out, expected);
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("the kills' moments from seed %u; the count alone took %lld ms", seed, whole);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        qint64 setUp = 0;
        {
            const QString trial = dir.filePath("trial");
            QProcess p;
            timer.restart();
            p.start(MARVISTO_SOLVE_PATH, args + QStringList{"--journal", trial});
            QVERIFY(p.waitForStarted());
            // The header line, then one line a unit.
            while (Lines(testfiles::ReadAll(trial)).size() < 2) {
                QVERIFY2(!p.waitForFinished(2), "the trial count ended before it journalled a unit");
            }
            setUp = timer.elapsed();
            p.kill();
            QVERIFY(p.waitForFinished(10000));
        }
        qInfo("the first unit was journalled after %lld ms", setUp);
        const QString path = dir.filePath("journal");
        int grew = 0;
        qint64 size = 0;
        int kills = 0;
        for (int kill = 1; kill <= 20; ++kill) {
            QProcess p;
            p.start(MARVISTO_SOLVE_PATH, args + QStringList{"--journal", path});
            QVERIFY(p.waitForStarted());
            const int moment = static_cast<int>(
                setUp + random.bounded(static_cast<quint32>(std::max<qint64>(whole - setUp, 0) / 20 + 1)));
            if (p.waitForFinished(moment)) {
                // The runs before did the rest of the count, and their journal is all this one needed.
                QCOMPARE(p.exitStatus(), QProcess::NormalExit);
                QCOMPARE(p.exitCode(), 0);
                QCOMPARE(p.readAllStandardOutput(), expected);
                break;
            }
            p.kill();
            ++kills;
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            const qint64 now = QFileInfo(path).size();
            grew += now > size;
            size = now;
        }
        const Solved last = Solve(args + QStringList{"--journal", path, "--stats"});
        QCOMPARE(last.code, 0);
        QCOMPARE(last.out, expected);
        QVERIFY2(last.err.contains("essentially different: " + QByteArray::number(testfiles::kKnownDifferent[17])),
                 last.err.constData());
        qInfo("%d kills, the journal grew after %d of them", kills, grew);
        QVERIFY2(kills >= 5, qPrintable(QString("only %1 kills before the count ended").arg(kills)));
        QVERIFY2(grew >= 2 && Resumed(last.err) > 0, last.err.constData());
        CheckComplete(testfiles::ReadAll(path), Lines(testfiles::ReadAll(path)).first(),
                      std::vector<bool>(DescribeCount(18).units, true), testfiles::kKnownAll[17]);
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
