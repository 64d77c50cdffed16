#pragma once

#include "platform/RecordSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"
#include "tracking/OrderLines.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace prdx::test {

// The specification search, delivery management and line correction
// windows over a few stored order lines.
class LineWindowFixture : public AppFixture
{
protected:
    void addLine(std::initializer_list<std::pair<const char *, QVariant>> changes)
    {
        insert(QStringLiteral("scrwb"), orderLine(changes));
    }
    static DataGrid *grid(Form *w) { return w->control<DataGrid>(QStringLiteral("DataGrid1")); }
    // The texts of one grid column, top to bottom.
    static QStringList shownColumn(Form *w, int column)
    {
        QStringList out;
        const auto *model = grid(w)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out.append(model->index(r, column).data().toString());
        return out;
    }
    static QStringList captions(Form *w)
    {
        QStringList out;
        const auto *model = grid(w)->model();
        for (int c = 0; c < model->columnCount(); ++c)
            out.append(model->headerData(c, Qt::Horizontal).toString());
        return out;
    }
    static int currentRow(Form *w) { return grid(w)->currentIndex().row(); }
    // Lines numbered 1 … total, otherwise alike: more than a screen shows.
    void addNumberedLines(int total)
    {
        addLine({{"bh", QStringLiteral("1")}});
        QStringList fields;
        for (const QString &c : db().tableColumns(QStringLiteral("scrwb")))
            fields.append(c == QStringLiteral("bh") ? QStringLiteral("cast(i as text)") : QuotedIdentifier(c));
        ASSERT_TRUE(db().exec(QStringLiteral("with recursive n(i) as (select 2 union all select i + 1 from n "
                                             "where i < %1) insert into scrwb select %2 from scrwb, n")
                                  .arg(total)
                                  .arg(fields.join(QStringLiteral(", "))))
                        .ok());
    }
    // The numbers the grid shows, top to bottom.
    static QStringList numbers(Form *w)
    {
        const QVector<GridColumn> &columns = grid(w)->recordModel()->columns();
        for (int c = 0; c < columns.size(); ++c) {
            if (columns.at(c).field == QStringLiteral("bh"))
                return shownColumn(w, c);
        }
        ADD_FAILURE() << "no 编号 column";
        return {};
    }
    // Each named label or button shows its caption exactly, blanks included.
    static void expectCaptions(Form *w, std::initializer_list<std::pair<const char16_t *, const char16_t *>> captions)
    {
        for (const auto &[name, caption] : captions) {
            const QString n = QString::fromUtf16(name);
            const auto *asLabel = w->control<QLabel>(n);
            const auto *asButton = w->control<QPushButton>(n);
            const QString shown = asLabel ? asLabel->text() : asButton ? asButton->text() : QStringLiteral("?");
            EXPECT_EQ(shown, QString::fromUtf16(caption)) << n.toStdString();
        }
    }
    // Makes the database refuse every change of an order line.
    void refuseLineUpdates()
    {
        ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before update on scrwb "
                                             "begin select raise(abort, '磁盘已满'); end"))
                        .ok());
    }
};

} // namespace prdx::test
