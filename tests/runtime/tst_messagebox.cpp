// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The message box: the recorder seam, and the real box with its one OK button and icon.
#include "MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void recorderReceivesEveryCall();
    void realBoxHasOneOkButtonAndTheIcon_data();
    void realBoxHasOneOkButtonAndTheIcon();
    void realBoxHasRoomForItsTitle_data();
    void realBoxHasRoomForItsTitle();
};

void TestMessageBox::recorderReceivesEveryCall()
{
    QList<MsgBoxCall> calls;
    SetMsgBoxPresenter([&](const MsgBoxCall& call) { calls << call; });
    MsgBox(QStringLiteral("Решение найдено."), QStringLiteral("Шахматы: Марвисто"), MsgIcon::Information);
    MsgBox(QStringLiteral("The solution is not found."), QStringLiteral("Marvisto"), MsgIcon::Error);
    SetMsgBoxPresenter({});
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].text, QStringLiteral("Решение найдено."));
    QCOMPARE(calls[0].title, QStringLiteral("Шахматы: Марвисто"));
    QCOMPARE(calls[0].icon, MsgIcon::Information);
    QCOMPARE(calls[1].icon, MsgIcon::Error);
}

void TestMessageBox::realBoxHasOneOkButtonAndTheIcon_data()
{
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::newRow("information") << MsgIcon::Information << QMessageBox::Information;
    QTest::newRow("error") << MsgIcon::Error << QMessageBox::Critical;
}

void TestMessageBox::realBoxHasOneOkButtonAndTheIcon()
{
    QFETCH(MsgIcon, icon);
    QWidget owner;
    owner.show();
    // The real box is modal: a timer reads it and presses OK from inside its own loop.
    QString text;
    QString title;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    int buttons = 0;
    QWidget* parent = nullptr;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        text = box->text();
        title = box->windowTitle();
        shownIcon = box->icon();
        buttons = int(box->buttons().size());
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    MsgBox(QStringLiteral("Text"), QStringLiteral("Title"), icon, &owner);
    QCOMPARE(text, QStringLiteral("Text"));
    QCOMPARE(title, QStringLiteral("Title"));
    QTEST(shownIcon, "shown");
    QCOMPARE(buttons, 1);
    QCOMPARE(parent, &owner);
}

void TestMessageBox::realBoxHasRoomForItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian") << QStringLiteral("Шахматы: Марвисто") << QStringLiteral("Решение найдено.");
    QTest::newRow("English") << QStringLiteral("Marvisto") << QStringLiteral("A solution is found.");
    QTest::newRow("a title longer than its text")
        << QStringLiteral("Шахматы: Марвисто, Шахматы: Марвисто") << QStringLiteral("OK");
}

// The window manager draws the title in the bar above the box, beside an icon and three buttons
// of some 24 pixels each: a box sized to its short text alone gets its title cut.
void TestMessageBox::realBoxHasRoomForItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    int width = 0;
    int needed = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        QFont bold = box->font();
        bold.setBold(true);
        width = box->width();
        needed = QFontMetrics(bold).horizontalAdvance(title) + 100;
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);
    MsgBox(text, title, MsgIcon::Information);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
