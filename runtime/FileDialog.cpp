// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {
QString RealDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner);
    ConfigureFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

FileDialogPresenter& Presenter()
{
    static FileDialogPresenter presenter;
    return presenter;
}
}  // namespace

QString ShowFileDialog(const FileDialogRequest& request)
{
    return Presenter() ? Presenter()(request) : RealDialog(request);
}

void SetFileDialogPresenter(FileDialogPresenter presenter)
{
    Presenter() = std::move(presenter);
}

QString QtNameFilter(const FileDialogFilter& filter)
{
    QStringList patterns;
    for (const QString& part : filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        // "*.*" means every file, also one whose name has no dot.
        if (pattern == QLatin1String("*.*"))
            patterns << QStringLiteral("*");
        else if (!pattern.isEmpty())
            patterns << pattern;
    }
    return filter.description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(request.mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open too takes any name: a name that does not exist is reported by the caller.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString());
    dialog.setDirectory(request.initialFolder);
    QStringList filters;
    for (const FileDialogFilter& filter : request.filters)
        filters << QtNameFilter(filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}
