/*
 * Makes, wires, reads and edits the controls of an order window's entry rows, finding each one on
 * the form by the name its OrderRowNames gives it. build places one row per entry at top +
 * pitch·index and records every name it made in m_built. wire connects only buttons in that set,
 * so nothing is connected unless build ran first. Reading, clearing and copying look boxes up by
 * name each time, and an empty name stands for a cell the window lacks.
 */
#include "orders/common/OrderRowsView.h"

#include "orders/common/WrappingButton.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Form.h"
#include "reference/pickers/Picker.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace prdx {

namespace {

using Cell = OrderRowGeometry::Cell;

// The name the rule gives to a cell of a row; empty where the row has none.
const QString &nameOf(const OrderRowNames &r, Cell cell)
{
    switch (cell) {
    case Cell::Name:
        return r.name;
    case Cell::ProductButton:
        return r.productButton;
    case Cell::Spec:
        return r.spec;
    case Cell::Unit:
        return r.unit;
    case Cell::Quantity:
        return r.quantity;
    case Cell::Delivery:
        return r.delivery;
    case Cell::CopyButton:
        return r.copyButton;
    case Cell::Operator:
        return r.operatorName;
    case Cell::OperatorButton:
        return r.operatorButton;
    case Cell::OperatorCopy:
        return r.operatorCopyButton;
    case Cell::Remark:
        return r.remark;
    }
    Q_UNREACHABLE();
}

} // namespace

// Gives the cell list in place order, which is the form MakeOrderRowSet takes to name only these
// cells.
RowCells OrderRowGeometry::cellKinds() const
{
    RowCells out;
    out.reserve(cells.size());
    for (const Place &p : cells)
        out.push_back(p.cell);
    return out;
}

OrderRowsView::OrderRowsView(Form *form, OrderRowSet rows)
    : m_form(form)
    , m_rows(std::move(rows))
{
}

void OrderRowsView::build(const OrderRowGeometry &g, QWidget *surface)
{
    // Later lookups go through m_form, so controls built on a surface are found only if that
    // surface lies under the form.
    QWidget *on = surface ? surface : m_form;
    const QString dots = QStringLiteral("...");
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const OrderRowNames &r = m_rows[i];
        // Row i's top is g.top + g.pitch·i: with top 2000 and pitch 400, the third row (i = 2)
        // stands at 2800.
        const int top = g.top + g.pitch * int(i);
        // beforeRow gets the 1-based row number and runs before that row's cells, so its controls
        // come first in creation order.
        if (g.beforeRow)
            g.beforeRow(on, r.row, top);
        for (const OrderRowGeometry::Place &p : g.cells) {
            const QString &name = nameOf(r, p.cell);
            if (name.isEmpty())
                continue; // row 1's copy buttons
            switch (p.cell) {
            case Cell::ProductButton:
            case Cell::OperatorButton:
                buildControl(on, {Ctl::Button, name, dots, p.left, top, p.width, g.height});
                break;
            case Cell::OperatorCopy:
                buildControl(on, {Ctl::Button, name, g.operatorCopyCaption, p.left, top, p.width, g.height});
                break;
            case Cell::CopyButton: {
                // A caption of four characters breaks into two lines on a narrow button.
                auto *copy = new WrappingButton(g.copyCaption, on);
                // The wrapping button is made directly rather than through buildControl, so its
                // name, geometry and optional font are set here by hand.
                copy->setObjectName(name);
                copy->setGeometry(px(p.left), px(top), px(p.width), px(g.height));
                if (g.copyFont > 0)
                    setSongFont(copy, g.copyFont);
                break;
            }
            case Cell::Delivery:
                buildControl(on, {Ctl::Date, name, QString(), p.left, top, p.width, g.height, g.boxFont});
                break;
            default:
                buildControl(on, {Ctl::Text, name, QString(), p.left, top, p.width, g.height, g.boxFont});
                break;
            }
            // Only names actually built are recorded, so builtButton never returns a like-named
            // control from elsewhere on the form, such as a print button.
            m_built.insert(name);
        }
    }
}

QPushButton *OrderRowsView::builtButton(const QString &name) const
{
    return m_built.contains(name) ? m_form->findChild<QPushButton *>(name) : nullptr;
}

