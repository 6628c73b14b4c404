// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include <QString>

// Opens a web page in the default browser; any failure is ignored.
void OpenURL(const QString& Address);
