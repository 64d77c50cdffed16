#pragma once

#include "platform/ui/ControlTable.h"
#include "platform/ui/Form.h"
#include "shell/CopyDatabaseFile.h"

#include <vector>

namespace prdx {

// What tells the backup window from the restore window: the same window
// with other names, sizes, texts and a copy in the other direction.
struct CopyWindowSetup
{
    QString formName;
    QString title;
    int widthTwips = 0;
    int heightTwips = 0;
    std::vector<ControlSpec> controls;
    QString pathBox; // the box that shows the chosen file
    QString chooser; // the "<<" button that opens the file dialog
    CopyDirection direction = CopyDirection::Backup;
    QString filter;        // the file dialog's filter
    QString defaultSuffix; // appended by a save dialog to a name typed without one
    CopyTexts texts;
};

// "数据备份" (sjbf) and "数据恢复" (sjhf).
const CopyWindowSetup &backupWindowSetup();
const CopyWindowSetup &restoreWindowSetup();

// Copies the database file to or from a file the user picks.
class CopyWindow : public Form
{
    Q_OBJECT
public:
    explicit CopyWindow(const CopyWindowSetup &setup);
    void onLoad() override;

private:
    void chooseFile();
    void startCopy();

    const CopyWindowSetup &m_setup;
    QString m_databasePath;
};

} // namespace prdx
