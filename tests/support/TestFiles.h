// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small file helpers, the two settings files the program writes and the solution file of eight
// queens, shared by the test groups.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

inline const QByteArray kRussianFile("[Language]\r\n 0 \r\n");
inline const QByteArray kEnglishFile("[Language]\r\n 1 \r\n");

// Eight queens as the program places and saves them: columns 2 1 4 3 6 7 8 5 in queen order.
inline const QByteArray kEightQueensFile("1,2,1\r\n2,1,3\r\n3,4,5\r\n4,3,7\r\n5,6,2\r\n6,7,4\r\n7,8,6\r\n8,5,8\r\n");

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace testfiles
