// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven as a user would: typing the count, Start, Stop, closing during a run.
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <string>

#include <sys/resource.h>

#include "../support/TestFiles.h"
#include "Declare.h"
#include "EventPump.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RunMemory.h"
#include "TextBox.h"
#include "frmForma.h"

namespace {

// The threads of this process now, from /proc/self/status.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countBox_data();
    void countBox();
    void chainRun();
    void blockRun();
    void hiddenBoardRun();
    void stoppedRun();
    void secondRunDisablesSaves();
    void closeDuringRun();
    void shortcutsObeyTheMenu();
    void outOfMemory_data();
    void outOfMemory();
    void sameCountFitsAgain();
    void paste_data();
    void paste();
    void copyAndCut();
    void enterPressesStartAndStop_data();
    void enterPressesStartAndStop();
    void everyTabStopShowsTheFocus();
    void startIsOffDuringALoad();
    void saveAtOnceGoesToDocuments();
    void stopWhileWorkersRun();
    void hugeRunsUnderAddressLimit();
    void closeDuringASave();

private:
    void typeCount(const QString& text);
    void start();
    void verifyIdle(bool saveInfo, bool savePic);

    QTemporaryDir folder_;
    std::unique_ptr<frmForma> form_;
    QList<MsgBoxCall> messages_;
};

void TestMainWindow::init()
{
    QVERIFY(folder_.isValid());
    SetProgramFolderForTests(folder_.path());
    messages_.clear();
    SetMsgBoxPresenter([this](const MsgBoxCall& call) { messages_.append(call); });
    form_ = std::make_unique<frmForma>();
    form_->mLangRuEn_Click(1);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestMainWindow::cleanup()
{
    form_.reset();
    SetMsgBoxPresenter({});
    SetProgramFolderForTests(QString());
}

void TestMainWindow::typeCount(const QString& text)
{
    form_->txtKolFerzej->clear();
    QTest::keyClicks(form_->txtKolFerzej, text);
}

void TestMainWindow::start()
{
    QVERIFY(form_->kStart->isEnabled());
    QTest::mouseClick(form_->kStart, Qt::LeftButton);
    QVERIFY(!form_->Running());
}

// The state after a run, on every path: Start, the count box and the menu back, Stop off.
void TestMainWindow::verifyIdle(bool saveInfo, bool savePic)
{
    QVERIFY(form_->kStart->isEnabled());
    QVERIFY(!form_->kStop->isEnabled());
    QVERIFY(form_->txtKolFerzej->isEnabled());
    QVERIFY(form_->mMenu->isEnabled());
    QCOMPARE(form_->mMenuSaveInfo->isEnabled(), saveInfo);
    QCOMPARE(form_->mMenuSavePic->isEnabled(), savePic);
    // Ready for the next count: what is typed next goes into the count box.
    QCOMPARE(form_->focusWidget(), static_cast<QWidget*>(form_->txtKolFerzej));
}

void TestMainWindow::countBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("tooLarge");  // the tooltip says what the largest count is
    QTest::newRow("five") << "5"
                          << "5" << false << false;
    QTest::newRow("fifty") << "50"
                           << "50" << true << false;
    QTest::newRow("six") << "6"
                         << "6" << true << false;
    QTest::newRow("leading zero") << "06"
                                  << "06" << true << false;
    QTest::newRow("letters and signs dropped") << "1a -+2.\t"
                                               << "12" << true << false;
    QTest::newRow("space") << " "
                           << "" << false << false;
    QTest::newRow("largest int32") << "2147483647"
                                   << "2147483647" << true << false;
    QTest::newRow("zeros before the largest") << "0002147483647"
                                              << "0002147483647" << true << false;
    QTest::newRow("past int32") << "2147483648"
                                << "2147483648" << false << true;
    QTest::newRow("eleven digits") << "99999999999"
                                   << "99999999999" << false << true;
    QTest::newRow("past 64 bits") << "123456789012345678901234"
                                  << "123456789012345678901234" << false << true;
}

