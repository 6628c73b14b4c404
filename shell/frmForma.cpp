// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmForma.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <new>

#include "CountBox.h"
#include "Declare.h"
#include "EventPump.h"
#include "LanguageEnM.h"
#include "LanguageRuM.h"
#include "MessageBox.h"
#include "Mnemonics.h"
#include "OpenFileM.h"
#include "ProgramFolder.h"
#include "ProkrutkaM.h"
#include "QtTranslations.h"
#include "RunMemory.h"
#include "RunStages.h"
#include "SaveDoskaM.h"
#include "SaveFileINIm.h"
#include "SaveFileM.h"
#include "TextBox.h"
#include "TextSet.h"
#include "frmOprog.h"

namespace {

QString OutOfMemoryText(int32_t n)
{
    if (LangIndex == 0)
        return QStringLiteral("Недостаточно памяти для расстановки %1 ферзей.").arg(n);
    return QStringLiteral("Not enough memory to place %1 queens.").arg(n);
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/marvisto-%1.png").arg(size), QSize(size, size));
    return icon;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

// What the search sees of the window: the event pump, the stop flag and its two labels.
class frmForma::RunHost final : public SolverHost {
public:
    explicit RunHost(frmForma& form) : form_(form) { }
    void DoEvents() override { ::DoEvents(); }
    void DoEventsWhileWaiting() override { DoEventsIfDue(); }
    bool StopFlag() const override { return ::StopFlag; }
    void SetInfoCaption(const std::string& text) override
    {
        form_.SetLabelCaption(form_.lblInfo, QString::fromStdString(text));
    }
    void SetInfoVisible(bool visible) override { form_.lblInfo->setVisible(visible); }
    void ShowIskluchenie() override { form_.lblIskluchenie->setVisible(true); }

private:
    frmForma& form_;
};

static void InitResources()
{
    Q_INIT_RESOURCE(icons);
}

frmForma::frmForma(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint)
{
    InitResources();
    createActions();
    createControls();
    setWindowIcon(ApplicationIcon());

    RunHost host(*this);
    BuildPermTables(tables_, host);
}

frmForma::~frmForma() = default;

void frmForma::createActions()
{
    // The window's own captions are Russian until a language is applied.
    const QStringList bar = WithMnemonics({QStringLiteral("Меню"), QStringLiteral("Language")});
    const QStringList items =
        WithMnemonics({QStringLiteral("Открыть информацию"), QStringLiteral("Сохранить информацию"),
                       QStringLiteral("Сохранить картинку"), QStringLiteral("О программе"), QStringLiteral("Закрыть")});
    mMenu = menuBar()->addMenu(bar[0]);
    mMenuOpen = mMenu->addAction(items[0], this, &frmForma::mMenuOpen_Click);
    mMenuSaveInfo = mMenu->addAction(items[1], this, &frmForma::mMenuSaveInfo_Click);
    mMenuSavePic = mMenu->addAction(items[2], this, &frmForma::mMenuSavePic_Click);
    mMenuSep = mMenu->addSeparator();
    mMenuOproge = mMenu->addAction(items[3], this, &frmForma::mMenuOproge_Click);
    mMenuSep2 = mMenu->addSeparator();
    mMenuClose = mMenu->addAction(items[4], this, &frmForma::mMenuClose_Click);
    mMenuOpen->setShortcut(QKeySequence::Open);
    mMenuSaveInfo->setShortcut(QKeySequence::Save);
    mMenuClose->setShortcut(QKeySequence::Quit);
    mMenuSaveInfo->setEnabled(false);
    mMenuSavePic->setEnabled(false);

    const QStringList languages = WithMnemonics({QStringLiteral("Русский"), QStringLiteral("English")});
    mLang = menuBar()->addMenu(bar[1]);
    mLangRuEn[0] = mLang->addAction(languages[0], this, [this] { mLangRuEn_Click(0); });
    mLangRuEn[1] = mLang->addAction(languages[1], this, [this] { mLangRuEn_Click(1); });
    for (QAction* item : mLangRuEn)
        item->setCheckable(true);
}

void frmForma::createControls()
{
    client = new QWidget(this);
    setCentralWidget(client);
    // The window's controls use a bold 12-point sans-serif; the menus keep the desktop's font.
    QFont font = client->font();
    font.setPointSize(12);
    font.setBold(true);
    client->setFont(font);
    client->installEventFilter(this);

    lblKiolFerzej = MakeLabel(client, QStringLiteral("Количество ферзей:"), 8, 4);

    txtKolFerzej = new TextBox(client);
    txtKolFerzej->setGeometry(200, 0, 81, 28);
    // Typed keys go through the KeyPress filter; the validator also keeps pasted text to digits.
    txtKolFerzej->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtKolFerzej));
    connect(txtKolFerzej, &TextBox::KeyPress, this, &frmForma::txtKolFerzej_KeyPress);
    connect(txtKolFerzej, &TextBox::Change, this, &frmForma::txtKolFerzej_Change);

