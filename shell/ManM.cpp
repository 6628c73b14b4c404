#include "ManM.h"

#include "Declare.h"
#include "ProgramFolder.h"
#include "SeqFile.h"
#include "frmForma.h"

QChar ChoosePathSep(const QString& programFolder)
{
    return programFolder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
}

QString SettingsPath(const QString& programFolder, QChar PathSep)
{
    return programFolder + PathSep + QStringLiteral("img") + PathSep + QStringLiteral("Options.ini");
}

void ReadSettings(const QString& path, int16_t& LangIndex)
{
    SeqInput in;
    if (in.Open(path) == seqfile::kOk)
        ReadSettings(in, LangIndex);
    in.Close();
}

void ReadSettings(SeqInput& in, int16_t& LangIndex)
{
    QByteArray section;
    in.InputText(section);
    if (section == "[Language]") {
        // A failed read leaves LangIndex unchanged; the clamp applies either way.
        in.InputInt16(LangIndex);
        if (LangIndex < 0 || LangIndex > 1)
            LangIndex = 0;
    }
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
