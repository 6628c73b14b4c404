#pragma once
#include "TextSet.h"

// The Russian texts, in the order a language switch writes them.
const TextSet& LanguageRu();
