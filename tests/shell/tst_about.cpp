// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The about window: texts and caption by language, its picture and layout, the link, and how it closes.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "InterfaceFont.h"

#include "AboutInfo.h"
#include "UrlOpener.h"
#include "frmOprog.h"

namespace {
// Checks the about window both as a plain frmOprog shown by the test and as the modal window run
// by ShowAbout. Two replaceable functions connect it to the test: the address opener, installed
// once for the whole run, records link clicks in opened_, and the shown hook lets a test act while
// ShowAbout is still waiting. Between tests the list is emptied and the hook removed. Looks are
// checked by rendering the window to an image and comparing pixels with fixed positions, palette
// colours and the picture resources.
const QRgb kBack = qRgb(0xE0, 0xE0, 0xE0);
const QRgb kLink = qRgb(0, 0, 192);

QImage Snapshot(QWidget& w)
{
    // Renders the widget's own area, without the window frame. RGB32 makes every pixel opaque, so
    // values compare directly with those from qRgb.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Resource(const QString& name)
{
    // Uses the same format as Snapshot so that whole images can be compared. A name that fails to
    // load gives a null image, which the size checks in picture() catch.
    return QImage(name).convertToFormat(QImage::Format_RGB32);
}
}  // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textsAndLink_data();
    void textsAndLink();
    void linkIgnoresOtherClicks();
    void picture();
    void modalShowCloses_data();
    void modalShowCloses();

private:
    // Addresses passed to the opener during the current test, in click order.
    QStringList opened_;
};

void TestAbout::initTestCase()
{
    // The program's interface font, which the layout is measured in.
    QApplication::setFont(InterfaceFont());
    SetUrlOpener([this](const QString& address) { opened_ << address; });
}

void TestAbout::cleanup()
{
    // The hook in modalShowCloses captures that test's locals by reference, so it must not stay
    // installed once the test has returned.
    opened_.clear();
    SetAboutShownHook({});
}

void TestAbout::textsAndLink_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");  // author, e-mail, site, host, version, date 1, date 2
    QTest::addColumn<QString>("page");
    // The expected ending of page. Clicks are compared with the same constant the table takes page
    // from, so this separate ending is what would reveal Russian and English addresses that had
    // been swapped.
    QTest::addColumn<QString>("pagePath");

    const QString email = QStringLiteral("E-mail: ") + QString::fromUtf8(about_info::kEmail);
    const QString host = QString::fromUtf8(about_info::kSiteHost);
    QTest::newRow("Russian") << 0 << QStringLiteral("О программе")
                             << QStringList{QStringLiteral("Автор: ") + QString::fromUtf8(about_info::kAuthorCyrillic),
                                            email,
                                            QStringLiteral("Сайт:"),
                                            host,
                                            QStringLiteral("Версия: 1.0"),
                                            QStringLiteral("Дата: 5 сентября 2017 г. -"),
                                            QStringLiteral("15 сентября 2017 г.")}
                             << QString::fromUtf8(about_info::kPageRu) << QStringLiteral("/site/");
    QTest::newRow("English") << 1 << QStringLiteral("About the program")
                             << QStringList{QStringLiteral("Author: ") + QString::fromUtf8(about_info::kAuthorLatin),
                                            email,
                                            QStringLiteral("Site:"),
                                            host,
                                            QStringLiteral("Version: 1.0"),
                                            QStringLiteral("Date: September 5, 2017 -"),
                                            QStringLiteral("September 15, 2017")}
                             << QString::fromUtf8(about_info::kPageEn) << QStringLiteral("/en/");
    // Any language index but 0 is English.
    QTest::newRow("index 7") << 7 << QStringLiteral("About the program")
                             << QStringList{QStringLiteral("Author: ") + QString::fromUtf8(about_info::kAuthorLatin),
                                            email,
                                            QStringLiteral("Site:"),
                                            host,
                                            QStringLiteral("Version: 1.0"),
                                            QStringLiteral("Date: September 5, 2017 -"),
                                            QStringLiteral("September 15, 2017")}
                             << QString::fromUtf8(about_info::kPageEn) << QStringLiteral("/en/");
}

