/*
 * Makes the backup and the restore window from one CopyWindow class and two setups. Each setup
 * gives the name, the size, the control table, the path box, the chooser button, the direction,
 * the dialog filter and the messages. The constructor builds the controls and wires the chooser,
 * the start button Command3 and the exit button Command4. onLoad resets the window at each load;
 * chooseFile fills the path box and enables Command3; startCopy hands the work to
 * CopyDatabaseFile.
 */
#include "shell/SjCopyWindow.h"

#include "platform/FileChoice.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/WindowNames.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace prdx {

namespace {

// Equals the range CopyDatabaseFile sets on the same bar, so both count to the same full bar.
constexpr int SweepMaximum = 10000;

} // namespace

const CopyWindowSetup &backupWindowSetup()
{
    // Built on the first call and kept for the program's life, which matters because CopyWindow
    // holds only a reference to it.
    static const CopyWindowSetup setup{
        window::Sjbf,
        QStringLiteral("数据备份"),
        6330,
        5580,
        {
            {Ctl::Frame, u"Frame1", u"", 240, 240, 5850, 1500},
            {Ctl::Label, u"Label2", u"选择备份文件路径", 480, 480, 3000, 315, SongPoints},
            {Ctl::Text, u"Text2", u"", 480, 900, 4695, 375, SongPoints},
            {Ctl::Button, u"Command2", u"<<", 5295, 885, 555, 405},
            {Ctl::Progress, u"ProgressBar1", u"", 240, 1980, 5850, 375},
            {Ctl::Button, u"Command3", u"开始备份", 1020, 2760, 1815, 555, SongPoints},
            {Ctl::Button, u"Command4", u"退出", 3495, 2760, 1815, 555, SongPoints},
            {Ctl::Label, u"Label4", u"备份时文件名需为prdx", 240, 4920, 5850, 315},
        },
        QStringLiteral("Text2"),
        QStringLiteral("Command2"),
        CopyDirection::Backup,
        QStringLiteral("文本文件(*.db);;Txt文件(*.Txt) (*.txt);;ALL File(*.*) (*)"),
        QStringLiteral("db"),
        {QStringLiteral("开始备份"), QStringLiteral("正在备份..."), QStringLiteral("数据备份完成!!"),
         QStringLiteral("请先选择备份文件路径"), QStringLiteral("数据备份失败：%1")},
    };
    return setup;
}

const CopyWindowSetup &restoreWindowSetup()
{
    // Differs from the backup setup in its control names (Text1, Command1), its sizes, a *.db-only
    // filter and an empty default suffix.
    static const CopyWindowSetup setup{
        window::Sjhf,
        QStringLiteral("数据恢复"),
        8010,
        4755,
        {
            {Ctl::Frame, u"Frame1", u"", 240, 240, 7530, 1500},
            {Ctl::Label, u"Label1", u"选择恢复的数据", 480, 480, 3000, 315, SongPoints},
            {Ctl::Text, u"Text1", u"", 480, 900, 6375, 375, SongPoints},
            {Ctl::Button, u"Command1", u"<<", 6975, 885, 555, 405},
            {Ctl::Progress, u"ProgressBar1", u"", 240, 1980, 7530, 375},
            {Ctl::Button, u"Command3", u"开始恢复", 1860, 2760, 1815, 555, SongPoints},
            {Ctl::Button, u"Command4", u"退出", 4335, 2760, 1815, 555, SongPoints},
            {Ctl::Label, u"Label4", u"恢复时文件名需为prdx.db", 240, 4080, 7530, 315},
        },
        QStringLiteral("Text1"),
        QStringLiteral("Command1"),
        CopyDirection::Restore,
        QStringLiteral("文本文件(*.db)"),
        QString(),
        {QStringLiteral("开始恢复"), QStringLiteral("正在恢复..."), QStringLiteral("数据恢复完成!!"),
         QStringLiteral("请先选择恢复的数据"), QStringLiteral("数据恢复失败，数据库未作改动：%1")},
    };
    return setup;
}

CopyWindow::CopyWindow(const CopyWindowSetup &setup)
    : Form(setup.formName)
    , m_setup(setup)
{
    setWindowTitle(setup.title);
    setClientSizeTwips(setup.widthTwips, setup.heightTwips);
    setBackColour(this, Qt::white);
    // Command3, Command4, ProgressBar1 and the setup's chooser and path box must all be in the
    // table for the lookups below and in onLoad.
    for (const ControlSpec &spec : setup.controls)
        buildControl(this, spec);
    connect(button(setup.chooser), &QPushButton::clicked, this, &CopyWindow::chooseFile);
    connect(button(QStringLiteral("Command3")), &QPushButton::clicked, this, &CopyWindow::startCopy);
    connect(button(QStringLiteral("Command4")), &QPushButton::clicked, this, &Form::unloadForm);
}

void CopyWindow::onLoad()
{
    // The database path is read afresh at each load, and the copy uses this value.
    m_databasePath = mainDatabasePath();
    box(m_setup.pathBox)->clear();
    // Command3 stays disabled until a file is chosen, and each load drops any earlier choice.
    button(QStringLiteral("Command3"))->setEnabled(false);
    auto *bar = at<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setTextVisible(false);
    bar->setRange(0, SweepMaximum);
    bar->setValue(0);
}

void CopyWindow::chooseFile()
{
    const auto file = m_setup.direction == CopyDirection::Backup
                          ? ChooseFileToSave(QString(), m_setup.filter, QString(), m_setup.defaultSuffix)
                          : ChooseFileToOpen(QString(), m_setup.filter);
    // A cancelled dialog leaves the box and the start button as they were.
    if (!file)
        return;
    box(m_setup.pathBox)->setText(*file);
    button(QStringLiteral("Command3"))->setEnabled(true);
}

void CopyWindow::startCopy()
{
    CopyDatabaseFile(this, m_setup.direction, m_setup.texts, m_setup.pathBox, m_databasePath);
}

} // namespace prdx
