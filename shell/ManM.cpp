#include "ManM.h"

#include "Declare.h"
#include "ProgramFolder.h"
#include "ReadSettingsM.h"
#include "frmForma.h"

QChar ChoosePathSep(const QString& programFolder)
{
    return programFolder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
}

QString SettingsPath(const QString& programFolder, QChar PathSep)
{
    return programFolder + PathSep + QStringLiteral("img") + PathSep + QStringLiteral("Options.ini");
}

void Main()
{
    const QString folder = ProgramFolder();
    PathSep = ChoosePathSep(folder);
    ReadSettings(SettingsPath(folder, PathSep), LangIndex);
    // The window deletes itself once it has closed, which ends the program.
    auto* form = new frmForma;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->mLangRuEn_Click(LangIndex);
    form->showMaximized();
}
