// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Small file helpers and the two settings files the program writes, shared by the test groups.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

inline const QByteArray kRussianFile("[Language]\r\n 0 \r\n");
inline const QByteArray kEnglishFile("[Language]\r\n 1 \r\n");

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
