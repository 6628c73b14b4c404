// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own dialogs speak the interface language: their standard buttons are the visible part.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "FileDialog.h"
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
    void fileDialogFollowsLanguage_data();
    void fileDialogFollowsLanguage();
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

void TestQtTranslations::fileDialogFollowsLanguage_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("language");  // QLocale::Language of the dialog's dates and sizes
    QTest::addColumn<QString>("folderType");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Russian") << 0 << int(QLocale::Russian) << QStringLiteral("Папка") << QStringLiteral("Отмена");
    QTest::newRow("English") << 1 << int(QLocale::English) << QStringLiteral("Folder") << QStringLiteral("Cancel");
}

// The dialog as the program shows it, on a folder holding a folder and a file: every text of its
// list in the interface language, and the side panel and the columns wide enough for what they show.
void TestQtTranslations::fileDialogFollowsLanguage()
{
    QFETCH(int, lang);
    QFETCH(int, language);
    QFETCH(QString, folderType);
    QFETCH(QString, cancel);
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("sub")));
    QFile file(tmp.filePath(QStringLiteral("placement.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1536, 'x')) == 1536);
    file.close();
    // Its time is set once every byte is written.
    const QDateTime modified(QDate(2026, 12, 19), QTime(12, 30));
    QVERIFY(file.open(QIODevice::ReadOnly) && file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    UseQtTranslations(int16_t(lang));
    QCOMPARE(int(QLocale().language()), language);
    QFileDialog dialog;
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.initialFolder = tmp.path();
    request.filters = {{QStringLiteral("(*.txt)"), QStringLiteral("*.txt")}};
    ConfigureFileDialog(dialog, request);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(list != nullptr);
    QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    QTRY_COMPARE(model->rowCount(root), 2);
    // Folders come first.
    const auto text = [&](int row, int column) { return model->index(row, column, root).data().toString(); };
    QTRY_COMPARE(text(0, 0), QStringLiteral("sub"));
    QTRY_COMPARE(text(0, 2), folderType);
    QCOMPARE(text(1, 1), QLocale(QLocale::Language(language)).formattedDataSize(1536));
    QCOMPARE(text(1, 3), QLocale(QLocale::Language(language)).toString(modified, QLocale::ShortFormat));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);

    // Nothing is cut: every entry of the side panel, every column of the list.
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QVERIFY(side != nullptr && side->model()->rowCount() > 0);
    for (int row = 0; row < side->model()->rowCount(); ++row) {
        const QModelIndex entry = side->model()->index(row, 0);
        QVERIFY2(side->viewport()->width() >= side->sizeHintForIndex(entry).width(),
                 qPrintable(entry.data().toString()));
    }
    const QAbstractItemView* view = list;  // the widths the cells ask for
    QTRY_VERIFY(list->columnWidth(3) >= view->sizeHintForColumn(3));
    for (int column = 1; column < 4; ++column)
        QVERIFY2(list->columnWidth(column) >= view->sizeHintForColumn(column), qPrintable(QString::number(column)));
    dialog.grab().save(QStringLiteral("/tmp/home-probe/dialog-%1.png").arg(lang));
    UseQtTranslations(1);
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
