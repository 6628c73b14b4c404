// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the queen picture, a five-pointed crown, on the two cell backgrounds and writes
// queen0.png (light cell) and queen1.png (dark cell), 60 x 60, 24-bit, into the given folder.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
const QColor kCream(252, 249, 216);
const QColor kOutline(128, 128, 128);

QImage DrawQueen(QColor background)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kCream);

    // Tips of the five points, outer ones leaning outwards, and the valleys between them.
    const QPointF tips[5] = {{10.0, 20.0}, {20.0, 16.0}, {30.0, 13.0}, {40.0, 16.0}, {50.0, 20.0}};
    const QPointF valleys[4] = {{19.0, 31.0}, {26.0, 29.0}, {34.0, 29.0}, {41.0, 31.0}};
    QPainterPath body;
    body.moveTo(15.0, 42.0);
    body.lineTo(tips[0]);
    for (int i = 0; i < 4; ++i) {
        body.lineTo(valleys[i]);
        body.lineTo(tips[i + 1]);
    }
    body.lineTo(45.0, 42.0);
    body.closeSubpath();
    p.drawPath(body);

    // A ball on each point.
    for (const QPointF& tip : tips) {
        p.drawEllipse(QPointF(tip.x(), tip.y() - 3.2), 3.0, 3.0);
    }

    // The banded base: a rounded band with two grooves and a row of studs between them.
    p.drawRoundedRect(QRectF(13.5, 41.5, 33.0, 10.0), 2.0, 2.0);
    p.drawLine(QPointF(14.5, 44.5), QPointF(45.5, 44.5));
    p.drawLine(QPointF(14.5, 48.5), QPointF(45.5, 48.5));
    p.setBrush(kOutline);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(18.0 + 6.0 * i, 46.5), 0.9, 0.9);
    }
    p.end();
    return image;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_queens OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = DrawQueen(QColor(255, 255, 255)).save(out.filePath("queen0.png")) &&
        DrawQueen(QColor(0x42, 0x42, 0x42)).save(out.filePath("queen1.png"));
    return ok ? 0 : 1;
}
