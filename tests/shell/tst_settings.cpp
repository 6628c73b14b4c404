// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file: where it lives, what the reader accepts, what the writer leaves on disk.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "../support/FileSizeLimit.h"
#include "../support/OtherUser.h"
#include "../support/TestFiles.h"
#include "ManM.h"
#include "ProgramFolder.h"
#include "ReadSettingsM.h"
#include "SaveFileINIm.h"
#include "SettingsPlace.h"

using namespace testfiles;

namespace {

// Bytes read by this process so far (the kernel's rchar), or -1 where the count is not kept.
qint64 BytesReadSoFar()
{
    // The file holds one counter a line, such as "rchar: 4096"; the six characters of the name and
    // colon are cut off and trimmed() drops the space before the number.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = io.readAll().split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of its _data twin. One object serves the whole run, so both temporary folders and whatever
// earlier tests left in them are still there for the later ones.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pathSeparator_data();
    void pathSeparator();
    void settingsPath_data();
    void settingsPath();

    void readerForms_data();
    void readerForms();
    void readerFailuresLeaveLanguage_data();
    void readerFailuresLeaveLanguage();
    void readerStopsEarlyOnHugeFiles_data();
    void readerStopsEarlyOnHugeFiles();

    void writerBytes_data();
    void writerBytes();
    void writerNeverCreatesImg();
    void backslashInTheProgramFolder();
    void writerFailuresAreSilent_data();
    void writerFailuresAreSilent();

    void settingsPlace_data();
    void settingsPlace();
    void ordinaryUserKeepsOwnLanguage();

    void programFolder();

private:
    // Shared by the tests, which keep apart by giving each case its own folder name under it.
    QTemporaryDir tmp_;
    // Stands in for the user's configuration folder. There is one user's settings file under it
    // for the whole run, so tests that need it absent depend on what ran before or clear it
    // themselves.
    QTemporaryDir config_;
    QString Folder(const QString& name, bool withImg);
};

// The user's own settings go to a folder of the test's.
void TestSettings::initTestCase()
{
    QVERIFY(tmp_.isValid() && config_.isValid());
    // Has to be set before any test saves or asks for UserSettingsPath(), or the tests would work
    // on the real settings of whoever runs them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

// Makes a program folder under tmp_, with or without its img folder, and returns its path. Callers
// build the name from a row's tag, so a tag must not contain "/". The result of mkpath is not
// checked here; a failure shows up when the test goes on to use the folder.
QString TestSettings::Folder(const QString& name, bool withImg)
{
    const QString folder = tmp_.filePath(name);
    QDir().mkpath(withImg ? folder + QStringLiteral("/img") : folder);
    return folder;
}

void TestSettings::pathSeparator_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QChar>("sep");
    QTest::newRow("unix folder") << QStringLiteral("/usr/lib/marvisto") << QChar('/');
    QTest::newRow("windows folder") << QStringLiteral("C:\\Games\\Marvisto") << QChar('\\');
    // The folder already ends in its separator, and the "\" at the end is the one clue to the kind
    // of path.
    QTest::newRow("drive root") << QStringLiteral("C:\\") << QChar('\\');
    // A "\" among "/" separators is a character of a folder name, not a separator.
    QTest::newRow("backslash in a folder name") << QStringLiteral("/home/a\\b/c") << QChar('/');
    QTest::newRow("root") << QStringLiteral("/") << QChar('/');
}

void TestSettings::pathSeparator()
{
    QFETCH(QString, folder);
    QFETCH(QChar, sep);
    QCOMPARE(ChoosePathSep(folder), sep);
}

void TestSettings::settingsPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("unix folder") << QStringLiteral("/opt/marvisto") << QStringLiteral("/opt/marvisto/img/Options.ini");
    QTest::newRow("windows folder") << QStringLiteral("C:\\Games\\Marvisto")
                                    << QStringLiteral("C:\\Games\\Marvisto\\img\\Options.ini");
    // A drive root keeps its own separator and still gets one appended.
    QTest::newRow("drive root") << QStringLiteral("C:\\") << QStringLiteral("C:\\\\img\\Options.ini");
}

void TestSettings::settingsPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    // The separator comes from ChoosePathSep rather than from the table, so a row fails if either
    // function is wrong.
    QCOMPARE(SettingsPath(folder, ChoosePathSep(folder)), path);
}

