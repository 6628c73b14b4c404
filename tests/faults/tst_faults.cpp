// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Faults met through the real commands of the main window: saving to a full disk, to a disk that
// fills up while an earlier file waits to be replaced, into a missing folder or onto a folder;
// opening a missing, empty, rejected or unreadable file or one that vanishes after the dialog; a
// settings file or "img" folder that is broken in some way. Each must end in its documented
// message (or, for the settings, in silence) with nothing of the program's state or of an earlier
// file lost. CI runs as root, so no case relies on permission bits: writes fail on /dev/full, past
// a file size limit, in a missing folder or on a folder name.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <unistd.h>

#include "../support/FileSizeLimit.h"
#include "../support/TestFiles.h"
#include "Declare.h"
#include "EventPump.h"
#include "FileDialog.h"
#include "ManM.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "ReadSettingsM.h"
#include "SettingsPlace.h"
#include "TextBox.h"
#include "frmForma.h"

using namespace testfiles;

namespace {
// The solution file of a placement, as the format prescribes.
QByteArray SolutionBytes(int32_t n, const QueenArray& x, const QueenArray& y)
{
    QByteArray bytes;
    for (int32_t i = 1; i <= n; ++i)
        bytes += QByteArray::number(i) + ',' + QByteArray::number(x[size_t(i)]) + ',' +
            QByteArray::number(y[size_t(i)]) + "\r\n";
    return bytes;
}

// A little-endian field of a BMP header, or 0 when the bytes end before it: each read checks the
// length itself, so no field is read past the end of a short file.
template <typename T>
T HeaderField(const QByteArray& bytes, qsizetype at)
{
    if (bytes.size() < at + qsizetype(sizeof(T)))
        return 0;
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// The pixels of a 24-bit bottom-up BMP, or a null image when the bytes are not one.
QImage ReadBmp24(const QByteArray& bytes)
{
    if (bytes.size() < 54 || !bytes.startsWith("BM") || HeaderField<quint16>(bytes, 28) != 24)
        return {};
    const int width = int(HeaderField<quint32>(bytes, 18));
    const int height = int(HeaderField<quint32>(bytes, 22));
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    if (bytes.size() != 54 + qsizetype(rowBytes) * height)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(bytes.constData()) + 54 + qsizetype(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    return image;
}
// What a folder holds, hidden names included: a temporary file left behind would show.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}
}  // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveFaults_data();
    void saveFaults();
    void openFaults_data();
    void openFaults();
    void settingsFaults_data();
    void settingsFaults();
    void closeDuringLoad();

private:
    void StartWindow();
    void RunEight();
    QString Path(const QString& name) const { return tmp_->filePath(name); }

    std::unique_ptr<QTemporaryDir> tmp_;
    std::unique_ptr<frmForma> form_;
    QList<MsgBoxCall> messages_;
    std::function<QString()> dialog_;
    int dialogs_ = 0;
};

void TestFaults::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    SetProgramFolderForTests(tmp_->path());
    // Each case starts without a user's own settings file.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
    messages_.clear();
    dialogs_ = 0;
    dialog_ = [] { return QString(); };
    SetMsgBoxPresenter([this](const MsgBoxCall& call) { messages_.append(call); });
    SetFileDialogPresenter([this](const FileDialogRequest&) {
        ++dialogs_;
        return dialog_();
    });
    LangIndex = 0;
    KolFerzej = 0;
    FerzX.clear();
    FerzY.clear();
}

void TestFaults::cleanup()
{
    form_.reset();
    SetMsgBoxPresenter({});
    SetFileDialogPresenter({});
    SetProgramFolderForTests(QString());
    tmp_.reset();
}

