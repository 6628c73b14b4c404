#include "apiOpenSaveM.h"

#include <QStringList>

QString BuildFilterList(const QString& Filter)
{
    const QChar nul(0);
    QString list = Filter;
    if (!list.isEmpty())
        list += nul;
    list += QStringLiteral("All Files (*.*)") + nul + QStringLiteral("*.*");
    return list + nul + nul;
}

std::vector<FileDialogFilter> SplitFilterList(const QString& list)
{
    std::vector<FileDialogFilter> pairs;
    const QStringList parts = list.split(QChar(0));
    for (qsizetype i = 0; i < parts.size() && !parts.at(i).isEmpty(); i += 2)
        pairs.push_back({parts.at(i), parts.value(i + 1)});
    return pairs;
}

QString apiOpenSave(const FilesEnv& env, int16_t SaveMode, const QString& FileName, const QString& Filter)
{
    FileDialogRequest request;
    request.mode = SaveMode != 0 ? FileDialogMode::Save : FileDialogMode::Open;
    request.owner = env.owner;
    request.fileName = FileName;
    request.filters = SplitFilterList(BuildFilterList(Filter));
    request.initialFolder = env.programFolder;
    return ShowFileDialog(request);
}