// In the rows that must be accepted, initial is the opposite of expected, so a reader that does
// nothing fails them. In the refused rows both are 0, and a 1 in the result means that the reader
// took something it should have left.
void TestSettings::readerForms_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact file, English") << kEnglishFile << 0 << 1;
    QTest::newRow("exact file, Russian") << kRussianFile << 1 << 0;
    QTest::newRow("number without spaces") << QByteArray("[Language]\r\n1\r\n") << 0 << 1;
    QTest::newRow("number after a comma") << QByteArray("[Language],1\r\n") << 0 << 1;
    QTest::newRow("quoted section") << QByteArray("\"[Language]\"\r\n 1 \r\n") << 0 << 1;
    QTest::newRow("leading spaces") << QByteArray("   [Language]\r\n     1\r\n") << 0 << 1;
    QTest::newRow("no line end after the number") << QByteArray("[Language]\r\n 1") << 0 << 1;
    // What follows the number is ignored: the 0 under the second section must not replace the 1
    // already read.
    QTest::newRow("lines after the number") << QByteArray("[Language]\r\n 1 \r\n[Other]\r\n 0 \r\n") << 0 << 1;

    QTest::newRow("lower-case section") << QByteArray("[language]\r\n 1 \r\n") << 0 << 0;
    QTest::newRow("space before the bracket") << QByteArray("[Language ]\r\n 1 \r\n") << 0 << 0;
    QTest::newRow("section without brackets") << QByteArray("Language\r\n 1 \r\n") << 0 << 0;
    // The section name has to be the first field; finding it further down the file is not enough.
    QTest::newRow("number first") << QByteArray(" 1 \r\n[Language]\r\n") << 0 << 0;
    QTest::newRow("2") << QByteArray("[Language]\r\n 2 \r\n") << 0 << 0;
    QTest::newRow("-1") << QByteArray("[Language]\r\n-1 \r\n") << 0 << 0;
    // 65537 is 65536 + 1, so cutting it to int16_t would give 1, a valid language. The row demands
    // that the range is checked on the full number.
    QTest::newRow("wraps to 1 in 16 bits") << QByteArray("[Language]\r\n 65537 \r\n") << 0 << 0;
    QTest::newRow("a word") << QByteArray("[Language]\r\n English \r\n") << 0 << 0;
    QTest::newRow("digit and letters") << QByteArray("[Language]\r\n 1st \r\n") << 0 << 0;
    QTest::newRow("missing second line") << QByteArray("[Language]\r\n") << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << 0 << 0;
    // The length is passed because the bytes contain zeros; without it QByteArray would stop at
    // the first one, and here that would leave an empty file.
    QTest::newRow("binary") << QByteArray("\x00\xff\x1b[L\r\x00\n\x89PNG\r\n\x1a\n", 16) << 0 << 0;
    // The length covers the 12 bytes of the section line and the 4 bytes after it.
    QTest::newRow("binary after the section") << QByteArray("[Language]\r\n\x00\x01\xff\xfe", 16) << 0 << 0;
}

void TestSettings::readerForms()
{
    QFETCH(QByteArray, content);
    QFETCH(int, initial);
    QFETCH(int, expected);
    const QString folder = Folder(QStringLiteral("forms-%1").arg(QTest::currentDataTag()), true);
    const QString path = SettingsPath(folder, QChar('/'));
    QVERIFY(WriteAll(path, content));

    // ReadSettings takes the language by reference and changes it only on a good file, so the
    // starting value is part of each case.
    int16_t lang = int16_t(initial);
    ReadSettings(path, lang);
    QCOMPARE(int(lang), expected);
}

void TestSettings::readerFailuresLeaveLanguage_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("no file") << QStringLiteral("none");
    QTest::newRow("no img folder") << QStringLiteral("noimg");
    QTest::newRow("a folder in place of the file") << QStringLiteral("folder");
    QTest::newRow("a pipe in place of the file") << QStringLiteral("fifo");
}

// A file that cannot be read must leave the language untouched, and return at once.
void TestSettings::readerFailuresLeaveLanguage()
{
    QFETCH(QString, what);
    // "none" and "noimg" differ only here: the first has an img folder without the file, the
    // second lacks the folder too.
    const QString folder = Folder(QStringLiteral("fail-") + what, what != QStringLiteral("noimg"));
    const QString path = SettingsPath(folder, QChar('/'));
    if (what == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(path));
    // No one writes to this pipe, so a plain blocking open for reading would wait for a writer and
    // hang the test instead of failing it.
    if (what == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    // Starts at 1, not 0, so that a reader which resets the language to 0 on failure is caught.
    int16_t lang = 1;
    ReadSettings(path, lang);
    QCOMPARE(int(lang), 1);
}

void TestSettings::readerStopsEarlyOnHugeFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // 16 MiB, large enough that reading even a sixteenth of the file stands out clearly from a
    // read of two short fields.
    const int huge = 16 * 1024 * 1024;
    QTest::newRow("a line without end") << QByteArray(huge, 'A') << 0;
    QTest::newRow("spaces without end") << QByteArray(huge, ' ') << 0;
    // Read in full, this number would be 1.
    QTest::newRow("a huge number field") << QByteArray("[Language]\r\n") + QByteArray(huge, '0') + "1" << 0;
    // The one row here that must succeed: both fields are complete before the junk begins, so the
    // size of the rest must not make the reader refuse the file.
    QTest::newRow("the exact file, then junk") << kEnglishFile + QByteArray(huge, '\x01') << 1;
}