// The program's own start-up: the language from the settings file, then the window in that language.
void TestFaults::StartWindow()
{
    Main();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<frmForma*>(window)) {
            // The test owns the window from here, so it must not delete itself on close.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form_.reset(form);
        }
    }
    QVERIFY(form_ != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestFaults::RunEight()
{
    form_->txtKolFerzej->clear();
    QTest::keyClicks(form_->txtKolFerzej, QStringLiteral("8"));
    QTest::mouseClick(form_->kStart, Qt::LeftButton);
    QCOMPARE(messages_.size(), 1);
    QVERIFY(form_->mMenuSaveInfo->isEnabled());
    QVERIFY(form_->mMenuSavePic->isEnabled());
    messages_.clear();
}

void TestFaults::saveFaults_data()
{
    QTest::addColumn<bool>("picture");  // "Save the picture", else "Save information"
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("target");   // "full", "fills" (an earlier file), "missing" or "folder"
    QTest::addColumn<QString>("answer");   // what the dialog returns, in the temporary folder
    QTest::addColumn<QString>("saved");    // the name the command ends up with
    QTest::addColumn<QString>("message");  // %1: that name's full path

    QTest::newRow("information, full disk") << false << 1 << "full"
                                            << "full.txt"
                                            << "full.txt"
                                            << "File «%1» can not be saved.";
    QTest::newRow("information, full disk, Russian") << false << 0 << "full"
                                                     << "full.txt"
                                                     << "full.txt"
                                                     << "Файл «%1» сохранить не возможно.";
    QTest::newRow("information, disk fills up") << false << 0 << "fills"
                                                << "earlier.txt"
                                                << "earlier.txt"
                                                << "Файл «%1» сохранить не возможно.";
    QTest::newRow("information, missing folder") << false << 1 << "missing"
                                                 << "missing/8"
                                                 << "missing/8.txt"
                                                 << "File «%1» can not be saved.";
    QTest::newRow("information, folder name") << false << 1 << "folder"
                                              << "folder.txt"
                                              << "folder.txt"
                                              << "File «%1» write-protected.";
    QTest::newRow("information, folder name, Russian") << false << 0 << "folder"
                                                       << "folder.txt"
                                                       << "folder.txt"
                                                       << "Файл «%1» защищён от записи.";
    QTest::newRow("picture, full disk") << true << 1 << "full"
                                        << "full.bmp"
                                        << "full.bmp"
                                        << "The file can not be saved.";
    QTest::newRow("picture, disk fills up") << true << 1 << "fills"
                                            << "earlier.bmp"
                                            << "earlier.bmp"
                                            << "The file can not be saved.";
    QTest::newRow("picture, missing folder") << true << 0 << "missing"
                                             << "missing/8"
                                             << "missing/8.bmp"
                                             << "Файл сохранить не возможно.";
    QTest::newRow("picture, folder name") << true << 1 << "folder"
                                          << "folder.bmp"
                                          << "folder.bmp"
                                          << "The file can not be saved.";
}

void TestFaults::saveFaults()
{
    QFETCH(bool, picture);
    QFETCH(int, lang);
    QFETCH(QString, target);
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QFETCH(QString, message);

    const QString savedPath = Path(saved);
    if (target == QLatin1String("full")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), savedPath));
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(savedPath));
    }
    // The file an earlier save left, which a failed save must not touch.
    const QByteArray earlier = "1,1,1\r\n2,3,2\r\n3,5,3\r\n4,7,4\r\n5,2,5\r\n6,4,6\r\n";
    if (target == QLatin1String("fills"))
        QVERIFY(WriteAll(savedPath, earlier));

    StartWindow();
    form_->mLangRuEn_Click(int16_t(lang));
    RunEight();
    const int32_t n = KolFerzej;
    const QueenArray x = FerzX, y = FerzY;
    const QImage board = form_->board.picDoska->Image();

    dialog_ = [&] { return Path(answer); };
    QAction* command = picture ? form_->mMenuSavePic : form_->mMenuSaveInfo;
    const QStringList entries = Entries(tmp_->path());
    if (target == QLatin1String("fills")) {
        // Room for a part of the new file only.
        FileSizeLimit limit(picture ? 4096 : 20);
        QVERIFY(limit.Active());
        command->trigger();
    } else {
        command->trigger();
    }
    QCOMPARE(Entries(tmp_->path()), entries);
    QCOMPARE(dialogs_, 1);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, message.contains(QLatin1String("%1")) ? message.arg(savedPath) : message);
    QCOMPARE(messages_[0].icon, MsgIcon::Error);
    QCOMPARE(messages_[0].title, TitleText);

    // Nothing lost: the placement, the board and the commands are as they were, and nothing was
    // put where the write failed.
    QCOMPARE(KolFerzej, n);
    QCOMPARE(FerzX, x);
    QCOMPARE(FerzY, y);
    QCOMPARE(form_->board.picDoska->Image(), board);
    QVERIFY(form_->mMenuSaveInfo->isEnabled());
    QVERIFY(form_->mMenuSavePic->isEnabled());
    if (target == QLatin1String("full"))
        QCOMPARE(QFileInfo(savedPath).symLinkTarget(), QStringLiteral("/dev/full"));
    else if (target == QLatin1String("fills"))
        QCOMPARE(ReadAll(savedPath), earlier);
    else if (target == QLatin1String("folder"))
        QVERIFY(QFileInfo(savedPath).isDir() && QDir(savedPath).isEmpty());
    else
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("missing"))));

    // The same command to a good name then saves all of it.
    messages_.clear();
    dialog_ = [&] { return Path(QStringLiteral("good")); };
    command->trigger();
    QVERIFY(messages_.isEmpty());
    if (picture)
        QCOMPARE(ReadBmp24(ReadAll(Path(QStringLiteral("good.bmp")))), board.convertToFormat(QImage::Format_RGB32));
    else
        QCOMPARE(ReadAll(Path(QStringLiteral("good.txt"))), SolutionBytes(n, x, y));
}

