// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TextSet.h"

// The Russian texts, in the order a language switch writes them.
const TextSet& LanguageRu();
