#include "platform/ui/RealServices.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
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
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("prdx"));
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    QtFileDialogService dialogs;
    EXPECT_EQ(dialogs.saveFile(QString(), QStringLiteral("文本文件(*.db)"), dir.path(), QStringLiteral("db")),
              dir.filePath(QStringLiteral("prdx.db")));

    // prdx.db exists now: typing "prdx" again brings the question about prdx.db.
    {
        QFile existing(dir.filePath(QStringLiteral("prdx.db")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    QString question;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(QStringLiteral("prdx"));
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

} // namespace
} // namespace prdx
