// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own dialogs speak the interface language: their standard buttons are the visible part.
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QtTest>

#include "QtTranslations.h"

namespace {
// Button texts are looked up when the buttons are made, so each check makes new ones.
QString ButtonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox buttons(which);
    return buttons.button(which)->text();
}
}  // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void followsLanguage_data();
    void followsLanguage();
};

void TestQtTranslations::initTestCase()
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFileInfo::exists(qm))
        QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
}

void TestQtTranslations::followsLanguage_data()
{
    QTest::addColumn<QList<int>>("switches");
    QTest::addColumn<bool>("russian");
    QTest::newRow("Russian") << QList<int>{0} << true;
    QTest::newRow("Russian, then English") << QList<int>{0, 1} << false;
    QTest::newRow("back to Russian") << QList<int>{0, 1, 0} << true;
    // Applying Russian twice must not leave a second copy behind when English comes.
    QTest::newRow("Russian twice, then English") << QList<int>{0, 0, 1} << false;
    QTest::newRow("English twice") << QList<int>{1, 1} << false;
}

void TestQtTranslations::followsLanguage()
{
    QFETCH(QList<int>, switches);
    QFETCH(bool, russian);
    for (int lang : switches)
        UseQtTranslations(int16_t(lang));

    // The buttons of the file dialog and of message boxes other than OK, which reads the same.
    QCOMPARE(ButtonText(QDialogButtonBox::Cancel), russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    QCOMPARE(ButtonText(QDialogButtonBox::Open), russian ? QStringLiteral("Открыть") : QStringLiteral("Open"));
    UseQtTranslations(1);
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