void OrderRowsView::wire(RowCopy copy)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const OrderRowNames &r = m_rows[i];
        const int row = int(i);
        // A picker button whose row has no tag stays unconnected.
        if (QPushButton *b = builtButton(r.productButton); b && !r.productTag.isEmpty()) {
            // The lambdas capture the form and the tag by value, and m_form as context object ends
            // the connection when the form is destroyed.
            QObject::connect(b, &QPushButton::clicked, m_form,
                             [form = m_form, tag = r.productTag] { OpenPicker(form, productPickerName(), tag); });
        }
        if (QPushButton *b = builtButton(r.operatorButton); b && !r.operatorTag.isEmpty()) {
            QObject::connect(b, &QPushButton::clicked, m_form,
                             [form = m_form, tag = r.operatorTag] { OpenPicker(form, operatorPickerName(), tag); });
        }
        if (QPushButton *b = builtButton(r.copyButton))
            QObject::connect(b, &QPushButton::clicked, m_form, [this, row, copy] { copyDown(row, copy); });
        if (QPushButton *b = builtButton(r.operatorCopyButton))
            QObject::connect(b, &QPushButton::clicked, m_form, [this, row] { copyOperatorDown(row); });
    }
}

// The cells a window lacks are looked up and skipped: a plain search by name.
QString OrderRowsView::text(const QString &box) const
{
    // A cell a window does not have is named by an empty text, which a
    // search by name would take for any box.
    const QLineEdit *b = box.isEmpty() ? nullptr : m_form->findChild<QLineEdit *>(box);
    // An empty or unknown box reads as an empty text.
    return b ? b->text() : QString();
}

void OrderRowsView::setText(const QString &box, const QString &text)
{
    if (QLineEdit *b = box.isEmpty() ? nullptr : m_form->findChild<QLineEdit *>(box))
        b->setText(text);
}

std::vector<OrderRow> OrderRowsView::read() const
{
    std::vector<OrderRow> out;
    out.reserve(m_rows.size());
    for (const OrderRowNames &r : m_rows) {
        // A missing date picker gives an invalid QDate.
        const QDateEdit *date = r.delivery.isEmpty() ? nullptr : m_form->findChild<QDateEdit *>(r.delivery);
        out.push_back({text(r.name), text(r.spec), text(r.unit), text(r.quantity), date ? date->date() : QDate(),
                       text(r.operatorName), text(r.remark)});
    }
    return out;
}

void OrderRowsView::clear()
{
    for (const OrderRowNames &r : m_rows) {
        // textBoxes leaves out the date picker, which is why the dates survive a clear.
        for (const QString &b : r.textBoxes()) {
            if (QLineEdit *box = b.isEmpty() ? nullptr : m_form->findChild<QLineEdit *>(b))
                box->clear();
        }
    }
}

void OrderRowsView::setDates(const QDate &date)
{
    for (const OrderRowNames &r : m_rows) {
        if (auto *d = r.delivery.isEmpty() ? nullptr : m_form->findChild<QDateEdit *>(r.delivery))
            d->setDate(date);
    }
}

void OrderRowsView::copyDown(int row, RowCopy copy)
{
    // row is 0-based; row 0 has no row above, and indices past the end are ignored, so row 1
    // copies from row 0.
    if (row < 1 || row >= int(m_rows.size()))
        return;
    const OrderRowNames &above = m_rows[size_t(row - 1)];
    const OrderRowNames &here = m_rows[size_t(row)];
    setText(here.name, text(above.name));
    if (copy == RowCopy::NameAndDate) {
        // Both pickers must be found; if either is missing, only the name is copied.
        auto *from = m_form->findChild<QDateEdit *>(above.delivery);
        auto *to = m_form->findChild<QDateEdit *>(here.delivery);
        if (from && to)
            to->setDate(from->date());
    }
}

void OrderRowsView::copyOperatorDown(int row)
{
    if (row < 1 || row >= int(m_rows.size()))
        return;
    // Only the operator box changes: with row 3, the operator of index 2 is written into index 3.
    setText(m_rows[size_t(row)].operatorName, text(m_rows[size_t(row - 1)].operatorName));
}

} // namespace prdx
