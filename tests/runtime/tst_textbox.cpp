// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text box's KeyPress and Change.
#include "TextBox.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QtTest>

// Sends synthesized keys to a TextBox and checks which code its KeyPress signal carries, what the
// box does with the code a handler leaves behind, and when Change fires. KeyPress passes its int
// by reference, so a connected lambda can both watch and steer a key: 0 drops it, another code is
// typed in its place. Each test builds its own box, but the clipboard is shared, so the tests that
// could touch it fill it first. The metatype declared here lets the data tables hold Qt::Key
// values.
Q_DECLARE_METATYPE(Qt::Key)

class TestTextBox : public QObject {
    Q_OBJECT
private slots:
    void keyPressSeesTheCharacterCode_data();
    void keyPressSeesTheCharacterCode();
    void zeroDiscardsTheKey_data();
    void zeroDiscardsTheKey();
    void editingCommandsBypassKeyPress_data();
    void editingCommandsBypassKeyPress();
    void anotherCodeTypesThatCharacter();
    void changeFollowsEveryTextChange();
};

void TestTextBox::keyPressSeesTheCharacterCode_data()
{
    // The key events as a keyboard delivers them: the key, the modifiers and the typed text.
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");  // -1: no KeyPress at all
    const Qt::KeyboardModifiers none;
    // The expected code is that of the typed character, not of the Qt key: '7' is 48 + 7 = 55, and
    // the two Key_A rows below differ only by Shift, giving 97 and 65.
    QTest::newRow("digit") << Qt::Key_7 << none << "7" << 55;
    QTest::newRow("letter") << Qt::Key_A << none << "a" << 97;
    QTest::newRow("capital") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A" << 65;
    // The key itself is unknown here, so the code 0x416 can come only from the text, and it
    // doesn't fit in one byte.
    QTest::newRow("cyrillic") << Qt::Key_unknown << none << "Ж" << 0x416;
    QTest::newRow("space") << Qt::Key_Space << none << " " << 32;
    QTest::newRow("minus") << Qt::Key_Minus << none << "-" << 45;
    QTest::newRow("backspace") << Qt::Key_Backspace << none << "\b" << 8;
    QTest::newRow("enter") << Qt::Key_Return << none << "\r" << 13;
    QTest::newRow("keypad enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << 13;
    QTest::newRow("escape") << Qt::Key_Escape << none << "\x1b" << 27;
    // Ctrl with a letter types a control character numbered by the letter's place in the alphabet,
    // so B gives 2. Ctrl+V and Ctrl+A below also carry such text, but must be taken as editing
    // commands without a KeyPress.
    QTest::newRow("ctrl+b") << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x02" << 2;
    QTest::newRow("ctrl+v is a command") << Qt::Key_V << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16" << -1;
    QTest::newRow("ctrl+a is a command") << Qt::Key_A << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x01" << -1;
    QTest::newRow("left arrow") << Qt::Key_Left << none << "" << -1;
    // Delete and Alt+M both arrive with text, so having text is not enough to raise KeyPress.
    QTest::newRow("delete") << Qt::Key_Delete << none << "\x7f" << -1;
    QTest::newRow("alt+letter") << Qt::Key_M << Qt::KeyboardModifiers(Qt::AltModifier) << "m" << -1;
}

void TestTextBox::keyPressSeesTheCharacterCode()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QString, text);
    TextBox box;
    // The start value equals the table's mark for "no KeyPress", so a silent key needs no special
    // case.
    int seen = -1;
    int calls = 0;
    connect(&box, &TextBox::KeyPress, this, [&](int& code) {
        seen = code;
        ++calls;
    });
    // Built by hand so that the text is exactly the row's. sendEvent returns after the box has
    // handled the event, so the results can be read at once.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&box, &press);
    QTEST(seen, "code");
    // seen keeps only the last code; the counter is what catches a signal raised twice for one
    // key.
    QCOMPARE(calls, seen < 0 ? 0 : 1);
}

void TestTextBox::zeroDiscardsTheKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("text");  // after the key, starting from "12" with the cursor at the end
    QTest::newRow("digit passes") << Qt::Key_5 << Qt::KeyboardModifiers() << "125";
    QTest::newRow("backspace passes") << Qt::Key_Backspace << Qt::KeyboardModifiers() << "1";
    QTest::newRow("letter") << Qt::Key_X << Qt::KeyboardModifiers() << "12";
    QTest::newRow("space") << Qt::Key_Space << Qt::KeyboardModifiers() << "12";
    QTest::newRow("minus") << Qt::Key_Minus << Qt::KeyboardModifiers() << "12";
    QTest::newRow("enter") << Qt::Key_Return << Qt::KeyboardModifiers() << "12";
    QTest::newRow("ctrl+b") << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier) << "12";
}

