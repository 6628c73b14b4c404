// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The two interface languages as the main window shows them.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Declare.h"
#include "MessageBox.h"
#include "Mnemonics.h"
#include "TextBox.h"
#include "frmForma.h"
#include "frmOprog.h"

namespace {

// Every text a language switch writes, in the order the switch writes it.
QStringList Texts(const frmForma& f)
{
    // TitleText, FoundText and NotFoundText are shared variables, not parts of the form, so they
    // have to be listed beside its captions. PlainCaption strips the mnemonic marks, which
    // mnemonics() checks separately.
    return {TitleText,
            f.windowTitle(),
            PlainCaption(f.mMenu->title()),
            PlainCaption(f.mMenuOpen->text()),
            PlainCaption(f.mMenuSaveInfo->text()),
            PlainCaption(f.mMenuSavePic->text()),
            PlainCaption(f.mMenuOproge->text()),
            PlainCaption(f.mMenuClose->text()),
            f.lblKiolFerzej->text(),
            f.kStart->text(),
            f.kStop->text(),
            f.lblIskluchenie->text(),
            f.lblNoDoska->text(),
            FoundText,
            NotFoundText};
}

// Matched with Texts() by position, so a caption added there needs an entry at the same place in
// both lists. The title appears twice, once for the shared text and once for the window.
const QStringList kRussian{"Шахматы: Марвисто",
                           "Шахматы: Марвисто",
                           "Меню",
                           "Открыть информацию",
                           "Сохранить информацию",
                           "Сохранить картинку",
                           "О программе",
                           "Закрыть",
                           "Количество ферзей:",
                           "Старт",
                           "Стоп",
                           "Это исключение",
                           "Доска не будет показана",
                           "Решение найдено.",
                           "Решение не найдено."};
const QStringList kEnglish{"Marvisto",
                           "Marvisto",
                           "Menu",
                           "Open information",
                           "Save information",
                           "Save the picture",
                           "About the program",
                           "Close",
                           "The number of Queens:",
                           "Start",
                           "Stop",
                           "This exception",
                           "The board will not be shown",
                           "A solution is found.",
                           "The solution is not found."};

}  // namespace

// Each test makes its own frmForma and switches language by calling mLangRuEn_Click directly, with
// 0 for Russian and 1 for English. LangIndex and the shared texts are not part of the form and
// outlive it, so a test that needs a certain language selects it first. Message boxes are
// collected in messages_ and the about window is closed from its hook, so no test waits for a
// user.
class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        SetMsgBoxPresenter([this](const MsgBoxCall& call) { messages_.append(call); });
    }
    // The about hook captures a local of its test by reference and must go before the next test.
    // Clearing the messages lets switchDuringRun expect exactly one.
    void cleanup()
    {
        SetMsgBoxPresenter({});
        SetAboutShownHook({});
        messages_.clear();
    }
    void formDataIsRussian();
    void switching_data();
    void switching();
    void switchDuringRun();
    void countBoxFollowsTheLanguage();
    void mnemonics_data();
    void mnemonics();
    void aboutFromMenu_data();
    void aboutFromMenu();

private:
    QList<MsgBoxCall> messages_;
};

void TestLanguages::formDataIsRussian()
{
    frmForma f;
    // The comparison below takes entries 2 to 12, the menu, label and button captions. It leaves
    // out both titles in front and the two result texts behind.
    QStringList texts = Texts(f);
    // Before a text set runs, the window holds the Russian captions; the shared texts are still empty.
    QCOMPARE(texts.mid(2, 11), kRussian.mid(2, 11));
    // This title stays English in either language, and each item is named in its own language, so
    // a user can find the way back from a language they can't read.
    QCOMPARE(PlainCaption(f.mLang->title()), QStringLiteral("Language"));
    QCOMPARE(PlainCaption(f.mLangRuEn[0]->text()), QStringLiteral("Русский"));
    QCOMPARE(PlainCaption(f.mLangRuEn[1]->text()), QStringLiteral("English"));
}

void TestLanguages::switching_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("langIndex");
    QTest::newRow("start in English") << QList<int>{1} << kEnglish << 1;
    QTest::newRow("start in Russian") << QList<int>{0} << kRussian << 0;
    QTest::newRow("English and back") << QList<int>{1, 0} << kRussian << 0;
    // Choosing the current language again must leave its item checked and the texts unchanged.
    QTest::newRow("same item twice") << QList<int>{1, 1} << kEnglish << 1;
}

void TestLanguages::switching()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, texts);
    QFETCH(int, langIndex);
    frmForma f;
    for (int index : clicks)
        f.mLangRuEn_Click(int16_t(index));
    QCOMPARE(Texts(f), texts);
    QCOMPARE(int(LangIndex), langIndex);
    QCOMPARE(f.mLangRuEn[langIndex]->isChecked(), true);
    // With two items, 1 - langIndex is the other one, so exactly one is checked.
    QCOMPARE(f.mLangRuEn[1 - langIndex]->isChecked(), false);
    QCOMPARE(PlainCaption(f.mLang->title()), QStringLiteral("Language"));
}