void TestFaults::openFaults_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("fault");  // "missing", "folder", "vanishes", or "bytes" of the file
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("message");  // empty: none

    QTest::newRow("missing file") << 1 << "missing"
                                  << "none.txt"
                                  << "none.txt"
                                  << "File «%1» not found.";
    QTest::newRow("empty file") << 1 << ""
                                << "empty.txt"
                                << "empty.txt"
                                << "";
    QTest::newRow("rejected at the first record") << 1 << "2,1,1\r\n"
                                                  << "bad.txt"
                                                  << "bad.txt"
                                                  << "In The file found error.";
    QTest::newRow("rejected at the third record") << 0 << "1,5,5\r\n2,6,6\r\n4,1,1\r\n"
                                                  << "bad.txt"
                                                  << "bad.txt"
                                                  << "В файле найдена ошибка.";
    QTest::newRow("missing file, no extension") << 0 << "missing"
                                                << "none"
                                                << "none.txt"
                                                << "Файл «%1» не найден.";
    QTest::newRow("missing folder") << 1 << "missing"
                                    << "nowhere/8.txt"
                                    << "nowhere/8.txt"
                                    << "File «%1» can not be opened.";
    QTest::newRow("a folder") << 1 << "folder"
                              << "folder.txt"
                              << "folder.txt"
                              << "File «%1» can not be opened.";
    QTest::newRow("a folder, Russian") << 0 << "folder"
                                       << "folder.txt"
                                       << "folder.txt"
                                       << "Файл «%1» открыть не возможно.";
    QTest::newRow("vanishes after the dialog") << 1 << "vanishes"
                                               << "8.txt"
                                               << "8.txt"
                                               << "File «%1» not found.";
}

void TestFaults::openFaults()
{
    QFETCH(int, lang);
    QFETCH(QString, fault);
    QFETCH(QString, answer);
    QFETCH(QString, opened);
    QFETCH(QString, message);

    const QString openedPath = Path(opened);
    const bool bytes =
        fault != QLatin1String("missing") && fault != QLatin1String("folder") && fault != QLatin1String("vanishes");
    if (fault == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(openedPath));
    else if (bytes)
        QVERIFY(WriteAll(openedPath, fault.toLatin1()));

    StartWindow();
    form_->mLangRuEn_Click(int16_t(lang));
    RunEight();
    const QueenArray x = FerzX, y = FerzY;
    const QImage board = form_->board.picDoska->Image();

    if (fault == QLatin1String("vanishes")) {
        // The file is there while the dialog shows it, and gone by the time it is opened.
        QVERIFY(WriteAll(openedPath, SolutionBytes(8, x, y)));
        dialog_ = [&] {
            const bool chosenExists = QFileInfo::exists(openedPath);
            QFile::remove(openedPath);
            return chosenExists ? openedPath : QString();
        };
    } else {
        dialog_ = [&] { return Path(answer); };
    }
    form_->mMenuOpen->trigger();
    QCOMPARE(dialogs_, 1);
    if (message.isEmpty()) {
        QVERIFY(messages_.isEmpty());
    } else {
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].text, message.contains(QLatin1String("%1")) ? message.arg(openedPath) : message);
        QCOMPARE(messages_[0].icon, MsgIcon::Error);
        QCOMPARE(messages_[0].title, TitleText);
    }

    // The placement, its count and the board are kept, and the window's commands are as they were.
    QCOMPARE(KolFerzej, 8);
    QCOMPARE(FerzX, x);
    QCOMPARE(FerzY, y);
    QCOMPARE(form_->board.picDoska->Image(), board);
    QVERIFY(form_->mMenu->isEnabled());
    QVERIFY(form_->mLang->isEnabled());
    QVERIFY(form_->mMenuSaveInfo->isEnabled());
    QVERIFY(form_->mMenuSavePic->isEnabled());
    QVERIFY(form_->kStart->isEnabled());
    QVERIFY(form_->txtKolFerzej->isEnabled());
    if (fault == QLatin1String("folder"))
        QVERIFY(QFileInfo(openedPath).isDir());

    // So what is saved is what the board shows.
    messages_.clear();
    dialog_ = [&] { return Path(QStringLiteral("shown")); };
    form_->mMenuSaveInfo->trigger();
    form_->mMenuSavePic->trigger();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(ReadAll(Path(QStringLiteral("shown.txt"))), SolutionBytes(8, x, y));
    QCOMPARE(ReadBmp24(ReadAll(Path(QStringLiteral("shown.bmp")))), board.convertToFormat(QImage::Format_RGB32));
}

