// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include <QKeyEvent>

namespace {
// The character code a key event types, or -1 when it types none.
int CharCode(const QKeyEvent& event)
{
    // These are tested before the Ctrl+letter case below; otherwise Ctrl+C, where it means Copy,
    // would come out as 3 and reach the handler.
    for (const QKeySequence::StandardKey command : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                                    QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(command))
            return -1;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
        return -1;  // menu accelerators and desktop shortcuts type nothing
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // Letters map to 1..26 by their place in the alphabet: Ctrl+B gives 66 - 65 + 1 = 2.
    if ((mods & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        return event.key() - Qt::Key_A + 1;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) {
        return -1;
    }
    return int(text.at(0).unicode());
}
}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const int original = CharCode(*event);
    if (original < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler may overwrite this copy; comparing it with the original afterwards tells a
    // replaced key from an untouched one.
    int code = original;
    emit KeyPress(code);
    if (code == 0) {
        event->accept();
    } else if (code == original) {
        // The untouched event goes on whole, so Enter still raises returnPressed.
        QLineEdit::keyPressEvent(event);
    } else if (code == 8) {
        backspace();
    } else if (code >= 32 && code <= 0xFFFF) {
        // A handler that turns 97 into 65 gets "A" inserted over any selection. Other replacement
        // codes, such as 13 or a negative one, match no branch and the key is dropped.
        insert(QString(QChar(char16_t(code))));
    }
}