void TestLanguages::switchDuringRun()
{
    frmForma f;
    f.mLangRuEn_Click(0);
    f.show();
    QTest::keyClicks(f.txtKolFerzej, QStringLiteral("8"));
    // The language menu stays usable during the run; the result uses the language chosen last.
    QTimer::singleShot(0, &f, [&f] {
        // If this fails, only the lambda is left: the language is not switched, and the checks
        // after the click fail as well.
        QVERIFY(f.mLang->isEnabled());
        f.mLangRuEn_Click(1);
    });
    // The results are read straight after this line, so the whole run, its message included, has
    // to be over when the click returns.
    QTest::mouseClick(f.kStart, Qt::LeftButton);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, QStringLiteral("A solution is found."));
    QCOMPARE(messages_[0].title, QStringLiteral("Marvisto"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Marvisto"));
}

// The count box's hint for a count too large, and Qt's own context menu of the box, speak the
// interface language and change with it.
void TestLanguages::countBoxFollowsTheLanguage()
{
    frmForma f;
    f.mLangRuEn_Click(1);
    // Above 2147483647, the largest 32-bit signed integer, so the hint has to appear.
    QTest::keyClicks(f.txtKolFerzej, QStringLiteral("3000000000"));
    QCOMPARE(f.txtKolFerzej->toolTip(), QStringLiteral("At most 2147483647 queens"));
    // Nothing is typed in between: the switch itself must rewrite a hint that is already set.
    f.mLangRuEn_Click(0);
    QCOMPARE(f.txtKolFerzej->toolTip(), QStringLiteral("Не более 2147483647 ферзей"));
    // Even all ten digits less the last make only 300000000, which is within the limit, so the
    // hint must go.
    QTest::keyClick(f.txtKolFerzej, Qt::Key_Backspace);
    QCOMPARE(f.txtKolFerzej->toolTip(), QString());

    const auto menuTexts = [&f] {
        // The caller owns this menu, hence the unique_ptr. It is built anew on each call, so its
        // texts are those of the language in force at that moment.
        std::unique_ptr<QMenu> menu(f.txtKolFerzej->createStandardContextMenu());
        QStringList texts;
        // An item's text may carry its shortcut after a tab, so "&Paste" followed by a tab and
        // "Ctrl+V" is cut to "Paste". The bars added below let a search for "|Paste|" match a
        // whole item and not part of a longer one.
        for (const QAction* item : menu->actions())
            texts << PlainCaption(item->text()).section(QLatin1Char('\t'), 0, 0);
        return texts.join(QLatin1Char('|'));
    };
    // Russian is still selected from the hint check above, so this has to be taken before the
    // switch on the next line.
    const QString russian = menuTexts();
    f.mLangRuEn_Click(1);
    const QString english = menuTexts();
    QVERIFY2(english.contains(QStringLiteral("|Paste|")), qPrintable(english));
    // Only the Russian check depends on Qt's installed translation file. The English one comes
    // first so that it runs in either case.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
        QSKIP("Qt's Russian translations are not installed (qt6-translations-l10n)");
    QVERIFY2(russian.contains(QStringLiteral("|Вставить|")), qPrintable(russian));
}

void TestLanguages::mnemonics_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Russian") << 0
                             << QStringList{"&Открыть информацию", "&Сохранить информацию", "Сохранить &картинку",
                                            "О &программе", "&Закрыть"};
    // S already belongs to "Save information", so "Save the picture" uses t. In the same way the
    // Russian items that begin with a letter already taken use one from their second word.
    QTest::newRow("English") << 1
                             << QStringList{"&Open information", "&Save information", "Save &the picture",
                                            "&About the program", "&Close"};
}

// Every item of a menu gets its own letter, and the captions read exactly as before.
void TestLanguages::mnemonics()
{
    QFETCH(int, language);
    QFETCH(QStringList, items);
    frmForma f;
    f.mLangRuEn_Click(int16_t(language));
    // Read without PlainCaption, since the place of the ampersand is what is being tested.
    const QStringList actual{f.mMenuOpen->text(), f.mMenuSaveInfo->text(), f.mMenuSavePic->text(),
                             f.mMenuOproge->text(), f.mMenuClose->text()};
    QCOMPARE(actual, items);
    // A doubled ampersand stands for a real one and is kept as a single character, while a lone
    // one only marks the mnemonic and is dropped.
    QCOMPARE(PlainCaption(QStringLiteral("Fish && &Chips")), QStringLiteral("Fish & Chips"));
}

void TestLanguages::aboutFromMenu_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Russian") << 0 << "О программе";
    QTest::newRow("English") << 1 << "About the program";
}

void TestLanguages::aboutFromMenu()
{
    QFETCH(int, language);
    QFETCH(QString, caption);
    frmForma f;
    f.mLangRuEn_Click(int16_t(language));
    QString shown;
    // Runs while the about window is open. The caption is copied out for the check below, and
    // accept() closes the window so that trigger() can return.
    SetAboutShownHook([&shown](frmOprog& window) {
        shown = window.windowTitle();
        window.accept();
    });
    f.mMenuOproge->trigger();
    // If the menu item opened no window, shown is still empty and the comparison fails.
    QCOMPARE(shown, caption);
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