void TestMainWindow::countBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, startEnabled);
    QFETCH(bool, tooLarge);
    typeCount(keys);
    QCOMPARE(form_->txtKolFerzej->text(), text);
    QCOMPARE(form_->kStart->isEnabled(), startEnabled);
    QCOMPARE(form_->txtKolFerzej->toolTip(), tooLarge ? QStringLiteral("At most 2147483647 queens") : QString());

    // Enter changes nothing; Backspace deletes everything and Start goes off again.
    QTest::keyClick(form_->txtKolFerzej, Qt::Key_Return);
    QCOMPARE(form_->txtKolFerzej->text(), text);
    for (int i = 0; i < text.size(); ++i)
        QTest::keyClick(form_->txtKolFerzej, Qt::Key_Backspace);
    QCOMPARE(form_->txtKolFerzej->text(), QString());
    QVERIFY(!form_->kStart->isEnabled());
    QCOMPARE(form_->txtKolFerzej->toolTip(), QString());
}

void TestMainWindow::chainRun()
{
    typeCount(QStringLiteral("7"));
    start();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, QStringLiteral("A solution is found."));
    QCOMPARE(messages_[0].title, QStringLiteral("Marvisto"));
    QCOMPARE(messages_[0].icon, MsgIcon::Information);
    verifyIdle(true, true);
    QVERIFY(form_->lblIskluchenie->isHidden());
    const QueenArray columns{0, 1, 5, 2, 6, 3, 7, 4};
    QCOMPARE(FerzX, columns);

    // Queen 1 stands on the dark bottom-left cell: its picture replaces the dark pixels there.
    const QImage& image = form_->board.picDoska->Image();
    QCOMPARE(image.size(), QSize(420, 420));
    QCOMPARE(image.pixel(0, 360), form_->board.picFerz[1].pixel(0, 0));
    QCOMPARE(image.pixel(30, 390), form_->board.picFerz[1].pixel(30, 30));
    QVERIFY(image.pixel(30, 390) != qRgb(66, 66, 66));
}

void TestMainWindow::blockRun()
{
    typeCount(QStringLiteral("8"));
    start();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, QStringLiteral("A solution is found."));
    QVERIFY(!form_->lblIskluchenie->isHidden());
    QVERIFY(form_->lblInfo->isHidden());
    const QueenArray columns{0, 2, 1, 4, 3, 6, 7, 8, 5};
    const QueenArray rows{0, 1, 3, 5, 7, 2, 4, 6, 8};
    QCOMPARE(FerzX, columns);
    QCOMPARE(FerzY, rows);
    QVERIFY(form_->mMenuSavePic->isEnabled());
}

void TestMainWindow::hiddenBoardRun()
{
    typeCount(QStringLiteral("1001"));
    start();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, QStringLiteral("A solution is found."));
    QVERIFY(form_->board.picDoska->isHidden());
    QVERIFY(!form_->lblNoDoska->isHidden());
    QCOMPARE(form_->lblNoDoska->text(), QStringLiteral("The board will not be shown"));
    verifyIdle(true, false);
}

void TestMainWindow::stoppedRun()
{
    typeCount(QStringLiteral("1000"));
    // Stop is clicked during the one pump that follows the drawing of the empty board.
    QTimer::singleShot(0, form_->kStop, [this] { QTest::mouseClick(form_->kStop, Qt::LeftButton); });
    start();
    QVERIFY(StopFlag);
    QVERIFY(messages_.isEmpty());
    verifyIdle(false, false);
    // The board stays empty: only the two cell colours.
    const QImage& image = form_->board.picDoska->Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixel(x, y) == (((x + y) % 2 == 1) ? qRgb(66, 66, 66) : qRgb(255, 255, 255)));
}

void TestMainWindow::secondRunDisablesSaves()
{
    typeCount(QStringLiteral("7"));
    start();
    QVERIFY(form_->mMenuSaveInfo->isEnabled());
    typeCount(QStringLiteral("9"));
    bool savesOffDuringRun = false;
    QTimer::singleShot(0, form_.get(), [&] {
        savesOffDuringRun = !form_->mMenuSaveInfo->isEnabled() && !form_->mMenuSavePic->isEnabled() &&
            !form_->mMenu->isEnabled() && !form_->kStart->isEnabled() && !form_->txtKolFerzej->isEnabled() &&
            form_->mLang->isEnabled();
    });
    start();
    QVERIFY(savesOffDuringRun);
    QVERIFY(form_->mMenuSaveInfo->isEnabled());
}

void TestMainWindow::closeDuringRun()
{
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("img")));
    const QString settings = folder_.filePath(QStringLiteral("img/Options.ini"));
    typeCount(QStringLiteral("1000"));
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    start();
    QVERIFY(!form_->isVisible());
    QVERIFY(messages_.isEmpty());
    QCOMPARE(testfiles::ReadAll(settings), testfiles::kEnglishFile);

    // The settings are written once: a later close finds the window already unloaded.
    QVERIFY(QFile::remove(settings));
    form_->close();
    QVERIFY(!QFile::exists(settings));
}

