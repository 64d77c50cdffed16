#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowTable.h"
#include "tables/OrderLinesTable.h"

#include <QVariant>

namespace prdx {

class RecordSet;

// Delivery management jhgl (交货管理): finds order lines by order number and
// delivery range, or the undelivered ones, and marks the current line
// delivered on the date of 当前日期, or undelivered again. It writes only the
// actual delivery date and the status of existing lines.
class Jhgl : public Form
{
    Q_OBJECT
public:
    Jhgl();
    ~Jhgl() override;

    void onLoad() override;
    void onActivate() override;

    // The lines the grid shows.
    RecordSet &lines() const { return m_table.records(); }

private:
    void find(OrderLineCriteria criteria);
    void findByNumber();
    void findUndelivered();
    void confirmDelivery();
    void cancelDelivery();
    // Writes the actual delivery date and the status into the current line.
    void writeStatus(const QVariant &deliveredOn, const QString &status);

    WindowTable m_table;
};

} // namespace prdx