void TestFaults::settingsFaults_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("startLang");
    QTest::addColumn<bool>("closeByMenu");
    // What stands at img/Options.ini after the window closed in English: the English file,
    // "folder" (a folder left alone), "absent", "device" (the link to /dev/full left alone) or
    // "earlier" (the file as it was).
    QTest::addColumn<QString>("after");

    // A folder in the file's place cannot be written: the user's own file takes the language.
    QTest::newRow("settings file is a folder") << "folder" << 0 << true << "folder";
    QTest::newRow("empty settings file") << "empty" << 0 << false << "english";
    QTest::newRow("huge settings file") << "huge" << 1 << true << "english";
    QTest::newRow("binary settings file") << "binary" << 0 << false << "english";
    QTest::newRow("no img folder") << "noimg" << 0 << true << "absent";
    QTest::newRow("img is a file") << "imgfile" << 0 << false << "absent";
    QTest::newRow("img links to nowhere") << "imglink" << 0 << true << "absent";
    QTest::newRow("settings file on a full disk") << "full" << 0 << false << "device";
    QTest::newRow("disk fills up while the settings are written") << "fills" << 1 << true << "earlier";
}

void TestFaults::settingsFaults()
{
    QFETCH(QString, setup);
    QFETCH(int, startLang);
    QFETCH(bool, closeByMenu);
    QFETCH(QString, after);

    const QString img = Path(QStringLiteral("img"));
    const QString settings = img + QStringLiteral("/Options.ini");
    const QByteArray imgFileBytes("not a folder");
    if (setup != QLatin1String("noimg") && setup != QLatin1String("imgfile") && setup != QLatin1String("imglink"))
        QVERIFY(QDir().mkdir(img));
    if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(settings));
    } else if (setup == QLatin1String("empty")) {
        QVERIFY(WriteAll(settings, QByteArray()));
    } else if (setup == QLatin1String("huge")) {
        // The English file at the head of 256 GiB (a sparse file: no disk space is used). Reading
        // it all would take minutes; the reader needs its first 17 bytes.
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(kEnglishFile), kEnglishFile.size());
        QVERIFY(f.resize(qint64(256) << 30));
    } else if (setup == QLatin1String("binary")) {
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919 + 13) & 0xFF);
        QVERIFY(WriteAll(settings, binary));
    } else if (setup == QLatin1String("imgfile")) {
        QVERIFY(WriteAll(img, imgFileBytes));
    } else if (setup == QLatin1String("imglink")) {
        QVERIFY(QFile::link(Path(QStringLiteral("nowhere")), img));
    } else if (setup == QLatin1String("full")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no /dev/full");
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), settings));
    } else if (setup == QLatin1String("fills")) {
        QVERIFY(WriteAll(settings, kEnglishFile));
    }

    QElapsedTimer started;
    started.start();
    StartWindow();
    QVERIFY2(started.elapsed() < 5000, "start-up read more of the settings file than it needs");
    QCOMPARE(LangIndex, int16_t(startLang));
    QVERIFY(form_->mLangRuEn[startLang]->isChecked());
    QVERIFY(!form_->mLangRuEn[1 - startLang]->isChecked());
    QCOMPARE(form_->windowTitle(), startLang == 0 ? QStringLiteral("Шахматы: Марвисто") : QStringLiteral("Marvisto"));

    // The window closes in Russian where the English file is to be kept, else in English.
    const bool keep = after == QLatin1String("earlier");
    form_->mLangRuEn[keep ? 0 : 1]->trigger();
    {
        // Room for no more than half of the settings file.
        std::optional<FileSizeLimit> limit;
        if (keep)
            QVERIFY(limit.emplace(8).Active());
        if (closeByMenu)
            form_->mMenuClose->trigger();
        else
            QVERIFY(form_->close());
    }
    QVERIFY(!form_->isVisible());
    QVERIFY(messages_.isEmpty());
    if (QFileInfo(img).isDir())
        QCOMPARE(Entries(img), QFileInfo(settings).exists() ? QStringList{"Options.ini"} : QStringList());

    const QFileInfo info(settings);
    if (keep) {
        QCOMPARE(ReadAll(settings), kEnglishFile);
    } else if (after == QLatin1String("english")) {
        QCOMPARE(info.size(), qint64(kEnglishFile.size()));
        QCOMPARE(ReadAll(settings), kEnglishFile);
    } else if (after == QLatin1String("folder")) {
        QVERIFY(info.isDir() && QDir(settings).isEmpty());
        QCOMPARE(ReadAll(UserSettingsPath()), kEnglishFile);
    } else if (after == QLatin1String("device")) {
        QCOMPARE(info.symLinkTarget(), QStringLiteral("/dev/full"));
    } else {
        QVERIFY(!info.exists());
        // "img" is never created, and a file in its place keeps its bytes.
        if (setup == QLatin1String("imgfile"))
            QCOMPARE(ReadAll(img), imgFileBytes);
        else
            QVERIFY(!QFileInfo::exists(setup == QLatin1String("imglink") ? Path(QStringLiteral("nowhere")) : img));
    }
}