    kStart = new QPushButton(QStringLiteral("Старт"), client);
    kStart->setGeometry(288, 0, 97, 33);
    kStart->setEnabled(false);
    // Enter and the keypad's Enter press the focused button, as Space does.
    kStart->setAutoDefault(true);
    connect(kStart, &QPushButton::clicked, this, &frmForma::kStart_Click);

    kStop = new QPushButton(QStringLiteral("Стоп"), client);
    kStop->setGeometry(392, 0, 97, 33);
    kStop->setEnabled(false);
    kStop->setAutoDefault(true);
    connect(kStop, &QPushButton::clicked, this, &frmForma::kStop_Click);

    lblIskluchenie = MakeLabel(client, QStringLiteral("Это исключение"), 504, 8);
    lblIskluchenie->hide();
    lblInfo = MakeLabel(client, QStringLiteral("      "), 696, 8);
    lblInfo->hide();

    board = CreateBoardControls(client);
    board.lblInfo = lblInfo;
    lblNoDoska = board.lblNoDoska;
    SetLabelCaption(lblNoDoska, QStringLiteral("Доска не будет показана"));
    ConnectScrollBars(board);

    setTabOrder(txtKolFerzej, kStart);
    setTabOrder(kStart, board.picControl);
    setTabOrder(board.picControl, board.VScroll1);
    setTabOrder(board.VScroll1, board.HScroll1);
    setTabOrder(board.HScroll1, board.picDoska);
    setTabOrder(board.picDoska, kStop);

    // Small enough for any screen, large enough to keep the top row and some board in view.
    client->setMinimumSize(500, 140);
    // The restored client area; the window opens maximised.
    resize(758, 521 + menuBar()->sizeHint().height());
    txtKolFerzej->setFocus();
}

void frmForma::SetLabelCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

void frmForma::ApplyTextSet(const TextSet& texts)
{
    TitleText = texts.title;
    setWindowTitle(TitleText);
    mMenu->setTitle(WithMnemonics({texts.menu, mLang->title()}).first());
    const QStringList items =
        WithMnemonics({texts.menuOpen, texts.menuSaveInfo, texts.menuSavePic, texts.menuAbout, texts.menuClose});
    mMenuOpen->setText(items[0]);
    mMenuSaveInfo->setText(items[1]);
    mMenuSavePic->setText(items[2]);
    mMenuOproge->setText(items[3]);
    mMenuClose->setText(items[4]);
    SetLabelCaption(lblKiolFerzej, texts.countLabel);
    kStart->setText(texts.start);
    kStop->setText(texts.stop);
    SetLabelCaption(lblIskluchenie, texts.exception);
    SetLabelCaption(lblNoDoska, texts.noBoard);
    FoundText = texts.found;
    NotFoundText = texts.notFound;
}

void frmForma::mLangRuEn_Click(int16_t Index)
{
    mLangRuEn[1 - Index]->setChecked(false);
    mLangRuEn[Index]->setChecked(true);
    LangIndex = Index;
    UseQtTranslations(LangIndex);
    if (Index == 0)
        ApplyTextSet(LanguageRu());
    else
        ApplyTextSet(LanguageEn());
    txtKolFerzej->setToolTip(CountTooLargeHint(txtKolFerzej->text(), LangIndex));
}

void frmForma::NewPole()
{
    ::NewPole(board, KolFerzej, CellSize);
}

void frmForma::UstanovkaFerzja(int32_t x, int32_t y)
{
    ::UstanovkaFerzja(board, KolFerzej, CellSize, x, y);
}

void frmForma::ShowFerz()
{
    ::ShowFerz(board, KolFerzej, CellSize, FerzX, FerzY);
}

void frmForma::txtKolFerzej_KeyPress(int& KeyAscii)
{
    FilterCountKey(KeyAscii);
}

void frmForma::txtKolFerzej_Change()
{
    const std::optional<int32_t> value = CountValue(txtKolFerzej->text());
    // While a file is read Start stays off; the end of the read asks again.
    kStart->setEnabled(!loading_ && value && *value > 5);
    txtKolFerzej->setToolTip(CountTooLargeHint(txtKolFerzej->text(), LangIndex));
}

void frmForma::kStart_Click()
{
    const std::optional<int32_t> count = CountValue(txtKolFerzej->text());
    if (running_ || loading_ || !count || *count <= 5)
        return;
    BeginRun(*count);
    RunHost host(*this);
    // The earlier placement is given back first, so that the memory it held counts as available.
    ReleaseQueenArray(FerzX, host);
    ReleaseQueenArray(FerzY, host);
    // A count too large for this machine ends the run with a message instead of failing halfway.
    if (!EnoughMemoryForRun(KolFerzej) || !PlaceQueens(host)) {
        ReleaseQueenArray(FerzX, host);
        ReleaseQueenArray(FerzY, host);
        KolFerzej = 0;
        // A stop asked for meanwhile ends the run without a word, as it does everywhere else.
        if (!closePending_ && !StopFlag)
            MsgBox(OutOfMemoryText(*count), TitleText, MsgIcon::Error, this);
    }
    EndRun();
}

