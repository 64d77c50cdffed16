#pragma once

#include <QString>

namespace prdx {

class Form;

enum class CopyDirection
{
    Backup,  // the database file to the chosen file
    Restore, // the chosen file to the database file
};

// What the window says while copying and after.
struct CopyTexts
{
    QString idle;   // the start button's caption
    QString busy;   // the start button's caption during the copy
    QString done;   // the message after a copy
    QString noPath; // the message when no file is chosen
    QString failed; // the message of a failure; %1 is the reason
};

// The start button of the backup and restore windows: copies between the
// database file and the file named in `pathBox`, with the start button
// `Command3` showing the work and `ProgressBar1` full at the end. A restore
// first makes sure the chosen file is a sound database of this program.
// Every failure is told and leaves the target as it was.
void CopyDatabaseFile(Form *form, CopyDirection direction, const CopyTexts &texts, const QString &pathBox,
                      const QString &databasePath);

} // namespace prdx