void TestMainWindow::shortcutsObeyTheMenu()
{
    int dialogs = 0;
    SetFileDialogPresenter([&dialogs](const FileDialogRequest&) {
        ++dialogs;
        return QString();
    });
    typeCount(QStringLiteral("8"));
    // During the run the file commands are off, also through their shortcuts.
    QTimer::singleShot(0, form_.get(), [this] {
        QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    });
    start();
    QCOMPARE(dialogs, 0);
    QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs, 1);
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs, 2);
    SetFileDialogPresenter({});
}

void TestMainWindow::outOfMemory_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian") << 0 << "Недостаточно памяти для расстановки 100000000 ферзей.";
    QTest::newRow("English") << 1 << "Not enough memory to place 100000000 queens.";
}

// A count whose arrays cannot fit ends the run with a message; the window is idle again.
void TestMainWindow::outOfMemory()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    form_->mLangRuEn_Click(int16_t(language));
    typeCount(QStringLiteral("7"));
    start();
    messages_.clear();
    SetAvailableMemoryForTests(64u << 20);
    typeCount(QStringLiteral("100000000"));
    start();
    SetAvailableMemoryForTests(0);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, text);
    QCOMPARE(messages_[0].title, TitleText);
    QCOMPARE(messages_[0].icon, MsgIcon::Error);
    QCOMPARE(KolFerzej, 0);
    QVERIFY(FerzX.empty());
    verifyIdle(false, false);
}

// A count that fits once fits again: the arrays of the run before are given back before the check.
void TestMainWindow::sameCountFitsAgain()
{
    const int32_t n = 10'000'000;
    // Room for one run and a few megabytes more, far less than a second pair of arrays.
    SetAvailableMemoryForTests(RunMemoryBytes(n) + (4u << 20));
    typeCount(QString::number(n));
    start();
    start();
    SetAvailableMemoryForTests(0);
    QCOMPARE(messages_.size(), 2);
    for (const MsgBoxCall& message : messages_)
        QCOMPARE(message.text, QStringLiteral("A solution is found."));
    QCOMPARE(FerzX.size(), size_t(n) + 1);
    verifyIdle(true, false);
}

void TestMainWindow::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");  // after the paste into "4" with the cursor at the end
    QTest::addColumn<bool>("startEnabled");
    for (const char* way : {"Ctrl+V", "Shift+Ins", "menu"}) {
        QTest::addRow("digits, %s", way) << "123" << way << "4123" << true;
        QTest::addRow("digits with a letter, %s", way) << "12a3" << way << "4" << false;
        QTest::addRow("a number with a sign, %s", way) << "-7" << way << "4" << false;
        QTest::addRow("empty, %s", way) << "" << way << "4" << false;
    }
}

// Pasted text goes in whole when it is all digits and is refused whole otherwise, by the keys and
// by the box's own context menu alike.
void TestMainWindow::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(bool, startEnabled);
    TextBox* box = form_->txtKolFerzej;
    typeCount(QStringLiteral("4"));
    QVERIFY(!form_->kStart->isEnabled());
    QGuiApplication::clipboard()->setText(clipboard);
    if (way == QStringLiteral("menu")) {
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // Qt names its menu items in later versions; before, the item shows the paste keys after a tab.
        const QString keys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* pasteItem = nullptr;
        for (QAction* item : menu->actions())
            if (item->objectName() == QStringLiteral("edit-paste") || item->text().endsWith(keys))
                pasteItem = item;
        QVERIFY(pasteItem != nullptr);
        QCOMPARE(pasteItem->isEnabled(), !clipboard.isEmpty());
        pasteItem->trigger();
    } else {
        QTest::keySequence(box, QKeySequence(way));
    }
    QCOMPARE(box->text(), text);
    QCOMPARE(form_->kStart->isEnabled(), startEnabled);
}

