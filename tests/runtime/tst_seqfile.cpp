// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Sequential text files: the field rules of the input side, the error numbers of the opens, and
// the output side's bytes and failed writes.
#include "SeqInput.h"
#include "SeqOutput.h"
#include "SystemPath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/FileSizeLimit.h"
#include "../support/TestFiles.h"

using testfiles::ReadAll;
using testfiles::WriteAll;

namespace {
// Targets are preset to these values so that a failed read which still stored something would
// show. "6:777" means error 6 with the 16-bit target untouched.
constexpr int16_t kUnchanged16 = 777;
constexpr int32_t kUnchanged32 = 777777;
const std::string kUnchangedText = "~";

// Runs one read per character of ops ('t' text, 's' 16-bit, 'l' 32-bit, 'e' end test) and
// describes each outcome as "error:value", the value being the target after the read.
QStringList RunOps(SeqInput& in, const QString& ops)
{
    QStringList results;
    for (QChar op : ops) {
        if (op == QLatin1Char('t')) {
            // A new preset for every read, so no result can be left over from the read before.
            std::string field = kUnchangedText;
            const int e = in.InputText(field);
            // The explicit length keeps zero bytes inside the field, and Latin-1 turns each byte
            // into exactly one character.
            results << QString::number(e) + QLatin1Char(':') +
                    QString::fromLatin1(field.data(), qsizetype(field.size()));
        } else if (op == QLatin1Char('s')) {
            int16_t value = kUnchanged16;
            const int e = in.InputInt16(value);
            results << QString::number(e) + QLatin1Char(':') + QString::number(value);
        } else if (op == QLatin1Char('l')) {
            int32_t value = kUnchanged32;
            const int e = in.InputInt32(value);
            results << QString::number(e) + QLatin1Char(':') + QString::number(value);
        } else {
            results << (in.Eof() ? QStringLiteral("eof") : QStringLiteral("more"));
        }
    }
    return results;
}
}  // namespace

// The input slots compare decoded fields and error numbers, the output slots the bytes and folder
// entries left behind. A slot that needs a folder makes its own, so none relies on files from
// another.
class TestSeqFile : public QObject {
    Q_OBJECT
private slots:
    void fieldRules_data();
    void fieldRules();
    void longFieldsAreCut();
    void readsAFileAcrossBuffers();
    void openErrors_data();
    void openErrors();
    void outputBytes();
    void failedWriteIsReported();
    void replacesWhole_data();
    void replacesWhole();
    void failureKeepsEarlierFile_data();
    void failureKeepsEarlierFile();
};

