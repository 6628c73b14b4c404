// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The memory of this process as the system reports it, for the tests and benchmarks that bound it.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

// A field of /proc/self/status in KiB, such as "VmRSS:" (resident now) or "VmHWM:" (the peak since
// the last reset); -1 when it cannot be read.
inline qint64 StatusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace testfiles