// The window's events run while a long file is read. Nothing started from them may run inside the
// load, and a close of the window ends the load with the placement as it was, then closes.
void TestFaults::closeDuringLoad()
{
    QVERIFY(QDir().mkdir(Path(QStringLiteral("img"))));
    StartWindow();
    RunEight();
    const QueenArray x = FerzX, y = FerzY;
    const QImage board = form_->board.picDoska->Image();
    // Long enough for the pump's own count of calls between two looks at the clock.
    QByteArray bytes;
    for (int i = 1; i <= 600000; ++i)
        bytes += QByteArray::number(i) + ',' + QByteArray::number(i) + ',' + QByteArray::number(i) + "\r\n";
    QVERIFY(WriteAll(Path(QStringLiteral("long.txt")), bytes));
    dialog_ = [&] { return Path(QStringLiteral("long.txt")); };

    // Every look at the window runs its events; the first of them finds the load under way.
    const std::chrono::microseconds slice = PumpSlice();
    SetPumpSlice(std::chrono::microseconds(0));
    bool menusOff = false;
    bool closed = true;
    QTimer::singleShot(0, form_.get(), [&] {
        menusOff = !form_->mMenu->isEnabled() && !form_->mLang->isEnabled();
        form_->mMenuOpen->trigger();
        form_->mMenuSaveInfo->trigger();
        form_->kStart_Click();
        closed = form_->close();
    });
    form_->mMenuOpen->trigger();
    SetPumpSlice(slice);

    QVERIFY(menusOff);
    QVERIFY(!closed);       // put off until the load has given up
    QCOMPARE(dialogs_, 1);  // no second command, no run: no dialog, no message
    QVERIFY(messages_.isEmpty());
    QVERIFY(!form_->isVisible());
    QCOMPARE(KolFerzej, 8);
    QCOMPARE(FerzX, x);
    QCOMPARE(FerzY, y);
    QCOMPARE(form_->board.picDoska->Image(), board);
    QCOMPARE(ReadAll(Path(QStringLiteral("img/Options.ini"))), kRussianFile);
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
