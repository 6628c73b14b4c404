// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStringList>
#include <QTreeView>

#include <algorithm>
#include <unistd.h>

namespace {
// Qt's file list writes sizes and dates in the system's conventions; these follow the default
// locale, as the rest of the dialog does.
class LocaleFileModel final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 3)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    }
};

// The widest the side panel's entries need, with room for its frame and a scroll bar.
int SidePanelWidth(QFileDialog& dialog)
{
    auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (side == nullptr)
        return 0;
    return side->sizeHintForColumn(0) + 2 * side->frameWidth() + side->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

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

// The folder of the last file chosen in any dialog of this run; empty before the first choice.
QString& LastChosenFolder()
{
    static QString folder;
    return folder;
}

bool MayWriteIn(const QString& folder)
{
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}
}  // namespace

QString DialogStartFolder(const QString& programFolder)
{
    if (!LastChosenFolder().isEmpty())
        return LastChosenFolder();
    if (MayWriteIn(programFolder))
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}

QString ShowFileDialog(const FileDialogRequest& request)
{
    FileDialogRequest shown = request;
    shown.initialFolder = DialogStartFolder(request.initialFolder);
    const QString path = Presenter() ? Presenter()(shown) : RealDialog(shown);
    if (!path.isEmpty())
        LastChosenFolder() = QDir::toNativeSeparators(QFileInfo(QDir::fromNativeSeparators(path)).absolutePath());
    return path;
}

void ForgetChosenFolder()
{
    LastChosenFolder().clear();
}

void SetFileDialogPresenter(FileDialogPresenter presenter)
{
    Presenter() = std::move(presenter);
    ForgetChosenFolder();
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
    dialog.setProxyModel(new LocaleFileModel(&dialog));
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
    FitFileDialog(dialog);
}

void FitFileDialog(QFileDialog& dialog)
{
    // Large enough for the side panel's entries and the list's columns in either language, within
    // the screen.
    QSize size = dialog.sizeHint().expandedTo(QSize(900, 520));
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const int side = SidePanelWidth(dialog);
        splitter->setSizes({side, std::max(1, size.width() - side)});
    }
    // The size, type and date columns take the width of what the folder shown holds.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (list != nullptr && files != nullptr)
        QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] {
            for (int column = 1; column < list->header()->count(); ++column)
                list->resizeColumnToContents(column);
        });
}