void frmForma::BeginRun(int32_t count)
{
    running_ = true;
    // Started with Enter or Space on Start: the keyboard goes on with Stop.
    const bool startFocused = kStart->hasFocus();
    kStop->setEnabled(true);
    if (startFocused)
        kStop->setFocus();
    kStart->setEnabled(false);
    StopFlag = false;
    txtKolFerzej->setEnabled(false);
    lblIskluchenie->hide();
    KolFerzej = count;
    mMenu->setEnabled(false);
    mMenuSaveInfo->setEnabled(false);
    mMenuSavePic->setEnabled(false);
    // The window shows the run (and Stop answers) before anything long starts.
    DoEventsNow();
}

bool frmForma::PlaceQueens(RunHost& host)
{
    try {
        // Zero pages from the system: the search writes each element for the first time.
        FerzX = QueenArray(size_t(KolFerzej) + 1);
        FerzY = QueenArray(size_t(KolFerzej) + 1);
        NewPole();
        DoEventsNow();
        ShowRunOutcome(RunStages(KolFerzej, FerzX, FerzY, tables_, host));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void frmForma::ShowRunOutcome(RunOutcome outcome)
{
    if (closePending_)
        return;  // the window is going away: no drawing, no messages
    if (outcome == RunOutcome::Found) {
        if (board.picDoska->VisibleFlag()) {
            ShowFerz();
            mMenuSavePic->setEnabled(true);
        }
        MsgBox(FoundText, TitleText, MsgIcon::Information, this);
        mMenuSaveInfo->setEnabled(true);
    } else if (outcome == RunOutcome::NotFound && !StopFlag) {
        MsgBox(NotFoundText, TitleText, MsgIcon::Error, this);
    }
}

void frmForma::EndRun()
{
    kStart->setEnabled(true);
    kStop->setEnabled(false);
    mMenu->setEnabled(true);
    txtKolFerzej->setEnabled(true);
    // Ready for the next count, whichever way the run ended.
    txtKolFerzej->setFocus();
    running_ = false;
    if (closePending_)
        close();
}

void frmForma::kStop_Click()
{
    kStop->setEnabled(false);
    StopFlag = true;
    DoEventsNow();
}

// A shortcut reaches its item even while the menu above it is switched off: obey the menu.
bool frmForma::MenuCommandAvailable(const QAction* item) const
{
    return !running_ && mMenu->isEnabled() && item->isEnabled();
}

FilesEnv frmForma::filesEnv()
{
    return FilesEnv{this, ProgramFolder(), PathSep, LangIndex, TitleText};
}

void frmForma::mMenuOpen_Click()
{
    if (!MenuCommandAvailable(mMenuOpen))
        return;
    BoardHooks hooks{
        [this] { NewPole(); },
        [this](int32_t x, int32_t y) { UstanovkaFerzja(x, y); },
        [this] { return lblNoDoska->text(); },
        // A long file is read with the window live, as a run is; a close ends the load.
        [this] {
            DoEvents();
            return !closePending_;
        },
        [this](bool reading) { FileInUse(reading); },
    };
    OpenFile(filesEnv(), KolFerzej, FerzX, FerzY, hooks);
    if (closePending_)
        close();
}

void frmForma::mMenuSaveInfo_Click()
{
    if (!MenuCommandAvailable(mMenuSaveInfo))
        return;
    // A long file is written with the window live; a close waits for the whole file.
    const SaveHooks hooks{[] { DoEvents(); }, [this](bool writing) { FileInUse(writing); }};
    SaveFile(filesEnv(), KolFerzej, FerzX, FerzY, hooks);
    if (closePending_)
        close();
}

void frmForma::FileInUse(bool inUse)
{
    // While a file is read or written nothing may start a run or another command (a run would
    // replace the placement being written), nor change the language that the messages are in.
    loading_ = inUse;
    mMenu->setEnabled(!inUse);
    mLang->setEnabled(!inUse);
    txtKolFerzej_Change();
}

void frmForma::mMenuSavePic_Click()
{
    if (!MenuCommandAvailable(mMenuSavePic))
        return;
    SaveDoska(filesEnv(), KolFerzej, board.picDoska->Image());
}

void frmForma::mMenuOproge_Click()
{
    if (!MenuCommandAvailable(mMenuOproge))
        return;
    ShowAbout(this, LangIndex, PlainCaption(mMenuOproge->text()));
}

void frmForma::mMenuClose_Click()
{
    if (!MenuCommandAvailable(mMenuClose))
        return;
    close();
}

void frmForma::closeEvent(QCloseEvent* event)
{
    if (loading_) {
        // A load gives up at its next look at the window, changing nothing; a save finishes its
        // file. Either closes the window then.
        closePending_ = true;
        event->ignore();
        return;
    }
    if (running_) {
        // The run is still on the stack below this event: stop it and close once it has unwound.
        closePending_ = true;
        kStop->setEnabled(false);
        StopFlag = true;
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmForma::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    SaveFileINI(ProgramFolder(), PathSep, LangIndex);
}

void frmForma::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool frmForma::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmForma::Form_Resize()
{
    FormResize(board, client->width(), client->height(), isMinimized());
}