// The reader needs two short fields: what it reads must not grow with the file. The kernel's
// count of bytes this process has read shows how much it took.
void TestSettings::readerStopsEarlyOnHugeFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    if (BytesReadSoFar() < 0)
        QSKIP("/proc/self/io is not available");
    const QString folder = Folder(QStringLiteral("huge-%1").arg(QTest::currentDataTag()), true);
    const QString path = SettingsPath(folder, QChar('/'));
    QVERIFY(WriteAll(path, content));

    int16_t lang = 0;
    // Taken after WriteAll, so that preparing the file does not count. The look at the counter
    // reads a little itself, which is tiny beside the limit below.
    const qint64 before = BytesReadSoFar();
    ReadSettings(path, lang);
    const qint64 taken = BytesReadSoFar() - before;
    // Removed before the checks, because a failing QCOMPARE returns from the function and would
    // leave the 16 MiB file behind until the end of the run.
    QFile::remove(path);
    QCOMPARE(int(lang), expected);
    // For 16 MiB of content the limit is about 1 MiB, which leaves room for buffered reading but
    // not for reading the file through.
    QVERIFY2(taken < content.size() / 16, qPrintable(QStringLiteral("read %1 bytes").arg(taken)));
}

void TestSettings::writerBytes_data()
{
    QTest::addColumn<int>("lang");
    // An empty value means that no file exists before the save, not that an empty one does.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Russian, new file") << 0 << QByteArray() << kRussianFile;
    QTest::newRow("English, new file") << 1 << QByteArray() << kEnglishFile;
    QTest::newRow("Russian over a longer file")
        << 0 << QByteArray("[Language]\r\n 1 \r\n[Window]\r\n maximised \r\n") << kRussianFile;
    // The old file is far longer than the new one, so writing over its start without cutting the
    // rest would leave junk at the end.
    QTest::newRow("English over junk") << 1 << QByteArray(5000, '\xff') << kEnglishFile;
}

void TestSettings::writerBytes()
{
    QFETCH(int, lang);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    const QString folder = Folder(QStringLiteral("write-%1").arg(QTest::currentDataTag()), true);
    const QString path = SettingsPath(folder, QChar('/'));
    if (!before.isEmpty())
        QVERIFY(WriteAll(path, before));

    SaveFileINI(folder, QChar('/'), int16_t(lang));
    QCOMPARE(ReadAll(path), bytes);

    // Starts from the other language (1 - 0 = 1, 1 - 1 = 0), so the comparison holds only if the
    // reader really took the value from the file just written.
    int16_t readBack = int16_t(1 - lang);
    ReadSettings(path, readBack);
    QCOMPARE(int(readBack), lang);
}

