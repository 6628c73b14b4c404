// The main window driven as a user would: typing the count, Start, Stop, closing during a run.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Declare.h"
#include "FileDialog.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RunMemory.h"
#include "TextBox.h"
#include "frmForma.h"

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
}

void TestMainWindow::countBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("startEnabled");
    QTest::newRow("five") << "5" << "5" << false;
    QTest::newRow("fifty") << "50" << "50" << true;
    QTest::newRow("six") << "6" << "6" << true;
    QTest::newRow("leading zero") << "06" << "06" << true;
    QTest::newRow("letters and signs dropped") << "1a -+2.\t" << "12" << true;
    QTest::newRow("space") << " " << "" << false;
    QTest::newRow("largest int32") << "2147483647" << "2147483647" << true;
    QTest::newRow("past int32") << "2147483648" << "2147483648" << false;
    QTest::newRow("eleven digits") << "99999999999" << "99999999999" << false;
}

void TestMainWindow::countBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, startEnabled);
    typeCount(keys);
    QCOMPARE(form_->txtKolFerzej->text(), text);
    QCOMPARE(form_->kStart->isEnabled(), startEnabled);

    // Enter changes nothing; Backspace deletes everything and Start goes off again.
    QTest::keyClick(form_->txtKolFerzej, Qt::Key_Return);
    QCOMPARE(form_->txtKolFerzej->text(), text);
    for (int i = 0; i < text.size(); ++i)
        QTest::keyClick(form_->txtKolFerzej, Qt::Key_Backspace);
    QCOMPARE(form_->txtKolFerzej->text(), QString());
    QVERIFY(!form_->kStart->isEnabled());

    // Pasted text that is not all digits never reaches the box.
    form_->txtKolFerzej->insert(QStringLiteral("12x"));
    QCOMPARE(form_->txtKolFerzej->text(), QString());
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
        savesOffDuringRun = !form_->mMenuSaveInfo->isEnabled() && !form_->mMenuSavePic->isEnabled()
                            && !form_->mMenu->isEnabled() && !form_->kStart->isEnabled()
                            && !form_->txtKolFerzej->isEnabled() && form_->mLang->isEnabled();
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
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Language]\r\n 1 \r\n"));
    file.close();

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

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
