/*
 * Converts each typed millimetre offset to its stored twips text, stopping at the first box that
 * cannot be stored.
 */
#include "orders/common/TypedOffsets.h"

#include "common/PrintOffset.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace prdx {

std::optional<QStringList> StoredOffsetsOrTell(const std::vector<TypedOffset> &boxes, const QString &title)
{
    QStringList stored;
    for (const TypedOffset &b : boxes) {
        const std::optional<QString> twips = StoredOffset(b.box->text());
        // Boxes after the refused one are not checked, and the values gathered so far are dropped.
        if (!twips) {
            MessageBox::show(QStringLiteral("“%1”的偏移太大，无法保存，请改小后再保存。").arg(b.caption), title,
                             Buttons::Ok, Icon::Warning);
            b.box->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        stored.append(*twips);
    }
    return stored;
}

} // namespace prdx
