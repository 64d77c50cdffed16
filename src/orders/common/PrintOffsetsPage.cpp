/*
 * Backs an order window's print-settings page. read() puts each offset from the settings file, in
 * twips, into its hidden in-force box and shows it in millimetres. save() converts what was typed
 * back to twips, puts the values in force, writes the file and closes the boxes. Offsets and
 * stored values are matched by position, so m_offsets must follow the table's key order, and
 * values from takeValues go after the offsets. setEnabled opens or closes the offset boxes and the
 * extra controls together.
 */
#include "orders/common/PrintOffsetsPage.h"

#include "common/Numbers.h"
#include "common/PrintOffset.h"
#include "orders/common/TypedOffsets.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowSettings.h"

#include <QLineEdit>
#include <utility>

namespace prdx {

namespace {

const QString InfoTitle = QStringLiteral("信息提示");

} // namespace

PrintOffsetsPage::PrintOffsetsPage(Form *window, const SettingsTable &table, std::vector<PrintOffsetBox> offsets,
                                   PrintOffsetsExtras extras)
    : m_window(window)
    , m_table(table)
    , m_offsets(std::move(offsets))
    , m_extras(std::move(extras))
{
}

QStringList PrintOffsetsPage::read() const
{
    // The file is only read here: a missing file, key or number is the offset 0.
    const QStringList stored = ReadWindowSettings(m_table);
    for (size_t i = 0; i < m_offsets.size(); ++i) {
        // Only the leading number of a stored value counts: "1D2" in the file is put in force as
        // "100".
        const QString inForce = PlainDecimalText(LeadingNumber(stored.value(qsizetype(i))));
        m_window->at<QLineEdit>(m_offsets[i].inForce)->setText(inForce);
        m_window->at<QLineEdit>(m_offsets[i].shown)->setText(ShownOffset(inForce));
    }
    return stored;
}

bool PrintOffsetsPage::save() const
{
    std::vector<TypedOffset> typed;
    for (const PrintOffsetBox &b : m_offsets)
        typed.push_back({m_window->at<QLineEdit>(b.shown), b.caption});
    // Every box is checked before anything changes; one refused box returns false with no box,
    // in-force value or file touched.
    const std::optional<QStringList> stored = StoredOffsetsOrTell(typed, InfoTitle);
    if (!stored)
        return false;

    QStringList values;
    for (size_t i = 0; i < m_offsets.size(); ++i) {
        QLineEdit *shown = m_window->at<QLineEdit>(m_offsets[i].shown);
        // The in-force value for an empty box already comes from stored; this only changes what
        // the visible box shows.
        if (m_extras.emptyShowsZero && shown->text().isEmpty())
            shown->setText(QStringLiteral("0"));
        const QString &inForce = stored->at(qsizetype(i));
        m_window->at<QLineEdit>(m_offsets[i].inForce)->setText(inForce);
        values.append(inForce);
    }
    if (m_extras.takeValues)
        values.append(m_extras.takeValues());

    // The new values serve this opening's prints either way; a file that
    // could not be written keeps its old content.
    if (const Status written = WriteSettingsFile(services().programFolder, m_table, values); !written) {
        MessageBox::show(QStringLiteral("打印设置未保存：") + written.message(), InfoTitle, Buttons::Ok,
                         Icon::Critical);
        return false;
    }
    // The boxes close only after the file is written, so a failed write leaves them open.
    setEnabled(false);
    return true;
}

void PrintOffsetsPage::setEnabled(bool enabled) const
{
    for (const PrintOffsetBox &b : m_offsets)
        m_window->at<QLineEdit>(b.shown)->setEnabled(enabled);
    for (const QString &other : m_extras.alsoEnabled)
        m_window->at(other)->setEnabled(enabled);
}

} // namespace prdx
