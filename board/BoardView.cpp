// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardView.h"

#include "Colors.h"

// Resources compiled into a static library are registered only when asked for.
static void InitBoardResources()
{
    // The macro declares a function of the resource file's name, so it has to be used outside any
    // namespace; hence this plain static function.
    Q_INIT_RESOURCE(board);
}

QImage QueenPicture(int index)
{
    // A local static is initialised once, on the first call, so the resources are registered
    // before the first path is opened.
    static const bool registered = (InitBoardResources(), true);
    (void)registered;
    // Any index other than 0 gives the second picture.
    const QString path = index == 0 ? QStringLiteral(":/board/queen0.png") : QStringLiteral(":/board/queen1.png");
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

BoardView CreateBoardControls(QWidget* form)
{
    BoardView v;
    v.picControl = new PictureBox(form);
    v.picControl->setObjectName(QStringLiteral("picControl"));
    v.picControl->SetBorder(true);
    v.picControl->SetAutoRedraw(false);
    v.picControl->Move(8, 40, 401, 409);
    // The controls below are children of this widget, so their positions count from its corner.
    QWidget* frame = v.picControl->Container();

    // Created bottom to top: a later sibling is drawn above an earlier one.
    v.picDoska = new PictureBox(frame);
    v.picDoska->setObjectName(QStringLiteral("picDoska"));
    v.picDoska->SetBackColor(kColorWhite);
    v.picDoska->Move(0, 0, 50, 50);
    v.picDoska->Cls();
    v.picDoska->SetVisibleFlag(false);

    v.lblNoDoska = new QLabel(QStringLiteral("Доска не будет показана"), frame);
    v.lblNoDoska->setObjectName(QStringLiteral("lblNoDoska"));
    v.lblNoDoska->move(0, 0);
    // No layout manages the label, so it is fitted to its text here.
    v.lblNoDoska->adjustSize();
    v.lblNoDoska->setVisible(false);

    v.VScroll1 = new ScrollBar(Qt::Vertical, frame);
    v.VScroll1->setObjectName(QStringLiteral("VScroll1"));
    v.VScroll1->setGeometry(96, 0, kBarThickness, 81);
    // The bars and the corner start hidden; Prokrutka shows them when the board does not fit.
    v.VScroll1->SetVisibleFlag(false);

    v.HScroll1 = new ScrollBar(Qt::Horizontal, frame);
    v.HScroll1->setObjectName(QStringLiteral("HScroll1"));
    v.HScroll1->setGeometry(0, 80, 81, kBarThickness);
    v.HScroll1->SetVisibleFlag(false);

    v.PctrUgol = new PictureBox(frame);
    v.PctrUgol->setObjectName(QStringLiteral("PctrUgol"));
    v.PctrUgol->SetAutoRedraw(false);
    v.PctrUgol->SetBackColor(kSysMenu);
    v.PctrUgol->setFocusPolicy(Qt::NoFocus);
    v.PctrUgol->Move(96, 80, kBarThickness, kBarThickness);
    v.PctrUgol->SetVisibleFlag(false);

    // The index must match UstanovkaFerzja, which takes 0 on a white pixel and 1 otherwise.
    v.picFerz[0] = QueenPicture(0);
    v.picFerz[1] = QueenPicture(1);
    // lblInfo is still null here, which NewPole allows for. Copies of the struct point to the same
    // controls.
    return v;
}
