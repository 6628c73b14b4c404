#include <QApplication>

#include "Declare.h"
#include "ManM.h"
#include "ProgramFolder.h"
#include "InterfaceFont.h"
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
    // Whole-number scale factors keep every board pixel an exact block of screen pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvisto"));
    QApplication::setApplicationVersion(QStringLiteral(MARVISTO_VERSION));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MARVISTO_APP_ID));
    QApplication::setFont(InterfaceFont());
    Main();
    return QApplication::exec();
}
