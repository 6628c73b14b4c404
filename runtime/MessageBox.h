// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Modal message boxes with one OK button. The presenter is a seam: the program shows a real
// QMessageBox, tests install a recorder so that nothing ever blocks on a modal window.
#include <QString>
#include <functional>

class QWidget;

enum class MsgIcon { Information, Error };

struct MsgBoxCall {
    QString text;
    QString title;
    MsgIcon icon;
};

using MsgBoxPresenter = std::function<void(const MsgBoxCall&)>;

// Shows the box modally over `owner` (or the active window) and returns when it is closed.
void MsgBox(const QString& text, const QString& title, MsgIcon icon, QWidget* owner = nullptr);

// Replaces the presenter; an empty function restores the real message box.
void SetMsgBoxPresenter(MsgBoxPresenter presenter);