void TestMainWindow::copyAndCut()
{
    TextBox* box = form_->txtKolFerzej;
    typeCount(QStringLiteral("1000"));
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keySequence(box, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1000"));
    QCOMPARE(box->text(), QStringLiteral("1000"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keySequence(box, QKeySequence::Cut);
    QCOMPARE(box->text(), QString());
    QVERIFY(!form_->kStart->isEnabled());
    // Selecting all and typing replaces the count, through the typing rule.
    QTest::keySequence(box, QKeySequence::Paste);
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClicks(box, QStringLiteral("x8"));
    QCOMPARE(box->text(), QStringLiteral("8"));
    QVERIFY(form_->kStart->isEnabled());
}

void TestMainWindow::enterPressesStartAndStop_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// The key on the focused Start starts a run and takes the focus to Stop, where the same key ends
// the run; the count box has the focus again after it.
void TestMainWindow::enterPressesStartAndStop()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto press = [&](QWidget* widget) {
        QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    typeCount(QStringLiteral("1000"));
    StopFlag = false;
    bool running = false;
    QWidget* focusInRun = nullptr;
    QTimer::singleShot(0, form_->kStop, [&] {
        running = form_->Running();
        focusInRun = form_->focusWidget();
        press(focusInRun);
    });
    form_->kStart->setFocus();
    press(form_->kStart);
    QVERIFY(running);
    QCOMPARE(focusInRun, static_cast<QWidget*>(form_->kStop));
    QVERIFY(StopFlag);
    QVERIFY(messages_.isEmpty());
    verifyIdle(false, false);
}

// Tab from the count box reaches every control that takes the focus, and each shows it: what it
// draws with the focus differs from what it draws without.
void TestMainWindow::everyTabStopShowsTheFocus()
{
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    typeCount(QStringLiteral("30"));
    start();
    messages_.clear();
    QVERIFY(form_->board.VScroll1->VisibleFlag());
    form_->txtKolFerzej->setFocus();
    QList<QWidget*> stops;
    QList<QImage> focused;
    for (int i = 0; i < 10; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (stops.contains(now))
            break;
        stops.append(now);
        focused.append(now->grab().toImage());
        QTest::keyClick(now, Qt::Key_Tab);
    }
    QCOMPARE(stops,
             (QList<QWidget*>{form_->txtKolFerzej, form_->kStart, form_->board.picControl, form_->board.picDoska}));
    // Without the focus (it waits in the Language menu's bar meanwhile).
    form_->menuBar()->setFocus();
    for (int i = 0; i < stops.size(); ++i)
        QVERIFY2(stops[i]->grab().toImage() != focused[i], stops[i]->metaObject()->className());
}

// While a file is read Start is off, also after typing in the count box, and comes back after.
void TestMainWindow::startIsOffDuringALoad()
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("long.txt"));
    // Long enough for the load to run the event loop: a few hundred looks at the window.
    const int records = 300000;
    QByteArray text;
    for (int k = 1; k <= records; ++k)
        text += QByteArray::number(k) + ",1,1\r\n";
    QVERIFY(testfiles::WriteAll(path, text));
    SetFileDialogPresenter([&](const FileDialogRequest&) { return path; });
    typeCount(QStringLiteral("12"));
    QVERIFY(form_->kStart->isEnabled());
    int looks = 0;
    bool startDuringLoad = true;
    bool startAfterTyping = true;
    QTimer::singleShot(0, form_.get(), [&] {
        ++looks;
        startDuringLoad = form_->kStart->isEnabled();
        QTest::keyClicks(form_->txtKolFerzej, QStringLiteral("0"));
        startAfterTyping = form_->kStart->isEnabled();
    });
    const auto slice = PumpSlice();
    SetPumpSlice(std::chrono::microseconds(0));
    form_->mMenuOpen->trigger();
    SetPumpSlice(slice);
    SetFileDialogPresenter({});
    QCOMPARE(looks, 1);
    QVERIFY(!startDuringLoad);
    QVERIFY(!startAfterTyping);
    QCOMPARE(KolFerzej, records);
    QCOMPARE(form_->txtKolFerzej->text(), QStringLiteral("120"));
    QVERIFY(form_->kStart->isEnabled());
}

// A program folder the user cannot write (here: one that is gone): Save information with the
// proposed name, saved at once, lands in the documents folder, and the next dialog starts there.
void TestMainWindow::saveAtOnceGoesToDocuments()
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    SetProgramFolderForTests(home.filePath(QStringLiteral("gone")));
    QStringList started;
    SetFileDialogPresenter([&started](const FileDialogRequest& request) {
        started.append(request.initialFolder);
        return request.mode == FileDialogMode::Save ? request.initialFolder + QLatin1Char('/') + request.fileName
                                                    : QString();
    });
    typeCount(QStringLiteral("8"));
    start();
    form_->mMenuSaveInfo->trigger();
    form_->mMenuOpen->trigger();
    SetFileDialogPresenter({});
    qputenv("HOME", savedHome);
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QCOMPARE(started, QStringList(2, documents));
    QCOMPARE(testfiles::ReadAll(documents + QStringLiteral("/8.txt")).count("\r\n"), 8);
    QCOMPARE(messages_.size(), 1);  // "A solution is found." alone
}

