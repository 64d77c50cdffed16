#pragma once

#include "platform/ui/Form.h"
#include "tables/OrderLinesTable.h"
#include "tracking/OrderLineBuffer.h"

#include "platform/Job.h"

#include <QVariantList>
#include <functional>
#include <memory>

namespace prdx {

class Database;
class DataGrid;
class RecordSet;

// The order query window (生产任务单查询、打印与导出): finds order lines by nine
// criteria and a delivery-date range, shows them, totals their quantities and
// prints the statistics report of what the grid shows. It never writes to
// the order table.
class Scrwdcz : public Form
{
    Q_OBJECT
public:
    Scrwdcz();
    ~Scrwdcz() override;

    void onLoad() override;
    void onActivate() override;

    // The record set the grid shows; the report and the export work on it.
    RecordSet *lines() const { return m_lines.get(); }
    // The values of the line last loaded as current (bh … bz as text).
    const OrderLineBuffer &currentRowBuffer() const { return m_buffer; }

    // The criteria as the boxes and pickers hold them.
    OrderLineCriteria criteria() const;

private:
    void buildLayout();
    void findOrderLines();
    void refreshAll();
    void nextDay();
    void printReport();
    void chooseExportPath();
    void exportOrderLines();
    // Makes `records` (of `selection`) the grid's record set, its first line current.
    void showRecords(std::unique_ptr<RecordSet> records, const Selection &selection);
    // Runs `work` as a job on a read-only connection of the job's own to the
    // main database.
    static JobResult runOnJobDatabase(const QString &doing,
                                      const std::function<Status(Database &, JobProgress &)> &work);
    // Runs `work` as a job over the lines of `selection`, selected again on
    // a read-only connection of the job's own.
    JobResult runOverLines(const QString &doing, const Selection &selection,
                           const std::function<Status(RecordSet &, JobProgress &)> &work);
    // Every line of scrwb again; a failure is told and the grid stays.
    void showEveryLine();
    void loadCurrentRow();

    DataGrid *grid() const;

    std::unique_ptr<Database> m_db;
    std::unique_ptr<RecordSet> m_lines;
    Selection m_selection;
    OrderLineBuffer m_buffer;
    // The file last chosen in the save dialog while the window is open; a
    // cancelled dialog gives it back.
    QString m_exportFile;
    // The file the save dialog gave, having asked itself before replacing it:
    // the export asks again only once it has written that file.
    QString m_confirmedFile;
};

} // namespace prdx