// Each row gives raw bytes, one letter per read, and one expected string per letter. "tse" reads a
// text, then a 16-bit number, then tests for the end. A failing read does not stop the row, so
// later strings also show where the failure left the reader.
void TestSeqFile::fieldRules_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("ops");
    QTest::addColumn<QStringList>("expected");

    const QString u16 = QString::number(kUnchanged16);
    const QString u32 = QString::number(kUnchanged32);

    // The end is reached right after the 1, so reading a number also takes the space and the line
    // end behind it.
    QTest::newRow("settings file as written")
        << QByteArray("[Language]\r\n 1 \r\n") << "tse" << QStringList{"0:[Language]", "0:1", "eof"};
    QTest::newRow("number without spaces")
        << QByteArray("[Language]\r\n1\r\n") << "tse" << QStringList{"0:[Language]", "0:1", "eof"};
    QTest::newRow("number after a comma")
        << QByteArray("[Language],1\r\n") << "tse" << QStringList{"0:[Language]", "0:1", "eof"};
    QTest::newRow("quoted section") << QByteArray("\"[Language]\"\r\n1\r\n") << "ts"
                                    << QStringList{"0:[Language]", "0:1"};
    QTest::newRow("leading spaces") << QByteArray("   [Language]\r\n    1\r\n") << "ts"
                                    << QStringList{"0:[Language]", "0:1"};
    // Text drops leading spaces but keeps trailing ones: the space before the comma is part of the
    // first field.
    QTest::newRow("unquoted text keeps its spaces")
        << QByteArray("[Language ] ,[language]") << "tt" << QStringList{"0:[Language ] ", "0:[language]"};
    // The comma inside the quotes is text, and " junk" is skipped up to the next comma. The third
    // read finds nothing left and returns 62.
    QTest::newRow("quoted text holds commas, drops the rest")
        << QByteArray("\"a, b\" junk,c\r\n") << "ttt" << QStringList{"0:a, b", "0:c", "62:~"};
    // Even a line end is text while the quote is open, so both lines make one field.
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("\"ab\r\ncd") << "te" << QStringList{"0:ab\r\ncd", "eof"};
    QTest::newRow("missing second line") << QByteArray("[Language]\r\n") << "tse"
                                         << QStringList{"0:[Language]", "62:" + u16, "eof"};
    // CR LF counts as one line end. Taken as two, it would put an empty field, read as 0, between
    // 1 and 2.
    QTest::newRow("line ends CR LF, CR, LF")
        << QByteArray("1\r\n2\r3\n4") << "lllle" << QStringList{"0:1", "0:2", "0:3", "0:4", "eof"};
    QTest::newRow("a space ends a number") << QByteArray("12 34,56") << "lll" << QStringList{"0:12", "0:34", "0:56"};
    QTest::newRow("spaces and a comma are one delimiter")
        << QByteArray("1  , 2 \r\n3") << "llle" << QStringList{"0:1", "0:2", "0:3", "eof"};
    // An empty field reads as 0 without an error. The two leading commas give "" and 0, then comes
    // 5, the blank line gives 0, and the last comma ends one more empty field before the end.
    QTest::newRow("empty fields") << QByteArray(",,5\r\n\r\n,") << "tlllle"
                                  << QStringList{"0:", "0:0", "0:5", "0:0", "0:0", "eof"};
    // The limits themselves fit and one step beyond gives 6. The third field fails, yet the fourth
    // is judged by itself, so a field that does not fit is still consumed.
    QTest::newRow("16-bit range") << QByteArray("32767,-32768,32768,-32769") << "ssss"
                                  << QStringList{"0:32767", "0:-32768", "6:" + u16, "6:" + u16};
    // The last number exceeds even 64 bits, so the range check may not depend on a wider integer
    // holding the whole value.
    QTest::newRow("32-bit range") << QByteArray("2147483647,-2147483648,2147483648,-2147483649,99999999999999999999")
                                  << "lllll"
                                  << QStringList{"0:2147483647", "0:-2147483648", "6:" + u32, "6:" + u32, "6:" + u32};
    // Overflow is judged by value and not by the number of digits.
    QTest::newRow("leading zeros") << QByteArray("000000000000000000000000000042") << "l" << QStringList{"0:42"};
    // One sign in front is allowed, and -0 is plain 0. A sign alone, two signs or a sign behind
    // the digits give 13.
    QTest::newRow("signs") << QByteArray("+7,-0,-,+-1,1-") << "lllll"
                           << QStringList{"0:7", "0:0", "13:" + u32, "13:" + u32, "13:" + u32};
    // A number in quotes is also refused with 13. Each refused field is consumed, so the 2 at the
    // end still reads correctly.
    QTest::newRow("a word is not a number") << QByteArray("abc,12a,1.5,\"3\",2") << "sssss"
                                            << QStringList{"13:" + u16, "13:" + u16, "13:" + u16, "13:" + u16, "0:2"};
    // The length 6 is needed because the data starts with a zero byte, where a plain C string
    // would end. After the 13, the 7 behind the comma is still waiting, hence "more".
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff\x7f,7", 6) << "le" << QStringList{"13:" + u32, "more"};
    // A comma that ends the input opens no further field: the next read gives 62 and not an empty
    // 0.
    QTest::newRow("past the end") << QByteArray("1,") << "llt" << QStringList{"0:1", "62:" + u32, "62:~"};
    // Spaces alone are no field either. The read returns 62, not 0, and uses them up.
    QTest::newRow("only spaces left") << QByteArray("    ") << "le" << QStringList{"62:" + u32, "eof"};
    QTest::newRow("empty input") << QByteArray() << "etl" << QStringList{"eof", "62:~", "62:" + u32};
}