void TestTextBox::zeroDiscardsTheKey()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    TextBox box;
    box.setText(QStringLiteral("12"));  // the cursor is at the end
    if (mods & Qt::ControlModifier) {
        box.selectAll();  // so that a paste or a cut that got through would show
    }
    // Digits and Backspace only, as the count box takes them.
    connect(&box, &TextBox::KeyPress, this, [](int& code) {
        // Passes 8 and 48 to 57. Space (32) and minus (45) lie below the range and x (120) above
        // it, so they become 0 and the text stays "12".
        if (code != 8 && (code < '0' || code > '9')) {
            code = 0;
        }
    });
    // Attached after setText, so the initial text is not counted.
    QSignalSpy change(&box, &TextBox::Change);
    QTest::keyClick(&box, key, mods);
    QTEST(box.text(), "text");
    QCOMPARE(change.count(), box.text() == QStringLiteral("12") ? 0 : 1);
}

void TestTextBox::editingCommandsBypassKeyPress_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text");  // after the keys, from "12" all selected, "99" on the clipboard
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("paste by ctrl+v") << QKeySequence(QStringLiteral("Ctrl+V")) << "99"
                                     << "99";
    QTest::newRow("paste by shift+insert") << QKeySequence(QStringLiteral("Shift+Ins")) << "99"
                                           << "99";
    QTest::newRow("cut") << QKeySequence(QStringLiteral("Ctrl+X")) << ""
                         << "12";
    QTest::newRow("copy") << QKeySequence(QStringLiteral("Ctrl+C")) << "12"
                          << "12";
    // End drops the selection first, so the result proves that Ctrl+A works: without it the 5
    // would be appended, giving "125".
    QTest::newRow("select all, then a digit") << QKeySequence(QStringLiteral("End, Ctrl+A, 5")) << "5"
                                              << "99";
    QTest::newRow("paste, then undo") << QKeySequence(QStringLiteral("Ctrl+V, Ctrl+Z")) << "12"
                                      << "99";
}

void TestTextBox::editingCommandsBypassKeyPress()
{
    QFETCH(QKeySequence, keys);
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    TextBox box;
    box.setText(QStringLiteral("12"));
    // Cut and copy need a selection, and a paste has to replace the text: at the end of it, the
    // result would be "1299".
    box.selectAll();
    QList<int> seen;
    // The count box's rule: every character but the digits and Backspace is discarded.
    connect(&box, &TextBox::KeyPress, this, [&seen](int& code) {
        seen << code;
        if (code != 8 && (code < '0' || code > '9')) {
            code = 0;
        }
    });
    // One QKeySequence can hold several key combinations; each is sent as a sequence of its own,
    // in order.
    for (int i = 0; i < keys.count(); ++i) {
        QTest::keySequence(&box, QKeySequence(keys[i]));
    }
    QTEST(box.text(), "text");
    QTEST(QGuiApplication::clipboard()->text(), "clipboard");
    // Only the typed digit is a character.
    QCOMPARE(seen, box.text() == QStringLiteral("5") ? QList<int>{'5'} : QList<int>{});
}

void TestTextBox::anotherCodeTypesThatCharacter()
{
    TextBox box;
    connect(&box, &TextBox::KeyPress, this, [](int& code) {
        // Lower and upper case lie 32 apart, so 'a' (97) becomes 'A' (65). The digit '1' (49) is
        // outside the range and passes as typed.
        if (code >= 'a' && code <= 'z') {
            code -= 32;
        }
    });
    QTest::keyClicks(&box, QStringLiteral("ab1"));
    QCOMPARE(box.text(), QStringLiteral("AB1"));
}

void TestTextBox::changeFollowsEveryTextChange()
{
    TextBox box;
    QStringList seen;
    // Reads the text while the signal is being handled, so the list also proves that the box
    // already holds the new text when Change fires.
    connect(&box, &TextBox::Change, this, [&] { seen << box.text(); });
    QTest::keyClicks(&box, QStringLiteral("50"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    box.setText(QStringLiteral("7"));
    box.setText(QStringLiteral("7"));  // no change, no event
    QCOMPARE(seen, (QStringList{"5", "50", "5", "7"}));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
