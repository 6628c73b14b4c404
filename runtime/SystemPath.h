// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A path as the program holds it turned into the bytes the system takes (SeqInput, SeqOutput).
#include <QFile>
#include <QString>
#include <string>

inline std::string SystemPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