void TestAbout::textsAndLink()
{
    QFETCH(int, lang);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    QFETCH(QString, page);
    QFETCH(QString, pagePath);

    frmOprog w(nullptr, int16_t(lang), caption);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QCOMPARE(w.windowTitle(), caption);
    // Same order as the texts column, since the two lists are compared position by position.
    const QList<QLabel*> labels{w.lblAvtor, w.lblEmail, w.lblSite, w.lblURL, w.lblVersiya, w.lblData1, w.lblData2};
    QStringList shown;
    for (QLabel* label : labels)
        shown << label->text();
    QCOMPARE(shown, texts);

    // Texts fixed by the program fit the window in the interface font, each line below the last.
    for (QLabel* label : {w.lblSite, w.lblVersiya, w.lblData1, w.lblData2})
        QVERIFY2(w.rect().contains(label->geometry()), qPrintable(label->text()));
    // QRect's bottom() is the last row inside the rectangle: a label at top 10 with height 20 ends
    // at 29, so the next may start at 30 and still pass.
    QVERIFY(w.lblVersiya->geometry().top() > w.lblSite->geometry().bottom());
    QVERIFY(w.lblData1->geometry().top() > w.lblVersiya->geometry().bottom());
    QVERIFY(w.lblData2->geometry().top() > w.lblData1->geometry().bottom());
    QVERIFY(w.lblURL->geometry().left() > w.lblSite->geometry().right());

    QVERIFY(page.endsWith(pagePath));
    // Clicked twice to show that the link works again after its first use and that neither click
    // closes the window.
    QTest::mouseClick(w.lblURL, Qt::LeftButton);
    QTest::mouseClick(w.lblURL, Qt::LeftButton);
    QCOMPARE(opened_, QStringList({page, page}));
    QVERIFY(w.isVisible());
}

