// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QtTest>

#include "../support/TestFiles.h"
#include "SolveProcess.h"

using testfiles::Resealed;
using testfiles::Solve;
using testfiles::Solved;

namespace {

// The record of part of parts of the count of n, as the tool prints it (without its "\n").
QByteArray Part(int n, int part, int parts)
{
    // Part(12, 3, 7) runs --count 12 --part 3/7 --threads 2.
    const Solved r =
        Solve({"--count", QString::number(n), "--part", QString("%1/%2").arg(part).arg(parts), "--threads", "2"});
    // The "\n" is taken off because Join puts one back after each record. A failed run gives a
    // text in angle brackets, which is not JSON, so the caller's check fails and shows what the
    // tool said.
    return r.code == 0 && r.out.endsWith('\n') ? r.out.chopped(1) : QByteArray("<failed: " + r.err + ">");
}

// Ends every line with "\n", the last one too; an empty list gives an empty text. A row that needs
// an unfinished last line appends it to the result itself.
QByteArray Join(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines) {
        text += line + '\n';
    }
    return text;
}

}  // namespace

// --merge over the records of --part: the total, or one error with its own exit code and never a
// total. The records are the tool's own; the wrong ones are edited copies.
class TestMerge : public QObject {
    Q_OBJECT

private:
    // Part k is at index k - 1. Filled once, before the tests; they read it and edit only copies.
    QList<QByteArray> twelve_;  // parts 1..7 of 7 of the count of 12
    // Taken from the record of part 1, so the expected messages follow the scheme name the tool
    // itself writes.
    QByteArray scheme_;

private slots:
    // Qt Test runs this before the other slots and their data functions, which need both members;
    // if it fails, none of them runs.
    void initTestCase()
    {
        for (int part = 1; part <= 7; ++part) {
            twelve_.append(Part(12, part, 7));
        }
        const nlohmann::ordered_json first = testfiles::Json(twelve_[0]);
        // Checked before the field is read. On failure the record is printed, which then holds the
        // tool's error text from Part.
        QVERIFY2(first.is_object(), twelve_[0].constData());
        scheme_ = QByteArray::fromStdString(first["scheme"].get<std::string>());
    }

