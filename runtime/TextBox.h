// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A one-line text box. A typed character raises KeyPress first, with the character
// code passed by reference (8 Backspace, 13 Enter, 27 Escape, 1..26 Ctrl+A..Ctrl+Z, otherwise
// the character's code); setting it to 0 discards the key. Keys that type no character
// (arrows, Delete, Home, ...) and the standard editing commands (select all, copy, cut, paste,
// undo, redo, by whatever keys the desktop gives them) do not reach the handler: the box edits as
// every text box does, and a validator set on it still decides what a paste may put in. Change
// follows every change of the text, also one made by the program.
#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

signals:
    // Connect directly (the default within one thread): the handler writes to KeyAscii.
    void KeyPress(int& KeyAscii);
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
