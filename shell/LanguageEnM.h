#pragma once
#include "TextSet.h"

// The English texts, in the order a language switch writes them.
const TextSet& LanguageEn();