    // The parts in any order, over several files and standard input, once or more, add up to the
    // count; --stats adds the essentially different ones and the parts' times.
    void total()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.jsonl");
        const QString b = dir.filePath("b.jsonl");
        // Parts 5, 1, 3 and 1 again here, parts 7, 2, 6 and 4 in the other file: all seven, with
        // one repeat. Adding the repeat would put the total above 14200 by the count of part 1.
        QVERIFY(testfiles::WriteAll(a, Join({twelve_[4], twelve_[0], twelve_[2], twelve_[0]})));
        QVERIFY(testfiles::WriteAll(b, Join({twelve_[6], twelve_[1], twelve_[5], twelve_[3]})));
        const Solved files = Solve({"--merge", a, b, "--stats"});
        QCOMPARE(files.code, 0);
        QCOMPARE(files.out, QByteArray("14200\n"));
        // Only the start is compared, as the time differs from run to run.
        QVERIFY2(files.err.startsWith("essentially different: 1787\nparts: 7\npart time: "), files.err.constData());
        const Solved piped = Solve({"--merge", a, "-"}, Join({twelve_[6], twelve_[1], twelve_[5], twelve_[3]}));
        QCOMPARE(piped.code, 0);
        QCOMPARE(piped.out, QByteArray("14200\n"));
        // Without --stats a good merge writes nothing to standard error.
        QVERIFY(piped.err.isEmpty());
        // A count in one part is the count: 3 queens have none.
        const Solved none = Solve({"--merge", "-"}, Join({Part(3, 1, 1)}));
        // A total of zero is a success with code 0, unlike an input without records, which ends
        // with 10.
        QCOMPARE(none.code, 0);
        QCOMPARE(none.out, QByteArray("0\n"));
    }

    // Each wrong input: its exit code, its message (%1, %2: the files, %S: the scheme) and no
    // total; the files stay as they were.
    void wrongInput_data()
    {
        // The contents of the files, not their names: wrongInput writes element i to
        // part<i+1>.jsonl.
        QTest::addColumn<QList<QByteArray>>("files");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        const QList<QByteArray>& p = twelve_;
        // Takes the part's number from 1, while p is indexed from 0. The rows that use it expect
        // errors other than a wrong checksum, so the edited record must still carry a matching
        // one.
        const auto edit = [&](int part, auto change) { return Resealed(p[part - 1], change); };

        QTest::newRow("a part missing") << QList<QByteArray>{Join({p[0], p[1], p[2]}), Join({p[4], p[5], p[6]})} << 10
                                        << QByteArray("1 of the 7 parts of N 12 in 7 parts, scheme %S missing: 4");
        {
            // With only 1 and 3 present, 28 are missing. The message names the first twenty, 2 and
            // 4 to 22, and counts the other eight, 23 to 30.
            QList<QByteArray> two{Part(12, 1, 30), Part(12, 3, 30)};
            QTest::newRow("more than twenty missing")
                << QList<QByteArray>{Join(two)} << 10
                << QByteArray("28 of the 30 parts of N 12 in 30 parts, scheme %S missing: 2, 4, 5, 6, 7, 8, 9, 10, 11, "
                              "12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 and 8 more");
        }
        QTest::newRow("no records") << QList<QByteArray>{QByteArray()} << 10
                                    << QByteArray("no part records in the input");
        QTest::newRow("two results for one part")
            << QList<QByteArray>{Join(p),
                                 Join({edit(3, [](auto& r) { r["all"] = r["all"].template get<uint64_t>() + 1; })})}
            << 9
            << QByteArray("%2: line 1: part 3 counts <3+1> (<3d> essentially different), but <3> (<3d> essentially "
                          "different) in %1: line 3");
        // The first record sets N, K and the scheme that later ones must share; the message names
        // both places.
        QTest::newRow("another N") << QList<QByteArray>{Join({p[0], Part(11, 2, 7)})} << 8
                                   << QByteArray(
                                          "%1: line 2: a part of N 11 in 7 parts, scheme %S among the parts of N 12 "
                                          "in 7 parts, scheme %S (%1: line 1)");
        // Line numbers start again at 1 in each file.
        QTest::newRow("another K") << QList<QByteArray>{Join({p[0]}), Join({Part(12, 2, 8)})} << 8
                                   << QByteArray(
                                          "%2: line 1: a part of N 12 in 8 parts, scheme %S among the parts of N 12 "
                                          "in 7 parts, scheme %S (%1: line 1)");
        QTest::newRow("another scheme")
            << QList<QByteArray>{Join({p[0], edit(2, [](auto& r) { r["scheme"] = "other-1"; })})} << 8
            << QByteArray("%1: line 2: a part of N 12 in 7 parts, scheme other-1 among the parts of N 12 in 7 parts, "
                          "scheme %S (%1: line 1)");
        {
            QByteArray changed = p[1];
            // The search text is 6 characters long, so this is the first digit of the count.
            const qsizetype at = changed.indexOf("\"all\":") + 6;
            // The digit always changes and never becomes a leading 0, so the line stays valid JSON
            // and only the checksum can reject it: 2031 would become 9031.
            changed[at] = changed[at] == '9' ? '8' : '9';
            QTest::newRow("a count changed") << QList<QByteArray>{Join({p[0], changed})} << 7
                                             << QByteArray("%1: line 2: the checksum does not match the part record");
        }
        QTest::newRow("not JSON") << QList<QByteArray>{Join({p[0], p[1], "12 queens: 14200"})} << 6
                                  << QByteArray("%1: line 3: not a part record (not a JSON object)");
        // The cut record has no closing brace and no "\n"; an unfinished last line is still read
        // and judged.
        QTest::newRow("a line cut short") << QList<QByteArray>{Join({p[0]}) + p[1].left(40)} << 6
                                          << QByteArray("%1: line 2: not a part record (not a JSON object)");
        // This object lacks other fields too, but the missing checksum is reported first.
        QTest::newRow("JSON without a checksum") << QList<QByteArray>{Join({"{\"n\":12}"})} << 6
                                                 << QByteArray("%1: line 1: not a part record (no checksum)");
        QTest::newRow("a field missing") << QList<QByteArray>{Join({edit(1, [](auto& r) { r.erase("units"); })})} << 6
                                         << QByteArray(
                                                "%1: line 1: not a part record (not the fields of a part record)");
        QTest::newRow("a field of the wrong kind")
            << QList<QByteArray>{Join({edit(1, [](auto& r) { r["scheme"] = 1; })})} << 6
            << QByteArray("%1: line 1: not a part record (a field of the wrong kind)");
        QTest::newRow("N as text") << QList<QByteArray>{Join({edit(1, [](auto& r) { r["n"] = "12"; })})} << 6
                                   << QByteArray("%1: line 1: not a part record (a field of the wrong kind)");
        QTest::newRow("N of 28") << QList<QByteArray>{Join({edit(1, [](auto& r) { r["n"] = 28; })})} << 6
                                 << QByteArray("%1: line 1: not a part record (a field out of range)");
        // The limit is the record's own K: 8 is too high only because there are 7 parts.
        QTest::newRow("part beyond K") << QList<QByteArray>{Join({edit(7, [](auto& r) { r["part"] = 8; })})} << 6
                                       << QByteArray("%1: line 1: not a part record (a field out of range)");
        QTest::newRow("another format") << QList<QByteArray>{Join({edit(1, [](auto& r) { r["format"] = 2; })})} << 6
                                        << QByteArray(
                                               "%1: line 1: not a part record (a part record of another format)");
    }
    void wrongInput()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        // The expected counts of part 3, for the row that contradicts them.
        const nlohmann::ordered_json third = testfiles::Json(twelve_[2]);
        const uint64_t all3 = third["all"].get<uint64_t>();
        message.replace("<3+1>", QByteArray::number(all3 + 1))
            .replace("<3>", QByteArray::number(all3))
            .replace("<3d>", QByteArray::number(third["essentiallyDifferent"].get<uint64_t>()))
            .replace("%S", scheme_);
        QTemporaryDir dir;
        QStringList args{"--merge"};
        for (int i = 0; i < files.size(); ++i) {
            const QString path = dir.filePath(QString("part%1.jsonl").arg(i + 1));
            QVERIFY(testfiles::WriteAll(path, files[i]));
            args.append(path);
            // arg fills in the number and leaves the first percent sign: for i = 0 the text
            // searched for is "%1". Every occurrence is replaced, since a message may name one
            // file twice.
            message.replace(QString("%%1").arg(i + 1).toUtf8(), QFile::encodeName(path));
        }
        const Solved r = Solve(args);
        // The whole of standard error is compared, so one message is all the tool may print. It
        // comes before the code so that a failure shows the text.
        QCOMPARE(r.err, "marvisto-solve: " + message + "\n");
        QCOMPARE(r.code, code);
        QVERIFY(r.out.isEmpty());
        for (int i = 0; i < files.size(); ++i) {
            // args[0] is "--merge", so file i is at i + 1.
            QCOMPARE(testfiles::ReadAll(args[i + 1]), files[i]);
        }
    }

    // A file that cannot be read ends the merge before any total.
    void unreadable()
    {
        QTemporaryDir dir;
        const QString whole = dir.filePath("whole.jsonl");
        // This file alone would give the total, so the empty output below is due to the second
        // argument and not to missing parts.
        QVERIFY(testfiles::WriteAll(whole, Join(twelve_)));
        const QString missing = dir.filePath("missing.jsonl");
        const Solved gone = Solve({"--merge", whole, missing});
        QCOMPARE(gone.code, 6);
        QCOMPARE(gone.err, "marvisto-solve: " + QFile::encodeName(missing) + ": No such file or directory\n");
        QVERIFY(gone.out.isEmpty());
        // A folder can be named but not read as a file; it ends with the same code as a missing
        // file, but with its own message.
        const Solved folder = Solve({"--merge", whole, dir.path()});
        QCOMPARE(folder.code, 6);
        QCOMPARE(folder.err, "marvisto-solve: " + QFile::encodeName(dir.path()) + ": Is a directory\n");
        QVERIFY(folder.out.isEmpty());
    }
};

// Runs without a GUI, so no display is needed. The class is defined in a .cpp file, so its moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