// Stop clicked while the solver's threads lay a huge board ends the run as any stop does: no
// message, the window idle again, nothing to save.
void TestMainWindow::stopWhileWorkersRun()
{
    const int before = ThreadCount();
    typeCount(QStringLiteral("10000000"));  // order 24, laid by all processors
    bool clicked = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!clicked && form_->kStop->isEnabled() && ThreadCount() > before) {
            clicked = true;
            QTest::mouseClick(form_->kStop, Qt::LeftButton);
        }
    });
    watch.start();
    const auto slice = PumpSlice();
    SetPumpSlice(std::chrono::microseconds(0));
    start();
    SetPumpSlice(slice);
    watch.stop();
    QVERIFY(clicked);
    QVERIFY(StopFlag);
    QVERIFY(messages_.isEmpty());
    verifyIdle(false, false);
}

// 2.5 * 10^8 queens placed twice in a row under a 3 GB address-space limit (slow:
// MARVISTO_SLOW_TESTS): the second run has the memory of the first back, and the solver's threads
// fit beside the two arrays. The function runs itself again in a process under the limit.
void TestMainWindow::hugeRunsUnderAddressLimit()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("a sanitized program cannot start under an address-space limit");
#endif
    if (qEnvironmentVariableIsEmpty("MARVISTO_SLOW_TESTS"))
        QSKIP("slow: runs in the test of label \"slow\"");
    const rlim_t limit = rlim_t{3} << 30;
    rlimit current{};
    QCOMPARE(getrlimit(RLIMIT_AS, &current), 0);
    if (current.rlim_cur == RLIM_INFINITY || current.rlim_cur > limit) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("ulimit -v %1; exec \"$0\" hugeRunsUnderAddressLimit").arg(limit / 1024),
                     QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(600000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestMainWindow::hugeRunsUnderAddressLimit()"), output.constData());
        return;
    }
    const int32_t n = 250'000'000;  // order 24
    typeCount(QString::number(n));
    start();
    start();
    QCOMPARE(messages_.size(), 2);
    for (const MsgBoxCall& message : messages_)
        QCOMPARE(message.text, QStringLiteral("A solution is found."));
    QCOMPARE(FerzX.size(), size_t(n) + 1);
    QCOMPARE(FerzX[1], 4);
    QCOMPARE(FerzX[n], 1 + 4 * ((n - 1) / 4));
    verifyIdle(true, false);
}

// A long placement is written with the window live: a close asked for meanwhile lets the file be
// written whole, then closes the window; Start and the menus are off while the file is written.
void TestMainWindow::closeDuringASave()
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("long.txt"));
    SetFileDialogPresenter([&](const FileDialogRequest&) { return path; });
    const int n = 300000;
    typeCount(QString::number(n));
    start();
    int turns = 0;
    bool startDuringSave = true;
    bool menuDuringSave = true;
    bool languageDuringSave = true;
    QTimer::singleShot(0, form_.get(), [&] {
        ++turns;
        startDuringSave = form_->kStart->isEnabled();
        menuDuringSave = form_->mMenu->isEnabled();
        languageDuringSave = form_->mLang->isEnabled();
        form_->close();
    });
    const auto slice = PumpSlice();
    SetPumpSlice(std::chrono::microseconds(0));
    form_->mMenuSaveInfo->trigger();
    SetPumpSlice(slice);
    SetFileDialogPresenter({});
    QCOMPARE(turns, 1);
    QVERIFY(!startDuringSave && !menuDuringSave && !languageDuringSave);
    QVERIFY(!form_->isVisible());
    const QByteArray saved = testfiles::ReadAll(path);
    QCOMPARE(saved.count("\r\n"), n);
    QVERIFY(saved.endsWith(QByteArray::number(n) + ',' + QByteArray::number(FerzX[std::size_t(n)]) + ',' +
                           QByteArray::number(FerzY[std::size_t(n)]) + "\r\n"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
