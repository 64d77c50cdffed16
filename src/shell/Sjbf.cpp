/*
 * Builds the backup window, form name sjbf, as a class of its own with the backup layout written
 * out inline. Loading clears the path box, disables the start button and empties the progress bar.
 * Choosing a file in the save dialog fills the box and enables the start button, and the start
 * button hands the chosen path and the database path to CopyDatabaseFile for a backup.
 */
#include "shell/Sjbf.h"

#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "shell/CopyDatabaseFile.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace prdx {

Sjbf::Sjbf()
    : Form(QStringLiteral("sjbf"))
{
    setWindowTitle(QStringLiteral("数据备份"));
    setClientSizeTwips(6330, 5580);
    setBackColour(this, Qt::white);
    build({
        {Ctl::Frame, u"Frame1", u"", 240, 240, 5850, 1500},
        {Ctl::Label, u"Label2", u"选择备份文件路径", 480, 480, 3000, 315, 10.5},
        {Ctl::Text, u"Text2", u"", 480, 900, 4695, 375, 10.5},
        {Ctl::Button, u"Command2", u"<<", 5295, 885, 555, 405},
        {Ctl::Progress, u"ProgressBar1", u"", 240, 1980, 5850, 375},
        {Ctl::Button, u"Command3", u"开始备份", 1020, 2760, 1815, 555, 10.5},
        {Ctl::Button, u"Command4", u"退出", 3495, 2760, 1815, 555, 10.5},
        {Ctl::Label, u"Label4", u"备份时文件名需为prdx", 240, 4920, 5850, 315},
    });
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, &Sjbf::chooseFile);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &Sjbf::startCopy);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Form::unloadForm);
}

void Sjbf::onLoad()
{
    // Read afresh at each load; the backup copies from this path.
    m_databasePath = mainDatabasePath();
    box(QStringLiteral("Text2"))->clear();
    button(QStringLiteral("Command3"))->setEnabled(false);
    auto *bar = control<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setTextVisible(false);
    // 10000 is the same full-bar count CopyDatabaseFile uses for this bar.
    bar->setRange(0, 10000);
    bar->setValue(0);
}

void Sjbf::chooseFile()
{
    const auto file = services().fileDialogs->saveFile(
        QString(), QStringLiteral("文本文件(*.mdb) (*.db);;Txt文件(*.Txt) (*.txt);;ALL File(*.*) (*)"), QString());
    // A cancelled dialog leaves the box and the start button unchanged.
    if (!file)
        return;
    box(QStringLiteral("Text2"))->setText(*file);
    button(QStringLiteral("Command3"))->setEnabled(true);
}

void Sjbf::startCopy()
{
    CopyDatabaseFile(this, CopyDirection::Backup, QStringLiteral("Text2"), m_databasePath);
}

} // namespace prdx
