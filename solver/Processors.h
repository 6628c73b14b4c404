// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The processors this process may run on (its affinity mask; at least 1).
int ProcessorCount();
