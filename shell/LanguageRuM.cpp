// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LanguageRuM.h"

// Keeps the Russian texts in a single constant object, created on the first call and returned by
// reference.
const TextSet& LanguageRu()
{
    // Entries must follow the field order of TextSet; one left out would shift the later texts up
    // a field and leave the last empty.
    static const TextSet russian{
        QStringLiteral("Шахматы: Марвисто"),
        QStringLiteral("Меню"),
        QStringLiteral("Открыть информацию"),
        QStringLiteral("Сохранить информацию"),
        QStringLiteral("Сохранить картинку"),
        QStringLiteral("О программе"),
        QStringLiteral("Закрыть"),
        QStringLiteral("Количество ферзей:"),
        QStringLiteral("Старт"),
        QStringLiteral("Стоп"),
        QStringLiteral("Это исключение"),
        QStringLiteral("Доска не будет показана"),
        QStringLiteral("Решение найдено."),
        QStringLiteral("Решение не найдено."),
    };
    return russian;
}
