#pragma once

#include "orders/common/OrderRow.h"
#include "orders/common/OrderRowSet.h"

#include <QDate>
#include <QSet>
#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace prdx {

class Form;

// Where the rows of an order window stand, in twips: one row under the
// other, each cell at its own x. A row's controls are made in the order of
// `cells`, which is also the order the Tab key visits them.
struct OrderRowGeometry
{
    using Cell = RowCell;
    struct Place
    {
        Cell cell;
        int left;
        int width;
    };

    int top = 0;        // of row 1
    int pitch = 0;      // from one row to the next
    int height = 0;     // of every control
    double boxFont = 0; // of the boxes and date pickers; 0 keeps the window's font
    std::vector<Place> cells;
    // The cells of the places, which are the cells the rows are named for.
    RowCells cellKinds() const;
    QString copyCaption;         // "名日同上", "名称同上"
    double copyFont = 0;         // 0 keeps the window's font
    QString operatorCopyCaption; // "同上"
    // Made before each row's own controls (a row number, say), with the row's top.
    std::function<void(QWidget *surface, int row, int top)> beforeRow;
};

// A four-character copy caption ("名日同上", "名称同上") does not fit its
// button 495 twips wide on one line in any readable size; in the rows'
// typeface at this size it stands in two lines inside the button's height.
inline constexpr double CopyButtonPoints = 7.5;

// What a row's copy button takes from the row above.
enum class RowCopy
{
    Name,
    NameAndDate
};

// The rows of an order window: builds their controls, reads them as order
// rows, empties them and copies a row down. The window owns the controls;
// the view holds only their names.
class OrderRowsView
{
public:
    OrderRowsView(Form *form, OrderRowSet rows);

    const OrderRowSet &rows() const { return m_rows; }

    // Makes the controls of every row on the window, or on `surface` (a tab
    // page's) when one is given.
    void build(const OrderRowGeometry &geometry, QWidget *surface = nullptr);
    // Connects the "..." buttons to their pickers under the rows' tags, the
    // copy buttons to copyDown, and the operator copy buttons to copyOperatorDown:
    // only the buttons `build` made, never another control of the same name.
    void wire(RowCopy copy);

    // The rows as the window shows them; a cell the window lacks reads empty.
    std::vector<OrderRow> read() const;
    // Empties the text boxes of every row; the dates stay.
    void clear();
    void setDates(const QDate &date);

    // Row `row` (0-based, 1 and on) takes the name, or the name and the
    // date, of the row above; nothing else changes.
    void copyDown(int row, RowCopy copy);
    // Row `row` takes the operator of the row above.
    void copyOperatorDown(int row);

private:
    QString text(const QString &box) const;
    void setText(const QString &box, const QString &text);

    QPushButton *builtButton(const QString &name) const;

    Form *m_form;
    OrderRowSet m_rows;
    QSet<QString> m_built; // the names of the controls `build` made
};

} // namespace prdx