void TestAbout::linkIgnoresOtherClicks()
{
    frmOprog w(nullptr, 0, QStringLiteral("О программе"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QTest::mouseClick(w.lblURL, Qt::RightButton);
    // Pressed on the link, released beside it: no click, as with any link.
    QTest::mousePress(w.lblURL, Qt::LeftButton);
    // The position is relative to the label: 20 pixels past its width, but at a height still
    // within it. The release is sent to the label itself, so the label has to check the position.
    QTest::mouseRelease(w.lblURL, Qt::LeftButton, {}, QPoint(w.lblURL->width() + 20, 2));
    QVERIFY(opened_.isEmpty());
    QCOMPARE(w.lblURL->cursor().shape(), Qt::PointingHandCursor);
}

// The window as drawn: light grey, the etched separator, the two pictures, the blue underlined link.
void TestAbout::picture()
{
    frmOprog w(nullptr, 1, QStringLiteral("About the program"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(356, 209));
    // Equal limits mean the user can't resize the window, which the fixed pixel positions below
    // rely on.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(w.lblSite->font().pointSize(), 12);
    QVERIFY(w.lblSite->font().bold());
    QVERIFY(w.kOK->isDefault());

    const QImage shot = Snapshot(w);
    // The image is measured in device pixels, so this holds at a scale of 1, where the coordinates
    // below match the window's own.
    QCOMPARE(shot.size(), QSize(356, 209));
    QCOMPARE(shot.pixel(350, 100), kBack);

    // The separator takes its colours from the palette. If the two were equal, the checks below
    // couldn't tell its dark row from its light one.
    const QRgb dark = w.palette().color(QPalette::WindowText).rgb();
    const QRgb light = w.palette().color(QPalette::Base).rgb();
    QVERIFY(dark != light);
    // The separator covers columns 8 to 343, dark in row 152 and light in row 153. Both ends and a
    // column between are sampled, along with the background rows just above and below.
    for (int x : {8, 100, 343}) {
        QCOMPARE(shot.pixel(x, 151), kBack);
        QCOMPARE(shot.pixel(x, 152), dark);
        QCOMPARE(shot.pixel(x, 153), light);
        QCOMPARE(shot.pixel(x, 154), kBack);
    }
    // One pixel beyond each end must be background again, which fixes the separator's length at
    // 336 pixels.
    QCOMPARE(shot.pixel(7, 152), kBack);
    QCOMPARE(shot.pixel(344, 152), kBack);

    const QImage emblem = Resource(QStringLiteral(":/about/emblem.png"));
    QCOMPARE(emblem.size(), QSize(71, 126));
    // Only pure black and white are allowed, so an emblem saved with smoothed grey edges fails
    // here.
    for (int y = 0; y < emblem.height(); ++y)
        for (int x = 0; x < emblem.width(); ++x)
            QVERIFY(emblem.pixel(x, y) == qRgb(0, 0, 0) || emblem.pixel(x, y) == qRgb(255, 255, 255));
    QCOMPARE(shot.copy(16, 8, 71, 126), emblem);

    // The flag is a row taller than its box: the box shows the top 45 rows.
    const QImage flag = Resource(QStringLiteral(":/about/flag.png"));
    QCOMPARE(flag.size(), QSize(80, 46));
    QCOMPARE(shot.copy(8, 160, 80, 45), flag.copy(0, 0, 80, 45));
    // The box starts at row 160 and is 45 rows high, so it ends at row 204. Row 205 would show the
    // flag's last row if it were not cut off.
    QCOMPARE(shot.pixel(50, 205), kBack);

    // Link text in blue 192 with an underline: some row of the label is blue almost end to end.
    const QRect link = w.lblURL->geometry();
    int longestRun = 0;
    for (int y = link.top(); y <= link.bottom(); ++y) {
        int run = 0;
        for (int x = link.left(); x <= link.right(); ++x) {
            // Any other colour restarts the count. The gaps between letters break up the rows of
            // text, so only an underline can give a long run.
            run = shot.pixel(x, y) == kLink ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    }
    // Integer arithmetic: a label 100 pixels wide needs a run of at least 81.
    QVERIFY2(longestRun > link.width() * 8 / 10, qPrintable(QString::number(longestRun)));
}

void TestAbout::modalShowCloses_data()
{
    // Selects the branch taken in the hook; "close" is handled by the final else.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << QStringLiteral("return") << int(QDialog::Accepted);
    QTest::newRow("keypad Enter") << QStringLiteral("enter") << int(QDialog::Accepted);
    QTest::newRow("OK") << QStringLiteral("ok") << int(QDialog::Accepted);
    QTest::newRow("close box") << QStringLiteral("close") << int(QDialog::Rejected);
}

// ShowAbout really runs the modal window; the hook looks at it from inside and closes it.
void TestAbout::modalShowCloses()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // Results are copied out and checked after ShowAbout returns, because a failed QVERIFY inside
    // the hook would leave only the lambda. The defaults fail the later checks, and -1 is neither
    // Accepted nor Rejected.
    struct Seen {
        QString site;
        bool modal = false;
        QPoint offCentre;
        bool closed = false;
        int result = -1;
    };
    QList<Seen> seen;
    SetAboutShownHook([&](frmOprog& w) {
        Seen s;
        s.site = w.lblSite->text();
        // The first half reads the window's modality setting, the second confirms that the
        // application is really being blocked by this window.
        s.modal = w.isModal() && QApplication::activeModalWidget() == &w;
        const QRect frame = w.frameGeometry();
        const QRect area = w.screen()->availableGeometry();
        // Margins on the left less the right, and on the top less the bottom.
        s.offCentre = QPoint((frame.left() - area.left()) - (area.right() - frame.right()),
                             (frame.top() - area.top()) - (area.bottom() - frame.bottom()));
        // Keys go to the widget with the focus, as from a real keyboard, or to the window itself
        // when nothing has it.
        QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
        if (how == QStringLiteral("return"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (how == QStringLiteral("enter"))
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        else if (how == QStringLiteral("ok"))
            QTest::mouseClick(w.kOK, Qt::LeftButton);
        else
            w.close();
        s.closed = !w.isVisible();
        // Read before the fallback below, since done() would overwrite the result.
        s.result = w.result();
        if (!s.closed)
            w.done(QDialog::Rejected);  // never leave the test waiting on the window
        seen << s;
    });

    // Opened once in each language: every show makes a new window with that language's texts.
    ShowAbout(&owner, 0, QStringLiteral("О программе"));
    ShowAbout(&owner, 1, QStringLiteral("About the program"));

    // Also guards the indexing that follows: the test stops here if the hook did not run once for
    // each language.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].site, QStringLiteral("Сайт:"));
    QCOMPARE(seen[1].site, QStringLiteral("Site:"));
    for (const Seen& s : seen) {
        QVERIFY(s.modal);
        // One pixel of slack is for an odd remainder: a 356-pixel frame in an area of 1025 leaves
        // 669, split as 334 and 335, so the difference is -1. The position is measured against the
        // screen, not the owner.
        QVERIFY2(std::abs(s.offCentre.x()) <= 1 && std::abs(s.offCentre.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(s.offCentre.x()).arg(s.offCentre.y())));
        QVERIFY(s.closed);
        QCOMPARE(s.result, result);
    }
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