void TestSettings::writerNeverCreatesImg()
{
    const QString folder = Folder(QStringLiteral("write-noimg"), false);
    SaveFileINI(folder, QChar('/'), 1);
    // Hidden entries are listed as well, so a temporary file left under a dot name would also fail
    // the test.
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// The settings of a program in a folder whose name holds a "\" stay in that folder's img/.
void TestSettings::backslashInTheProgramFolder()
{
    // The C++ literal holds a single "\", which is an ordinary character in a Linux file name.
    const QString folder = Folder(QStringLiteral("prog\\dir"), true);
    const QChar sep = ChoosePathSep(folder);
    SaveFileINI(folder, sep, 1);
    // The expected path is spelled out with "/" instead of being built by SettingsPath, so a wrong
    // separator cannot hide in both sides. With "\" the file would be called
    // "prog\dir\img\Options.ini" and lie beside the folder.
    QCOMPARE(ReadAll(folder + QStringLiteral("/img/Options.ini")), kEnglishFile);
    // and no stray file named after the whole path appears beside the folder.
    QCOMPARE(QDir(tmp_.path()).entryList({QStringLiteral("prog*")}, QDir::AllEntries), QStringList{"prog\\dir"});
}

void TestSettings::writerFailuresAreSilent_data()
{
    QTest::addColumn<QString>("what");
    // Has to stay before the "fulluser" row: this case checks that no user's file exists, and that
    // row creates one and leaves it there.
    QTest::newRow("a file in place of img") << QStringLiteral("imgfile");
    QTest::newRow("a full disk under the program's file") << QStringLiteral("fullprogram");
    QTest::newRow("a full disk under the user's file") << QStringLiteral("fulluser");
}

// Root may write any file, so the failures come from names that are not files and from a disk
// that fills up; whatever was there stays as it was.
void TestSettings::writerFailuresAreSilent()
{
    QFETCH(QString, what);
    const bool imgFile = what == QStringLiteral("imgfile");
    // The img folder is left out in the first case because a plain file takes its name below.
    const QString folder = Folder(QStringLiteral("write-fail-") + what, !imgFile);
    const QString path = SettingsPath(folder, QChar('/'));
    if (imgFile)
        QVERIFY(WriteAll(folder + QStringLiteral("/img"), "keep"));
    if (what == QStringLiteral("fullprogram"))
        QVERIFY(WriteAll(path, kRussianFile));
    if (what == QStringLiteral("fulluser")) {
        QVERIFY(QDir().mkpath(path));  // the program's file cannot be replaced: the user's is written
        QVERIFY(QDir().mkpath(QFileInfo(UserSettingsPath()).absolutePath()));
        QVERIFY(WriteAll(UserSettingsPath(), kRussianFile));
    }
    {
        // A limit of 0 lets no file grow, which acts like a full disk; the img case needs no
        // limit, since its failure comes from the name. The braces end the object's life right
        // after the save, before the checks.
        testfiles::FileSizeLimit full(imgFile ? RLIM_INFINITY : 0);
        QVERIFY(full.Active());
        // Saves English over files that hold Russian, so an unchanged file proves that the failed
        // save did not touch it.
        SaveFileINI(folder, QChar('/'), 1);
    }
    if (imgFile) {
        QCOMPARE(ReadAll(folder + QStringLiteral("/img")), QByteArray("keep"));
        // A program folder without a real img folder must not send the settings to the user's file
        // instead.
        QVERIFY(!QFileInfo::exists(UserSettingsPath()));
    } else {
        // The earlier file whole, and no new one left beside it.
        const QString target = what == QStringLiteral("fulluser") ? UserSettingsPath() : path;
        QCOMPARE(ReadAll(target), kRussianFile);
        // Hidden files are listed too, so that a half-written temporary file beside the target is
        // noticed whatever its name.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Options.ini"});
    }
}

void TestSettings::settingsPlace_data()
{
    QTest::addColumn<bool>("img");
    QTest::addColumn<QString>("programFile");  // "none", "ru", "en" or "folder" (cannot be replaced)
    QTest::addColumn<QString>("userFile");     // "none", "ru" or "en"
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("written");  // where the close's English file goes: "program", "user" or "none"

    // The two files disagree on purpose: reading the user's file would give 1 instead of 0.
    QTest::newRow("writable program folder: the user's file is not looked at")
        << true << QStringLiteral("ru") << QStringLiteral("en") << 0 << QStringLiteral("program");
    QTest::newRow("writable program folder, no file yet")
        << true << QStringLiteral("none") << QStringLiteral("none") << 0 << QStringLiteral("program");
    // The user's file says English, yet the language stays 0: without img it is neither read nor
    // rewritten.
    QTest::newRow("no img: nothing is created anywhere")
        << false << QStringLiteral("none") << QStringLiteral("en") << 0 << QStringLiteral("none");
    QTest::newRow("protected program file: the user's file is read")
        << true << QStringLiteral("folder") << QStringLiteral("en") << 1 << QStringLiteral("user");
    // With nothing to read, 0 is simply the value the test starts from.
    QTest::newRow("protected program file, no user's file yet: created with its folder")
        << true << QStringLiteral("folder") << QStringLiteral("none") << 0 << QStringLiteral("user");
}

// The choice the start and the close make, through the same calls the program makes. The user's
// file starts from nothing in each row.
void TestSettings::settingsPlace()
{
    QFETCH(bool, img);
    QFETCH(QString, programFile);
    QFETCH(QString, userFile);
    QFETCH(int, read);
    QFETCH(QString, written);
    const QString folder = Folder(QStringLiteral("place-%1").arg(QTest::currentDataTag()), img);
    const QString program = SettingsPath(folder, QChar('/'));
    const QString user = UserSettingsPath();
    // This check must come before the next line, which deletes the folder of the user's file with
    // all its contents: a path outside config_ has to stop the test here.
    QVERIFY(user.startsWith(config_.path() + QLatin1Char('/')));
    QDir(QFileInfo(user).absolutePath()).removeRecursively();
    if (programFile == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(program));
    else if (programFile != QStringLiteral("none"))
        QVERIFY(WriteAll(program, programFile == QStringLiteral("en") ? kEnglishFile : kRussianFile));
    if (userFile != QStringLiteral("none")) {
        QVERIFY(QDir().mkpath(QFileInfo(user).absolutePath()));
        QVERIFY(WriteAll(user, userFile == QStringLiteral("en") ? kEnglishFile : kRussianFile));
    }
    // Stands for a missing file: the comparison after the save relies on ReadAll giving this same
    // text when the user's file still does not exist.
    const QByteArray userBefore = userFile == QStringLiteral("none") ? QByteArray("<unreadable>") : ReadAll(user);

    int16_t lang = 0;
    ReadSettings(SettingsReadPath(folder, QChar('/')), lang);
    QCOMPARE(int(lang), read);

    // SaveFileINI gets the program folder, not the path chosen for reading, and picks the place to
    // write by itself; the checks below show whether the two choices agree.
    SaveFileINI(folder, QChar('/'), 1);
    QCOMPARE(ReadAll(user), written == QStringLiteral("user") ? kEnglishFile : userBefore);
    if (written == QStringLiteral("program"))
        QCOMPARE(ReadAll(program), kEnglishFile);
    // The save must neither create a missing img folder nor remove an existing one.
    QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/img")), img);
}

// The installed case as an ordinary user meets it: a program folder that belongs to someone else,
// holding the administrator's English, kept from the user by its permissions.
void TestSettings::ordinaryUserKeepsOwnLanguage()
{
    const QString folder = Folder(QStringLiteral("installed"), true);
    const QString program = SettingsPath(folder, QChar('/'));
    QVERIFY(WriteAll(program, kEnglishFile));
    const QString config = tmp_.filePath(QStringLiteral("other-user-config"));
    QVERIFY(QDir().mkpath(config));
    // Corresponds to mode 0755: everyone may enter and read, only the owner may write.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // QTemporaryDir makes a folder that only its owner can enter, so without this the other user
    // could not reach anything below it.
    QVERIFY(QFile::setPermissions(tmp_.path(), open));
    QVERIFY(QFile::setPermissions(config, open | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // Both the folder and the file lose their write permission: with a writable folder the file
    // could still be replaced by a new one of the same name.
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/img"), open & ~QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

    // One start and close of the program: the language it starts in, then a switch to Russian.
    const auto startAndClose = [&folder] {
        // Starts at 0, so a result of 1 can only have been read from a file.
        int16_t lang = 0;
        ReadSettings(SettingsReadPath(folder, QChar('/')), lang);
        SaveFileINI(folder, QChar('/'), 0);
        return int(lang);
    };
    // The first call finds no user's file, reads 1 from the program's file and saves 0 for the
    // user; the second must then read that 0, although the program's file still says 1.
    const int first = AsOrdinaryUser(startAndClose);
    const int second = AsOrdinaryUser(startAndClose);
    // Put back before the checks, since a failing one returns at once and would leave later tests
    // with the wrong configuration folder.
    qputenv("XDG_CONFIG_HOME", savedConfig);

    QCOMPARE(first, 1);   // the administrator's default
    QCOMPARE(second, 0);  // the user's own choice, kept
    QCOMPARE(ReadAll(config + QStringLiteral("/marvisto/Options.ini")), kRussianFile);
    QCOMPARE(ReadAll(program), kEnglishFile);
}

void TestSettings::programFolder()
{
    const QString real = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QCOMPARE(ProgramFolder(), QDir::toNativeSeparators(real));
    // SettingsPath adds a separator of its own, so one at the end here would be doubled.
    QVERIFY(!ProgramFolder().endsWith(QChar('/')));

    // The folder set for tests comes back as given, even in a form foreign to the platform; this
    // lets other tests use any path.
    SetProgramFolderForTests(QStringLiteral("C:\\Games"));
    QCOMPARE(ProgramFolder(), QStringLiteral("C:\\Games"));
    // A null string lifts the override, and the real folder is returned again.
    SetProgramFolderForTests(QString());
    QCOMPARE(ProgramFolder(), QDir::toNativeSeparators(real));
}

// Runs with a QCoreApplication and no GUI, so no display is needed; applicationFilePath() in the
// test above depends on that application object.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
