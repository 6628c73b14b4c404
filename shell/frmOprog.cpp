// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frmOprog.h"

#include "AboutInfo.h"
#include "Colors.h"
#include "OpURL.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// Resources compiled into a static library are linked in only when referenced.
static void InitAboutResources()
{
    // The macro declares a function at global scope, so it must stay outside any namespace, and it
    // has to run before the constructor loads its first ":/about/" picture.
    Q_INIT_RESOURCE(about);
}

namespace {
// Sizes and positions in pixels.
constexpr int kClientWidth = 356;
constexpr int kClientHeight = 209;
constexpr uint32_t kBackColor = 0xE0E0E0;  // light grey, 0x00BBGGRR
// The high byte is blue, so 0xC0 gives 192 of blue; read as plain RGB the number would be a dark
// red, which is why both colours pass through BgrToRgb.
constexpr uint32_t kLinkColor = 0xC00000;  // blue 192
constexpr int kSeparatorLeft = 8;
constexpr int kSeparatorRight = 344;  // end point, not drawn
constexpr int kSeparatorTop = 152;

// The one hook shared by all about windows, built on the first call. Returning a reference lets
// SetAboutShownHook replace what showEvent reads.
AboutShownHook& ShownHook()
{
    static AboutShownHook hook;
    return hook;
}

QLabel* AddLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    label->move(left, top);
    return label;
}

void SetText(QLabel* label, const QString& text)
{
    // The labels are only moved into place, with no layout to size them, so each one must be
    // fitted to its new text or the text could be cut off.
    label->setText(text);
    label->adjustSize();
}
}  // namespace

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

frmOprog::frmOprog(QWidget* owner, int16_t LangIndex, const QString& aboutCaption)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      langIndex_(LangIndex)
{
    InitAboutResources();
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, BgrToRgb(kBackColor));
    pal.setColor(QPalette::Button, BgrToRgb(kBackColor));
    setPalette(pal);
    setAutoFillBackground(true);

    // Set on the dialog before the labels exist, so that they inherit it and SetText measures
    // their text in the final font.
    QFont font(QApplication::font().family(), 12);
    font.setBold(true);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setGeometry(16, 8, 71, 126);
    Image1->setPixmap(QPixmap(QStringLiteral(":/about/emblem.png")));

    lblAvtor = AddLabel(this, 104, 8);
    lblEmail = AddLabel(this, 104, 32);
    lblSite = AddLabel(this, 104, 56);

    lblURL = new LinkLabel(this);
    lblURL->move(160, 56);
    // Starts from the palette inherited from the dialog, so only the text colour differs from the
    // other labels.
    QPalette linkPal = lblURL->palette();
    linkPal.setColor(QPalette::WindowText, BgrToRgb(kLinkColor));
    lblURL->setPalette(linkPal);
    QFont linkFont = font;
    linkFont.setUnderline(true);
    lblURL->setFont(linkFont);
    lblURL->setCursor(Qt::PointingHandCursor);
    connect(lblURL, &LinkLabel::clicked, this, &frmOprog::lblURL_Click);

    lblVersiya = AddLabel(this, 104, 80);
    lblData1 = AddLabel(this, 104, 104);
    lblData2 = AddLabel(this, 156, 128);

    // The flag picture is a row taller than its box; the box shows it from the top-left.
    Picture1 = new QLabel(this);
    Picture1->setGeometry(8, 160, 80, 45);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette picPal = Picture1->palette();
    picPal.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(picPal);
    // A label does not fill its background by default; without this the white set above would not
    // show around the picture.
    Picture1->setAutoFillBackground(true);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/about/flag.png")));

    kOK = new QPushButton(QStringLiteral("OK"), this);
    kOK->setGeometry(256, 164, 89, 33);
    kOK->setDefault(true);
    connect(kOK, &QPushButton::clicked, this, &QDialog::accept);
    kOK->setFocus();

    setWindowTitle(aboutCaption);
    const bool russian = langIndex_ == 0;
    SetText(lblAvtor,
            (russian ? QStringLiteral("Автор: ") : QStringLiteral("Author: ")) +
                QString::fromUtf8(russian ? about_info::kAuthorCyrillic : about_info::kAuthorLatin));
    SetText(lblEmail, QStringLiteral("E-mail: ") + QString::fromUtf8(about_info::kEmail));
    SetText(lblSite, russian ? QStringLiteral("Сайт:") : QStringLiteral("Site:"));
    SetText(lblURL, QString::fromUtf8(about_info::kSiteHost));
    // The window's own text, the same in every release.
    SetText(lblVersiya, russian ? QStringLiteral("Версия: 1.0") : QStringLiteral("Version: 1.0"));
    SetText(lblData1,
            russian ? QStringLiteral("Дата: 5 сентября 2017 г. -") : QStringLiteral("Date: September 5, 2017 -"));
    SetText(lblData2, russian ? QStringLiteral("15 сентября 2017 г.") : QStringLiteral("September 15, 2017"));

    // Placed before the first show so that QDialog does not centre it over the owner instead.
    CentreOnScreen();
}

void frmOprog::CentreOnScreen()
{
    QScreen* where = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    // The frame is known only once the window exists; until then the client area stands for it.
    const QRect area = where->availableGeometry();
    const QSize outer = frameGeometry().size();
    // On a free area of 1920 by 1040 at the origin, a 356 by 209 window goes to 782, 415. Adding
    // left and top keeps it on the right screen when the area does not begin at zero.
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

QString frmOprog::PageAddress() const
{
    return QString::fromUtf8(langIndex_ == 0 ? about_info::kPageRu : about_info::kPageEn);
}

void frmOprog::lblURL_Click()
{
    OpenURL(PageAddress());
}

void frmOprog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // An etched separator: a dark line with a light one just below it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawLine includes both end points, hence the minus one: pixels 8 to 343 are drawn.
    painter.drawLine(kSeparatorLeft, kSeparatorTop, kSeparatorRight - 1, kSeparatorTop);
    painter.setPen(palette().color(QPalette::Base));
    painter.drawLine(kSeparatorLeft, kSeparatorTop + 1, kSeparatorRight - 1, kSeparatorTop + 1);
}

void frmOprog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Repeats the constructor's placement, since the frame's size can be counted now.
    CentreOnScreen();
    if (ShownHook())
        QTimer::singleShot(0, this, [this] {
            // Tested again because the hook may have been removed between the show and the timer.
            if (ShownHook())
                ShownHook()(*this);
        });
}

void ShowAbout(QWidget* owner, int16_t LangIndex, const QString& aboutCaption)
{
    frmOprog window(owner, LangIndex, aboutCaption);
    // OK and closing the window both end the loop, and the result is ignored because nothing here
    // depends on which it was.
    window.exec();
}

void SetAboutShownHook(AboutShownHook hook)
{
    ShownHook() = std::move(hook);
}
