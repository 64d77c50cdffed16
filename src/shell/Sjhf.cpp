/*
 * Lets the user pick a backup database file and copy it over the program's main database. The
 * constructor builds the controls and wires the three buttons. onLoad resets them each time the
 * window loads, leaving the restore button disabled until chooseFile has put a path in Text1.
 * startCopy then hands Text1's name and the database path to CopyDatabaseFile in the restore
 * direction.
 */
#include "shell/Sjhf.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "shell/CopyDatabaseFile.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace prdx {

Sjhf::Sjhf()
    : Form(QStringLiteral("sjhf"))
{
    setWindowTitle(QStringLiteral("数据恢复"));
    setClientSizeTwips(8010, 4755);
    setBackColour(this, Qt::white);
    build({
        {Ctl::Frame, u"Frame1", u"", 240, 240, 7530, 1500},
        {Ctl::Label, u"Label1", u"选择恢复的数据", 480, 480, 3000, 315, 10.5},
        {Ctl::Text, u"Text1", u"", 480, 900, 6375, 375, 10.5},
        {Ctl::Button, u"Command1", u"<<", 6975, 885, 555, 405},
        {Ctl::Progress, u"ProgressBar1", u"", 240, 1980, 7530, 375},
        {Ctl::Button, u"Command3", u"开始恢复", 1860, 2760, 1815, 555, 10.5},
        {Ctl::Button, u"Command4", u"退出", 4335, 2760, 1815, 555, 10.5},
        {Ctl::Label, u"Label4", u"恢复时文件名需为prdx.db", 240, 4080, 7530, 315},
    });
    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &Sjhf::chooseFile);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &Sjhf::startCopy);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Form::unloadForm);
}

void Sjhf::onLoad()
{
    m_databasePath = mainDatabasePath();
    box(QStringLiteral("Text1"))->clear();
    // Disabled until chooseFile succeeds, so a restore never starts from the empty path box just
    // cleared above.
    button(QStringLiteral("Command3"))->setEnabled(false);
    auto *bar = control<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setTextVisible(false);
    bar->setRange(0, 10000);
    // The bar is reset to empty on every load, so progress from an earlier restore never shows
    // when the window opens again.
    bar->setValue(0);
}

void Sjhf::chooseFile()
{
    const auto file = services().fileDialogs->openFile(QString(), QStringLiteral("文本文件(*.mdb) (*.db)"), QString());
    // A cancelled dialog gives no file, and Text1 and the restore button are left as they were.
    if (!file)
        return;
    box(QStringLiteral("Text1"))->setText(*file);
    button(QStringLiteral("Command3"))->setEnabled(true);
}

void Sjhf::startCopy()
{
    // The control's name is passed rather than its text, so CopyDatabaseFile reads the chosen path
    // from Text1 itself.
    CopyDatabaseFile(this, CopyDirection::Restore, QStringLiteral("Text1"), m_databasePath);
}

} // namespace prdx
