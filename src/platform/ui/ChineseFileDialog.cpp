/*
 * Gives a non-native QFileDialog's file list its own size, type and date texts through an identity
 * proxy laid over the dialog's QFileSystemModel, so rows, sorting and icons still come from the
 * model. MakeFileDialogChinese installs the proxy, owned by the dialog, and widens the detail
 * view's date column so that a date with its time shows whole.
 */
#include "platform/ui/ChineseFileDialog.h"

#include "common/Dates.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace prdx {

namespace {

// The file list's columns as QFileSystemModel numbers them.
enum Column
{
    NameColumn = 0,
    SizeColumn = 1,
    TypeColumn = 2,
    DateColumn = 3,
};

// Under 1024 bytes the count stays whole; otherwise it divides by 1024 until the value is below
// 1024 or TB is reached, with one decimal. For example, 1,572,864 bytes gives 1536 KB, then 1.5,
// so "1.5 MB"; 5,000 TB stays "5000.0 TB".
QString chineseSize(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1), QString::fromLatin1(units[unit]));
}

class ChineseFileList : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the display text of the size, type and date columns is replaced; every other role, and
    // any source that is not a QFileSystemModel, gets the source's own data.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int column = index.column();
        if (role != Qt::DisplayRole || (column != SizeColumn && column != TypeColumn && column != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (column) {
        case SizeColumn:
            // A folder shows no size, as its own size is not its contents'.
            return info.isDir() ? QString() : chineseSize(info.size());
        case TypeColumn:
            if (info.isDir())
                return info.isRoot() ? QStringLiteral("驱动器") : QStringLiteral("文件夹");
            return info.suffix().isEmpty() ? QStringLiteral("文件") : QStringLiteral("%1 文件").arg(info.suffix());
        default: {
            const QDateTime modified = info.lastModified();
            return ShortDate(modified.date()) + u' ' + modified.time().toString(QStringLiteral("H:mm"));
        }
        }
    }
};

} // namespace

void MakeFileDialogChinese(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseFileList(&dialog));
    // The dialog sizes its date column for its own shorter dates; a date and
    // time of ours shows whole.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        // The 24 pixels leave room for the cell's margins and the header's sort arrow.
        const int wanted = details->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 24;
        if (details->header()->sectionSize(DateColumn) < wanted)
            details->header()->resizeSection(DateColumn, wanted);
    }
}

} // namespace prdx
