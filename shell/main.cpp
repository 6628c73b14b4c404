#include <QApplication>
#include <QFont>

#include "Declare.h"
#include "ManM.h"
#include "ProgramFolder.h"
#include "frmForma.h"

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

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvisto"));
    QApplication::setApplicationVersion(QStringLiteral(MARVISTO_VERSION));
    // A sans-serif with Cyrillic glyphs, present on every machine the set-up prepares.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    Main();
    return QApplication::exec();
}
