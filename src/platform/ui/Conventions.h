#pragma once

#include "platform/Database.h"
#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QLineEdit;

namespace prdx {

class Form;

// Opens a window's own connection to a database file of the program's
// folder. A failure is told in a message box naming the file; the caller
// then shows what it can without data.
std::unique_ptr<Database> openWindowDatabase(const QString &path);

// An optional field left empty: asks "<field>暂不输入？" (Yes/No, question
// icon, Yes default). Yes puts "暂无" into the box; No puts the focus into it.
// The save that asks ends in both cases.
void AskLeaveEmpty(QLineEdit *box, const QString &fieldName, const QString &title);

// A remark box: a tall one-line box, seen by the checks like every other box.
// Its text sits at the top, and it has no length limit (a line edit would
// otherwise cut the text at 32767 characters, and a save would store it cut).
void MakeTallRemarkBox(QLineEdit *box);

// One check of a save, on a box's text exactly as typed.
struct FieldCheck
{
    enum Kind
    {
        Missing,    // fails when the box holds no character
        Blank,      // fails when the box holds nothing but ordinary blanks, or nothing
        TooLong,    // fails when the box holds more than `limit` characters
        AskIfEmpty, // an optional field: AskLeaveEmpty when empty; `message` is the field's name
    };
    QString box;
    Kind kind;
    QString message;
    int limit = 0;
    QString title; // the message's own title; empty: the style's title
};

struct CheckStyle
{
    QString title; // title of the failure messages
    Icon icon = Icon::Information;
    QString askTitle; // title of the AskLeaveEmpty questions
};

// Runs the checks in order. The first failure shows its message and then
// puts the focus into its box, and false is returned: nothing may be written.
// A check naming no text box of the form throws MissingControl.
bool RunChecks(Form *form, const QVector<FieldCheck> &checks, const CheckStyle &style);

// The viewing and editing modes of a record window: the enabled state of the
// boxes and buttons is the mode. Empty button names are simply absent.
struct RecordModes
{
    QStringList boxes;
    QString modify = QStringLiteral("Command1");
    QString remove = QStringLiteral("Command2");
    QString cancel = QStringLiteral("Command3");
    QString save = QStringLiteral("Command4");
    QString exit = QStringLiteral("Command5");

    void setViewing(Form *form) const;
    void setEditing(Form *form) const;
    bool isEditing(const Form *form) const;
    // Puts the focus into the first of the boxes, so that typing after
    // "修改" lands somewhere (setEditing disables the button that had it).
    void focusFirstBox(Form *form) const;
};

// After a save has emptied `boxes`: a focus left in one of them (the save
// came by its Alt key from a box) goes to `first`, where the next entry
// starts, so that typing does not continue in the middle of the form. A
// focus elsewhere (on the button that was clicked) stays.
void RestartEntryAt(Form *form, const QStringList &boxes, const QString &first);

// The closing step of the windows that bring the main window to the front:
// hide the window, show the main window without modality, then unload the window.
void ReturnToMainWindow(Form *form);

} // namespace prdx
