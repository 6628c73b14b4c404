// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "InterfaceFont.h"
#include "ManM.h"

int main(int argc, char* argv[])
{
    // Whole-number scale factors keep every board pixel an exact block of screen pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvisto"));
    QApplication::setApplicationVersion(QStringLiteral(MARVISTO_VERSION));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MARVISTO_APP_ID));
    QApplication::setFont(InterfaceFont());
    Main();
    return QApplication::exec();
}
