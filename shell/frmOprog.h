// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The about window: author, e-mail, a link to the maker's site, version and dates, two pictures
// and OK. It is created for each show and destroyed when it closes.
#include <QDialog>
#include <QLabel>
#include <QString>
#include <cstdint>
#include <functional>

class QPushButton;

// A label that reports a left click released over it, as a link does.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class frmOprog : public QDialog {
    Q_OBJECT
public:
    // Sets the caption to aboutCaption (the current caption of the main window's about item)
    // and the texts to the language LangIndex: 0 Russian, any other value English.
    frmOprog(QWidget* owner, int16_t LangIndex, const QString& aboutCaption);

    QLabel* Image1 = nullptr;  // the emblem
    QLabel* lblAvtor = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblSite = nullptr;
    LinkLabel* lblURL = nullptr;
    QLabel* lblVersiya = nullptr;
    QLabel* lblData1 = nullptr;
    QLabel* lblData2 = nullptr;
    QLabel* Picture1 = nullptr;  // the flag
    QPushButton* kOK = nullptr;

    // The page the link opens in this window's language.
    QString PageAddress() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void lblURL_Click();
    void CentreOnScreen();

    int16_t langIndex_;
};

// Shows a new about window modally over owner and returns when it has closed.
void ShowAbout(QWidget* owner, int16_t LangIndex, const QString& aboutCaption);

// Called once the window is on screen, from inside its modal loop, so that tests can inspect it
// and close it; an empty function removes the hook.
using AboutShownHook = std::function<void(frmOprog& window)>;
void SetAboutShownHook(AboutShownHook hook);
