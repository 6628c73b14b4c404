// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Runs marvisto-solve as a process, for the tests of its commands; and reads the JSON lines it
// writes.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "PartRecord.h"

namespace testfiles {

struct Solved {
    int code = -1;  // -1: the process did not end by itself
    QByteArray out;
    QByteArray err;
};

inline Solved Solve(const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(MARVISTO_SOLVE_PATH, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The lines of text, each without its "\n"; a last line without one is left out.
inline QList<QByteArray> Lines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    return lines;
}

inline nlohmann::ordered_json Json(const QByteArray& line)
{
    return nlohmann::ordered_json::parse(line.toStdString(), nullptr, false);
}

// line (a record of the tool's, without its "\n") changed by change and sealed again, as the tool
// would have written it.
template <typename Change>
QByteArray Resealed(const QByteArray& line, Change change)
{
    nlohmann::ordered_json record = Json(line);
    record.erase("checksum");
    change(record);
    Seal(record);
    return QByteArray::fromStdString(record.dump());
}

}  // namespace testfiles