void TestSeqFile::fieldRules()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, ops);
    QFETCH(QStringList, expected);
    // The same whether the bytes come at once or in pieces that cut fields and line ends apart.
    for (const std::size_t window : {0, 1, 2, 3, 5}) {
        // A new reader for each window size, so no position or buffered bytes carry over from the
        // pass before.
        SeqInput in;
        QCOMPARE(in.OpenBytes(input.toStdString(), window), seqfile::kOk);
        // Size reports the whole input, even with a window of a single byte.
        QCOMPARE(in.Size(), uint64_t(input.size()));
        QCOMPARE(RunOps(in, ops), expected);
    }
}

void TestSeqFile::longFieldsAreCut()
{
    // A megabyte without a delimiter: a read stores and examines at most kMaxFieldBytes bytes.
    const int size = 1024 * 1024 + 5;
    SeqInput in;
    in.OpenBytes(std::string(size, 'a') + ",b");
    std::string field;
    QCOMPARE(in.InputText(field), seqfile::kOk);
    QCOMPARE(field.size(), seqfile::kMaxFieldBytes);
    int reads = 1;
    std::size_t total = field.size();
    // What a cut leaves over comes back from the following reads, so nothing is lost. The limit of
    // 100 ends the loop should the end never be reported.
    while (!in.Eof() && reads < 100) {
        in.InputText(field);
        total += field.size();
        ++reads;
    }
    QCOMPARE(QByteArray::fromStdString(field), QByteArray("b"));
    // All the a's plus the one b; the comma between them belongs to no field.
    QCOMPARE(total, std::size_t(size) + 1);

    // A number field that long cannot fit any target: 6, the target unchanged, and the read
    // returns after one cut instead of running through the whole megabyte.
    in.OpenBytes(std::string(size, '7'));
    int32_t value = kUnchanged32;
    QCOMPARE(in.InputInt32(value), seqfile::kOverflow);
    QCOMPARE(value, kUnchanged32);
    // The digits behind the cut have not been read yet.
    QVERIFY(!in.Eof());
}

void TestSeqFile::readsAFileAcrossBuffers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("many.txt");
    QByteArray bytes;
    const int count = 40000;  // several read buffers' worth
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + ",-" + QByteArray::number(i) + "\r\n";
    QVERIFY(WriteAll(path, bytes));

    SeqInput in;
    QCOMPARE(in.Open(SystemPath(path)), seqfile::kOk);
    int i = 0;
    bool same = true;
    // One pass more than there are lines is allowed, so extra fields would make i differ from
    // count. The limit also ends the loop after a mismatch, since "same &&" then skips the reads
    // and the end is never reached.
    while (!in.Eof() && i < count + 1) {
        ++i;
        int32_t a = 0;
        int32_t b = 0;
        same = same && in.InputInt32(a) == 0 && in.InputInt32(b) == 0 && a == i && b == -i;
    }
    QVERIFY(same);
    QCOMPARE(i, count);
    in.Close();
    // A closed reader counts as being at its end, so a loop on Eof stops.
    QVERIFY(in.Eof());
}

