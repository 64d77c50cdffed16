/*
 * Tests the program's file dialogs. The first test drives the real save dialog from zero-delay
 * timers, which fire inside the modal dialog's own event loop. It checks the suffix that is
 * appended and the overwrite question that follows. The second test builds a plain QFileDialog and
 * passes it through MakeFileDialogChinese. It then reads the type, size and date columns through
 * the dialog's proxy model.
 */
#include "platform/ui/ChineseFileDialog.h"
#include "platform/ui/RealServices.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace prdx {
namespace {

// The real save dialog appends the default suffix to a name typed without
// one, and asks about overwriting the file that is really written.
TEST(QtFileDialogService, TheSaveDialogAppendsTheDefaultSuffixBeforeItsOverwriteQuestion)
{
    QTemporaryDir dir;
    // This timer is queued before saveFile runs, so it fires once the dialog's modal loop starts,
    // and the lambda finds the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("prdx"));
        // A direct call to accept runs the dialog's own acceptance at once, just as pressing Save
        // would.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    QtFileDialogService dialogs;
    EXPECT_EQ(dialogs.saveFile(QString(), QStringLiteral("文本文件(*.db)"), dir.path(), QStringLiteral("db")),
              dir.filePath(QStringLiteral("prdx.db")));

    // prdx.db exists now: typing "prdx" again brings the question about prdx.db.
    {
        // The block closes the file on exit, leaving an empty prdx.db behind so the second save
        // meets an existing file.
        QFile existing(dir.filePath(QStringLiteral("prdx.db")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    QString question;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("prdx"));
        // This timer is queued before accept, so it fires inside the overwrite message box's loop,
        // which accept opens for the existing file.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            question = box->text();
            ASSERT_TRUE(box->button(QMessageBox::Yes));
            box->button(QMessageBox::Yes)->click();
        });
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    EXPECT_EQ(dialogs.saveFile(QString(), QStringLiteral("文本文件(*.db)"), dir.path(), QStringLiteral("db")),
              dir.filePath(QStringLiteral("prdx.db")));
    EXPECT_TRUE(question.contains(QStringLiteral("prdx.db"))) << question.toStdString();
}

// The file list speaks Chinese whatever the system's locale: the type of a
// folder and of a file, sizes and dates as the rest of the program writes them.
TEST(QtFileDialogService, TheFileListShowsTypesSizesAndDatesInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("备份")));
    const QDateTime modified(QDate(2024, 3, 5), QTime(8, 4, 9));
    // The sizes are chosen to cover both units: 100 bytes stays in bytes, and 3000 bytes is
    // 3000/1024 ≈ 2.93, shown as "2.9 KB".
    for (const auto &[name, size] : {std::pair{"订单.xlsx", 100}, std::pair{"说明", 3000}}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        ASSERT_TRUE(file.flush());
        // The time is set after the flush so that no buffered bytes, written later when the file
        // closes, move the modification time again.
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QFileDialog dialog(nullptr, QString(), dir.path());
    MakeFileDialogChinese(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    // The list is read through the proxy, so what is checked is what the dialog displays, not the
    // raw file system model.
    QAbstractProxyModel *list = dialog.proxyModel();
    ASSERT_TRUE(list);
    auto *files = qobject_cast<QFileSystemModel *>(list->sourceModel());
    ASSERT_TRUE(files);
    const auto shown = [&](const QString &name, int column) {
        // The columns are QFileSystemModel's: 0 name, 1 size, 2 type, 3 date modified.
        return list->mapFromSource(files->index(dir.filePath(name), column)).data().toString();
    };
    const struct
    {
        QString name;
        QString type;
        QString size;
    } cases[] = {
        {QStringLiteral("备份"), QStringLiteral("文件夹"), QString()},
        {QStringLiteral("订单.xlsx"), QStringLiteral("xlsx 文件"), QStringLiteral("100 字节")},
        {QStringLiteral("说明"), QStringLiteral("文件"), QStringLiteral("2.9 KB")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(shown(c.name, 2), c.type) << c.name.toStdString();
        EXPECT_EQ(shown(c.name, 1), c.size) << c.name.toStdString();
    }
    // 2024-03-05 08:04:09 is expected as "2024/3/5 8:04", with no zero padding on month, day or
    // hour and without seconds.
    EXPECT_EQ(shown(QStringLiteral("订单.xlsx"), 3), QStringLiteral("2024/3/5 8:04"));
    EXPECT_EQ(shown(QStringLiteral("订单.xlsx"), 0), QStringLiteral("订单.xlsx")) << "names stay as they are";
}

} // namespace
} // namespace prdx
