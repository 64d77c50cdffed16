#include "support/AppFixture.h"

#include "platform/ui/Form.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <sys/stat.h>

namespace prdx::test {
namespace {

// A fresh program folder for each case of the table.
struct FreshProgram : AppFixture
{
    void TestBody() override {}
};

// A settings file that cannot be read leaves each window on its defaults,
// and the user is told why at the opening; the file itself is left alone.
TEST(SettingsNotRead, EachWindowUsesItsDefaultsAndSaysWhy)
{
    struct Window
    {
        const char *name;
        const char *file;
        QByteArray stored; // a value that shows when the file is read
        const char *says;
        const char *control; // shows the default, or "" to look at nothing
        const char *shownDefault;
    };
    const Window windows[] = {
        {"scrwd5", "scrwd5.ini", "[MyApp]\r\ntext34=570\r\n", "读不出打印设置，使用默认值：", "Text32", "0"},
        {"scrwd2", "prdx.ini", "[MyApp]\r\nLabel11=Fan\r\n", "读不出自定义名称，使用默认值：", "Label11", " Label11"},
        {"scrwd4", "scrwd4.ini", "[MyApp]\r\ntext77=12\r\n", "读不出打印设置，使用默认值：", "", ""},
    };
    enum class Place
    {
        Fifo,
        Oversized
    };
    for (const Window &w : windows) {
        for (const Place place : {Place::Fifo, Place::Oversized}) {
            SCOPED_TRACE(std::string(w.name) + (place == Place::Fifo ? " FIFO" : " oversized"));
            FreshProgram app;
            app.SetUp();
            const QString file = app.path(QString::fromLatin1(w.file));
            QByteArray content;
            if (place == Place::Fifo) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
            } else {
                content = w.stored + ';' + QByteArray(1024 * 1024, 'x') + "\r\n";
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(content), content.size());
            }
            app.messages.expectAny();
            Form *f = app.open(QString::fromLatin1(w.name));
            ASSERT_TRUE(f);
            ASSERT_EQ(app.messages.shown.size(), 1u);
            const QString text = app.messages.shown[0].text;
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(w.says))) << text.toStdString();
            EXPECT_TRUE(text.contains(file)) << text.toStdString();
            if (*w.control) {
                const QString name = QString::fromLatin1(w.control);
                QString shown;
                if (auto *label = f->findChild<QLabel *>(name))
                    shown = label->text();
                else
                    shown = f->at<QLineEdit>(name)->text();
                EXPECT_EQ(shown, QString::fromUtf8(w.shownDefault));
            }
            if (place == Place::Oversized) {
                QFile kept(file);
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), content) << "the file is left as it was";
            }
            app.TearDown();
        }
    }
}

} // namespace
} // namespace prdx::test
