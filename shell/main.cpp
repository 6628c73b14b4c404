#include <QApplication>
#include <QFont>

#include "ManM.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marvisto"));
    QApplication::setApplicationVersion(QStringLiteral(MARVISTO_VERSION));
    // A sans-serif with Cyrillic glyphs, present on every machine the set-up prepares.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    Main();
    return QApplication::exec();
}
