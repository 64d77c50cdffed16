#include "reference/DeleteCurrentRecord.h"

#include "platform/RecordSet.h"
#include "platform/ui/MessageBox.h"

namespace prdx {

bool DeleteCurrentRecord(RecordSet &records, const QString &question, const QString &title, Icon icon,
                         qint64 &remembered, const std::function<void()> &showCurrent)
{
    // Commit what is pending on the current record first.
    if (const Status s = records.update(); !s.ok()) {
        MessageBox::show(DatabaseWriteFailureText(records.database()->path(), s.message()), title, Buttons::Ok,
                         Icon::Critical);
        return false;
    }
    if (records.recordCount() < 2) {
        MessageBox::show(QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), Buttons::Ok, Icon::None);
        return false;
    }
    remembered = records.bookmark();
    bool deleted = false;
    // The two button styles: plain (no icon) has OK as its default button,
    // the question style Cancel, so that Enter alone never deletes there.
    const int defaultButton = icon == Icon::Question ? 1 : 0;
    if (MessageBox::show(question, title, Buttons::OkCancel, icon, defaultButton) == Answer::Ok) {
        const Status s = records.deleteCurrent();
        if (s.ok()) {
            // The record set now stands on the record that followed, or the first.
            remembered = records.bookmark();
            deleted = true;
        } else {
            MessageBox::show(
                QStringLiteral("删除失败：%1").arg(DatabaseWriteFailureText(records.database()->path(), s.message())),
                title, Buttons::Ok, Icon::Critical);
        }
    }
    records.setBookmark(remembered);
    if (showCurrent)
        showCurrent();
    return deleted;
}

} // namespace prdx