void TestSeqFile::openErrors_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");

    // Made in the temporary folder: "file.txt" a file, "sub.d" a folder, "pipe" a named pipe.
    QTest::newRow("in: existing file") << false << "file.txt" << seqfile::kOk;
    // Only the last part of the path is missing here, which gives a different error from a folder
    // missing on the way, as in the next two rows.
    QTest::newRow("in: missing name") << false << "none.txt" << seqfile::kFileNotFound;
    QTest::newRow("in: missing folder") << false << "nodir/none.txt" << seqfile::kPathNotFound;
    QTest::newRow("in: a file used as folder") << false << "file.txt/x.txt" << seqfile::kPathNotFound;
    QTest::newRow("in: folder") << false << "sub.d" << seqfile::kPathFileAccess;
    // A plain open of a pipe for reading waits until someone writes. Nobody does here, so waiting
    // would hang the test.
    QTest::newRow("in: pipe does not block") << false << "pipe" << seqfile::kPathFileAccess;
    QTest::newRow("out: new file") << true << "new.txt" << seqfile::kOk;
    QTest::newRow("out: folder") << true << "sub.d" << seqfile::kPathFileAccess;
    QTest::newRow("out: missing folder") << true << "nodir/new.txt" << seqfile::kPathNotFound;
    QTest::newRow("out: a file used as folder") << true << "file.txt/x.txt" << seqfile::kPathNotFound;
    // The same for writing: a plain open waits for a reader, and this pipe has none.
    QTest::newRow("out: pipe without reader does not block") << true << "pipe" << seqfile::kPathFileAccess;
}

void TestSeqFile::openErrors()
{
    QFETCH(bool, output);
    QFETCH(QString, name);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(WriteAll(dir.filePath("file.txt"), "1\r\n"));
    QVERIFY(QDir(dir.path()).mkdir("sub.d"));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);

    const QString path = dir.filePath(name);
    if (output) {
        SeqOutput out;
        QCOMPARE(out.Open(SystemPath(path)), expected);
        QCOMPARE(out.IsOpen(), expected == seqfile::kOk);
        // Close returns kOk even after a failed Open; the error was already reported there.
        QCOMPARE(out.Close(), seqfile::kOk);
    } else {
        SeqInput in;
        QCOMPARE(in.Open(SystemPath(path)), expected);
        QCOMPARE(in.IsOpen(), expected == seqfile::kOk);
    }
}

void TestSeqFile::outputBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    // Longer than what is written below, so a tail of the old text would show.
    QVERIFY(WriteAll(path, "older and longer content"));
    SeqOutput out;
    QCOMPARE(out.Open(SystemPath(path)), seqfile::kOk);
    QCOMPARE(out.PrintLine("[Language]"), seqfile::kOk);
    QCOMPARE(out.PrintLine(""), seqfile::kOk);
    QCOMPARE(out.PrintLine(" 1 "), seqfile::kOk);
    QCOMPARE(out.Close(), seqfile::kOk);
    // Compared only after Close, because buffered lines need not have reached the file before. The
    // empty line adds just its CR LF.
    QCOMPARE(ReadAll(path), QByteArray("[Language]\r\n\r\n 1 \r\n"));

    // Opening for output empties the file even when nothing is written.
    QCOMPARE(out.Open(SystemPath(path)), seqfile::kOk);
    QCOMPARE(out.Close(), seqfile::kOk);
    QCOMPARE(ReadAll(path), QByteArray());
}

void TestSeqFile::failedWriteIsReported()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full on this system");
    // A short write fails only when the buffer goes out, so Close must report it.
    SeqOutput out;
    // This device can be opened, but every write to it fails for lack of space.
    QCOMPARE(out.Open("/dev/full"), seqfile::kOk);
    // Seven bytes with the line end, few enough to stay in the buffer, so no error is known yet.
    QCOMPARE(out.PrintLine("1,2,1"), seqfile::kOk);
    QCOMPARE(out.Close(), seqfile::kDiskFull);

    // A long write fails as soon as the buffer fills, and stays failed.
    QCOMPARE(out.Open("/dev/full"), seqfile::kOk);
    const QByteArray line(1000, 'x');
    int e = seqfile::kOk;
    // 200 lines of 1002 bytes make 200,400 bytes, enough to fill the buffer and bring the error
    // before the loop runs out.
    for (int i = 0; i < 200 && e == seqfile::kOk; ++i)
        e = out.PrintLine(line.toStdString());
    QCOMPARE(e, seqfile::kDiskFull);
    // Later calls repeat the first error. It lasts until the next Open: the reopening above
    // succeeded although the Close before it had failed.
    QCOMPARE(out.PrintLine("more"), seqfile::kDiskFull);
    QCOMPARE(out.Close(), seqfile::kDiskFull);
}

