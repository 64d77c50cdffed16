#pragma once

#include "platform/ui/Conventions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace prdx {

class Form;
class RecordSet;

// The edit flow of a window that changes the current record of its record
// set: 修改 / 保存 / 取消, the mode (RecordModes), and the remembered record
// that 保存, 取消 and a delete return to. The window keeps its own checks,
// its boxes and its delete question; this keeps the steps they share.
class RecordManager
{
public:
    RecordManager(Form *form, std::function<void()> showCurrent);

    // The boxes and buttons whose enabled state is the mode.
    RecordModes modes;

    // Where a window's flow differs from the list managers'. By default
    // 修改 remembers the current record, 取消 ends editing, and 保存 ends on
    // the remembered record.
    struct Flow
    {
        bool rememberOnModify = true;
        bool cancelEndsEditing = true;
        bool saveReturnsToRemembered = true;
    };
    Flow flow;

    // At load, on the record set just read: its current record is remembered
    // and shown, and the window is viewing.
    void start(RecordSet *records);

    // 修改: editing; the current record is remembered (flow).
    void modify();
    // 取消: viewing (flow); the remembered record is current and shown with its stored values.
    void cancel();
    // 保存, after the window's checks: writes the fields into the current record
    // and stores it; then viewing, with the remembered record (flow) current and shown.
    // A write the database refuses is told ("保存失败：" with the reason):
    // nothing is stored, the boxes keep what was typed and the mode stays.
    // With no current record (an empty table) nothing happens.
    // Returns true when the record was stored.
    bool save(const std::vector<std::pair<QString, QVariant>> &fields);
    // Stores a change still pending before the window goes; a failure is told.
    void commitPending();

    bool isEditing() const;
    // The remembered record (a bookmark), which the delete rule sets.
    qint64 &remembered() { return m_remembered; }

private:
    void tellSaveFailure(const QString &reason);

    Form *m_form;
    std::function<void()> m_showCurrent;
    RecordSet *m_records = nullptr;
    qint64 m_remembered = -1;
};

} // namespace prdx
