#include "app/WindowCatalog.h"
#include "common/SafeFile.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramLock.h"
#include "platform/XlsReaderChild.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramApplication.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/RealServices.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Started again as the workbook reader: no window, no program folder.
    if (const int code = prdx::RunXlsReaderChild(argc, argv); code >= 0)
        return code;
    // Read while this is the only thread: new files take their mode from it.
    (void)prdx::StartUmask();
    prdx::ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("prdx"));
    prdx::applyProgramLook();

    // Standard buttons read 是(Y), 否(N), 确定 and 取消 as on a Chinese desktop.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QString folder;
    if (const prdx::Status s = prdx::defaultProgramFolder(folder); !s) {
        prdx::MessageBox::show(s.message(), QStringLiteral("数据库错误"), prdx::Buttons::Ok, prdx::Icon::Critical);
        return 1;
    }
    prdx::installRealServices(folder);
    // One copy per data folder: a second one would work on a file that the
    // first replaces by a restore. The lock is held until the program ends.
    prdx::ProgramLock lock;
    if (const prdx::Status s = lock.take(folder); !s) {
        if (lock.heldByAnother()) {
            prdx::MessageBox::show(s.message(), QStringLiteral("澄屿生产管理"), prdx::Buttons::Ok,
                                   prdx::Icon::Information);
            return 0;
        }
        // Without a lock file (a folder that cannot be written) the program
        // still starts: each window tells what fails.
        prdx::MessageBox::show(s.message(), QStringLiteral("数据库错误"), prdx::Buttons::Ok, prdx::Icon::Critical);
    }
    // What a killed write left; no other copy can be writing here.
    if (lock.held())
        prdx::removeLeftoverTemporaryFiles(folder);
    if (const prdx::Status s = prdx::prepareProgramFolder(folder); !s.ok())
        prdx::MessageBox::show(s.message(), QStringLiteral("数据库错误"), prdx::Buttons::Ok, prdx::Icon::Critical);
    else if (QString error; !prdx::Database::open(prdx::mainDatabasePath(), &error))
        // An existing file that is no database of ours is told at once and left
        // as it is; the program still starts, and each window tells it again.
        prdx::MessageBox::show(error, QStringLiteral("数据库错误"), prdx::Buttons::Ok, prdx::Icon::Critical);

    prdx::Forms &forms = prdx::Forms::instance();
    prdx::registerAllWindows(forms);
    if (!forms.showModeless(forms.mainWindowName()))
        return 1;
    return app.exec();
}