namespace {
// What a folder holds, hidden names included: a temporary file left behind would show.
QStringList Entries(const QString& folder)
{
    // On Unix, Qt lists pipes and links that point nowhere only when System is given. Sorting by
    // name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// stat follows links, so for a link this is the mode of what it points at. The result is 0 when
// nothing is there, as with a dangling link.
mode_t ModeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}
}  // namespace

// "written" is empty for the pipe and for /dev/null, where no ordinary file can be read back.
void TestSeqFile::replacesWhole_data()
{
    QTest::addColumn<QString>("target");   // what stands at out.txt
    QTest::addColumn<QString>("written");  // where the bytes end up
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("new file") << "none"
                              << "out.txt" << QStringList{"out.txt"};
    QTest::newRow("earlier file, its permissions kept") << "file"
                                                        << "out.txt" << QStringList{"out.txt"};
    QTest::newRow("link: what it points at is replaced") << "link"
                                                         << "real.txt" << QStringList{"out.txt", "real.txt"};
    QTest::newRow("link to a file yet to be made") << "dangling"
                                                   << "real.txt" << QStringList{"out.txt", "real.txt"};
    // Bytes for a pipe have to go into the pipe itself: a new file put in its place would never
    // reach the reader.
    QTest::newRow("pipe: written through, stays a pipe") << "pipe"
                                                         << "" << QStringList{"out.txt"};
    QTest::newRow("link to /dev/null") << "null"
                                       << "" << QStringList{"out.txt"};
}

