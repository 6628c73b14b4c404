#include "SaveDoskaM.h"

#include "BitmapFile.h"
#include "MessageBox.h"
#include "PoiskTochkiM.h"

void SaveDoska(const FilesEnv& env, int32_t KolFerzej, const QImage& boardImage)
{
    const QString filter = QStringLiteral("(*.bmp)") + QChar(0) + QStringLiteral("*.bmp");
    QString path = apiOpenSave(env, -1, QString::number(KolFerzej), filter);
    if (path.isEmpty())
        return;
    if (PoiskTochki(path, env.PathSep) == 0)
        path += QStringLiteral(".bmp");
    if (SaveBitmap(boardImage, path) > 0)
        MsgBox(env.LangIndex == 0 ? QStringLiteral("Файл сохранить не возможно.")
                                  : QStringLiteral("The file can not be saved."),
               env.TitleText, MsgIcon::Error, env.owner);
}
