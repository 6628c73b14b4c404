// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window: the count box, Start and Stop, the two status labels, the board frame with its
// scroll bars, and the menus. A run of the search happens inside the Start handler; the window
// stays usable through the event pump that the search calls.
#include <QMainWindow>
#include <cstdint>

#include "BoardDraw.h"
#include "PermTables.h"
#include "RunStages.h"
#include "SolverHost.h"
#include "apiOpenSaveM.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TextBox;
struct TextSet;

class frmForma : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window is its Load: the permutation tables are built here.
    explicit frmForma(QWidget* parent = nullptr);
    ~frmForma() override;

    // Public operations of the window.
    void ShowFerz();
    void UstanovkaFerzja(int32_t x, int32_t y);
    void NewPole();
    void mLangRuEn_Click(int16_t Index);

    bool Running() const { return running_; }
    const PermTables& Tables() const { return tables_; }

    // Controls, named as the handlers and the text sets know them.
    QWidget* client = nullptr;  // the inner area below the menu bar, in pixels
    QLabel* lblKiolFerzej = nullptr;
    TextBox* txtKolFerzej = nullptr;
    QPushButton* kStart = nullptr;
    QPushButton* kStop = nullptr;
    QLabel* lblIskluchenie = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblNoDoska = nullptr;
    BoardView board;  // picControl, picDoska, PctrUgol, the bars, picFerz(0..1)

    QMenu* mMenu = nullptr;
    QAction* mMenuOpen = nullptr;
    QAction* mMenuSaveInfo = nullptr;
    QAction* mMenuSavePic = nullptr;
    QAction* mMenuSep = nullptr;
    QAction* mMenuOproge = nullptr;
    QAction* mMenuSep2 = nullptr;
    QAction* mMenuClose = nullptr;
    QMenu* mLang = nullptr;
    QAction* mLangRuEn[2] = {nullptr, nullptr};

    // Event handlers.
    void kStart_Click();
    void kStop_Click();
    void txtKolFerzej_KeyPress(int& KeyAscii);
    void txtKolFerzej_Change();
    void mMenuOpen_Click();
    void mMenuSaveInfo_Click();
    void mMenuSavePic_Click();
    void mMenuOproge_Click();
    void mMenuClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;  // the Unload
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RunHost;

    void createActions();
    void createControls();
    void SetLabelCaption(QLabel* label, const QString& caption);
    // TitleText, the caption, the menu, label and button captions, then FoundText and NotFoundText.
    void ApplyTextSet(const TextSet& texts);
    void Form_Resize();
    void Form_Unload();
    FilesEnv filesEnv();
    bool MenuCommandAvailable(const QAction* item) const;
    // A run of Start in its steps: the window locked for count queens; the placement made on new
    // arrays and shown (false when memory ran out on the way); how it ended told; the window freed.
    void BeginRun(int32_t count);
    bool PlaceQueens(RunHost& host);
    void ShowRunOutcome(RunOutcome outcome);
    void EndRun();
    void FileInUse(bool inUse);

    PermTables tables_;
    bool running_ = false;
    bool loading_ = false;       // "Open information" is reading a file or "Save information" writing one
    bool closePending_ = false;  // the window was closed during a run or a load: close once it has unwound
    bool unloaded_ = false;
};