void TestSeqFile::replacesWhole()
{
    QFETCH(QString, target);
    QFETCH(QString, written);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    const QString real = dir.filePath("real.txt");
    const QByteArray bytes = "1,2,1\r\n2,1,3\r\n";
    int reader = -1;
    if (target == "file") {
        QVERIFY(WriteAll(out, "earlier, longer content than the new one"));
        // Owner read and write, group read: 0640. Under the common umask 022 a new file would get
        // 0644, so the two can be told apart.
        QVERIFY(QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    } else if (target == "link" || target == "dangling") {
        if (target == "link")
            QVERIFY(WriteAll(real, "earlier"));
        // The link holds a relative name, which counts from the link's own folder and not from the
        // current one.
        QVERIFY(QFile::link("real.txt", out));
    } else if (target == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        // Opened before the output, which would otherwise be refused for want of a reader.
        // O_NONBLOCK lets this open return although nobody is writing yet.
        reader = ::open(QFile::encodeName(out).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
    } else if (target == "null") {
        QVERIFY(QFile::link("/dev/null", out));
    }
    const mode_t modeBefore = ModeOf(out);

    SeqOutput o;
    QCOMPARE(o.Open(SystemPath(out)), seqfile::kOk);
    QCOMPARE(o.Write(bytes.constData(), std::size_t(bytes.size())), seqfile::kOk);
    QCOMPARE(o.Close(), seqfile::kOk);

    // The folder holds just the expected names, so no helper file is left once Close has returned.
    QCOMPARE(Entries(dir.path()), entries);
    if (!written.isEmpty())
        QCOMPARE(ReadAll(dir.filePath(written)), bytes);
    if (target == "none")
        QCOMPARE(ModeOf(out) & 0777, mode_t(0666 & ~[] {
                     // The umask can be read only by setting it, so it is set to 0 and put back at
                     // once. With 022 the expected mode is 0666 & ~022 = 0644.
                     const mode_t m = ::umask(0);
                     ::umask(m);
                     return m;
                 }()));
    else if (target == "file")
        QCOMPARE(ModeOf(out) & 07777, modeBefore & 07777);
    else if (target == "link" || target == "dangling" || target == "null")
        QVERIFY(QFileInfo(out).isSymLink());
    if (target == "pipe") {
        QVERIFY(S_ISFIFO(ModeOf(out)));
        char got[64] = {};
        // The two lines are 7 bytes each, so 14 bytes are waiting. They outlast the writer's Close
        // because the reading end stayed open.
        QCOMPARE(::read(reader, got, sizeof got), ssize_t(bytes.size()));
        QCOMPARE(QByteArray(got, int(bytes.size())), bytes);
        ::close(reader);
    }
    if (target == "null")
        QVERIFY(S_ISCHR(ModeOf("/dev/null")));
}

// openError is what Open returns. closeError is what Close returns in the rows that call it; the
// dropped row never does.
void TestSeqFile::failureKeepsEarlierFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("openError");
    QTest::addColumn<int>("closeError");
    QTest::newRow("the disk fills up") << "full" << seqfile::kOk << seqfile::kDiskFull;
    QTest::newRow("dropped without Close") << "dropped" << seqfile::kOk << seqfile::kOk;
    QTest::newRow("a file that may not be written") << "protected" << seqfile::kPathFileAccess << seqfile::kOk;
}

void TestSeqFile::failureKeepsEarlierFile()
{
    QFETCH(QString, fault);
    QFETCH(int, openError);
    QFETCH(int, closeError);
    QTemporaryDir dir;
    const QString path = dir.filePath("earlier.txt");
    QProcess busy;
    if (fault == "protected" && ::geteuid() == 0) {
        // Root writes any read-only file, but no one writes a program while it runs.
        QVERIFY(QFile::copy("/bin/sleep", path));
        // Writing is permitted to the owner, so the running program is the only thing that can
        // refuse it.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        busy.start(path, {"60"});
        // The file is busy only once the program runs, so Open may not come earlier.
        QVERIFY(busy.waitForStarted());
    } else {
        QVERIFY(WriteAll(path, "the earlier file, kept whole"));
        if (fault == "protected")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    }
    // Taken after the setup, so the copied program or the read-only file counts as the earlier
    // state.
    const QByteArray before = ReadAll(path);
    const QStringList entries = Entries(dir.path());
    {
        const QByteArray line(1000, 'x');
        // Lives only in this block, so its destructor has run before the final comparison. In the
        // dropped case that is what ends the output.
        SeqOutput out;
        const int opened = out.Open(SystemPath(path));
        if (fault == "protected" && opened == seqfile::kOk)
            QSKIP("this system lets a running program be written");
        QCOMPARE(opened, openError);
        if (fault == "full") {
            testfiles::FileSizeLimit limit(100);
            QVERIFY(limit.Active());
            // 100 lines of 1002 bytes each. Which line first meets the limit depends on the
            // buffer, so the single results are not checked and Close has to report the failure.
            for (int i = 0; i < 100; ++i)
                out.PrintLine(line.toStdString());
            QCOMPARE(out.Close(), closeError);
        } else if (fault == "dropped") {
            // The line is accepted, yet without Close it may not replace the earlier text.
            QCOMPARE(out.PrintLine(line.toStdString()), seqfile::kOk);
        } else {
            // Without a successful Open there is nothing to print to: the error is kBadFileName,
            // not the one Open gave.
            QCOMPARE(out.PrintLine(line.toStdString()), seqfile::kBadFileName);
            QCOMPARE(out.Close(), closeError);
        }
    }
    // Ends the sleeping program well before its 60 seconds. In the other cases none was started,
    // and both calls do nothing.
    busy.kill();
    busy.waitForFinished();
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(Entries(dir.path()), entries);
}

// No window is made here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestSeqFile)
#include "tst_seqfile.moc"
