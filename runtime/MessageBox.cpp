// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
MsgBoxPresenter& Presenter()
{
    static MsgBoxPresenter presenter;
    return presenter;
}

// The window manager draws the title in the bar above the box and cuts it short when the box is
// narrower than the title with the bar's icon and buttons. A box sized to its text alone is often
// that narrow, so a spacer across the bottom of its layout keeps room for the whole title: its
// width in a bold face of the box's font, which is no smaller than common title fonts, and ten
// lines' height for the icon, the buttons and the margins of the bar.
void MakeRoomForTitle(QMessageBox& box, const QString& title)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(title) + 10 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
}  // namespace

void MsgBox(const QString& text, const QString& title, MsgIcon icon, QWidget* owner)
{
    if (Presenter()) {
        Presenter()(MsgBoxCall{text, title, icon});
        return;
    }
    QMessageBox box(icon == MsgIcon::Information ? QMessageBox::Information : QMessageBox::Critical, title, text,
                    QMessageBox::Ok, owner != nullptr ? owner : QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    MakeRoomForTitle(box, title);
    box.exec();
}

void SetMsgBoxPresenter(MsgBoxPresenter presenter)
{
    Presenter() = std::move(presenter);
}
