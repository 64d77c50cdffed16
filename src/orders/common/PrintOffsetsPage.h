#pragma once

#include "common/SettingsFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace prdx {

class Form;

// One offset of a print-settings page: the box where it is typed and shown in
// millimetres, the hidden box that holds it in force in twips (the print reads
// it there), and the name a message gives it. The offsets lie in the order of
// the settings file's keys.
struct PrintOffsetBox
{
    QString shown;
    QString inForce;
    QString caption;
};

// What a print-settings page holds besides its offsets.
struct PrintOffsetsExtras
{
    // Controls opened by "修改" and closed by a save, with the offset boxes.
    std::vector<QString> alsoEnabled;
    // Called once the offsets are taken, before the file is written: puts the
    // page's other values in force and gives them, for the keys that follow
    // the offsets.
    std::function<QStringList()> takeValues;
    // Whether an offset box left empty shows "0" once saved.
    bool emptyShowsZero = false;
};

// The print-settings page of an order window: reads its settings file into
// the boxes, and saves what the user typed. A window keeps one and calls it
// from its load step and its save button.
class PrintOffsetsPage
{
public:
    PrintOffsetsPage(Form *window, const SettingsTable &table, std::vector<PrintOffsetBox> offsets,
                     PrintOffsetsExtras extras = {});

    // Reads the file: each offset in force is the number its value begins
    // with, shown in millimetres. Gives every stored value, so that the
    // window can take the ones after the offsets.
    QStringList read() const;

    // Stores the typed offsets. One too large to store is refused before
    // anything changes; otherwise the new values are in force at once, the
    // file is written, and the boxes close. A file that cannot be written is
    // said, and the boxes stay open for another try. False when refused or
    // not written.
    bool save() const;

    void setEnabled(bool enabled) const;

private:
    Form *m_window;
    const SettingsTable &m_table;
    std::vector<PrintOffsetBox> m_offsets;
    PrintOffsetsExtras m_extras;
};

} // namespace prdx
