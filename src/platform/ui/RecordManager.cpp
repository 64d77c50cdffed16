/*
 * Carries a window's edit steps over one RecordSet. start and modify remember the current
 * bookmark; cancel and save return to it and call the window's showCurrent callback to redraw. The
 * Flow switches decide which of these steps run. m_records may be null before start or for a
 * window without data, and each public step checks it.
 */
#include "platform/ui/RecordManager.h"

#include "platform/RecordSet.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

namespace prdx {

RecordManager::RecordManager(Form *form, std::function<void()> showCurrent)
    : m_form(form)
    , m_showCurrent(std::move(showCurrent))
{
}

void RecordManager::start(RecordSet *records)
{
    m_records = records;
    // With no record set, -1 is remembered.
    m_remembered = m_records ? m_records->bookmark() : -1;
    m_showCurrent();
    modes.setViewing(m_form);
}

void RecordManager::modify()
{
    modes.setEditing(m_form);
    if (m_records && flow.rememberOnModify)
        m_remembered = m_records->bookmark();
}

void RecordManager::cancel()
{
    if (flow.cancelEndsEditing)
        modes.setViewing(m_form);
    // The bookmark is restored even when the flow keeps the window editing.
    if (m_records)
        m_records->setBookmark(m_remembered);
    m_showCurrent();
}

bool RecordManager::save(const std::vector<std::pair<QString, QVariant>> &fields)
{
    if (!m_records || !m_records->hasCurrent())
        return false; // an empty table has nothing to write into
    for (const auto &[name, value] : fields)
        m_records->setField(name, value);
    if (const Status s = m_records->update(); !s.ok()) {
        // Nothing is lost: the boxes keep what was typed, in the mode they were in.
        m_records->cancelUpdate();
        tellSaveFailure(s.message());
        return false;
    }
    modes.setViewing(m_form);
    if (flow.saveReturnsToRemembered)
        m_records->setBookmark(m_remembered);
    m_showCurrent();
    return true;
}

void RecordManager::commitPending()
{
    if (!m_records)
        return;
    if (const Status s = m_records->update(); !s.ok())
        tellSaveFailure(s.message());
}

bool RecordManager::isEditing() const
{
    return modes.isEditing(m_form);
}

void RecordManager::tellSaveFailure(const QString &reason)
{
    // The wording names the database file when the record set has one; otherwise the bare reason
    // is shown.
    const QString told =
        m_records->database() ? DatabaseWriteFailureText(m_records->database()->path(), reason) : reason;
    MessageBox::show(QStringLiteral("保存失败：%1").arg(told), m_form->windowTitle(), Buttons::Ok, Icon::Critical);
}

} // namespace prdx
