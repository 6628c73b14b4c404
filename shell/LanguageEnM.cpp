#include "LanguageEnM.h"

#include "TextSet.h"

void LanguageEn(frmForma& form)
{
    static const TextSet english{
        QStringLiteral("Marvisto"),
        QStringLiteral("Menu"),
        QStringLiteral("Open information"),
        QStringLiteral("Save information"),
        QStringLiteral("Save the picture"),
        QStringLiteral("About the program"),
        QStringLiteral("Close"),
        QStringLiteral("The number of Queens:"),
        QStringLiteral("Start"),
        QStringLiteral("Stop"),
        QStringLiteral("This exception"),
        QStringLiteral("The board will not be shown"),
        QStringLiteral("A solution is found."),
        QStringLiteral("The solution is not found."),
    };
    ApplyTextSet(form, english);
}
