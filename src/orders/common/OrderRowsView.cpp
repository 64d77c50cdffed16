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

const char16_t *utf16(const QString &s)
{
    return reinterpret_cast<const char16_t *>(s.utf16());
}

void place(QWidget *parent, Ctl kind, const QString &name, const QString &caption, int left, int top, int width,
           int height, double font = 0)
{
    if (name.isEmpty())
        return;
    buildControl(parent, {kind, utf16(name), utf16(caption), left, top, width, height, font});
}

void placeCopyButton(QWidget *parent, const QString &name, const QString &caption, double font, int left, int top,
                     int width, int height)
{
    if (name.isEmpty())
        return;
    // A caption of four characters breaks into two lines on a narrow button.
    auto *copy = new WrappingButton(caption, parent);
    copy->setObjectName(name);
    copy->setGeometry(px(left), px(top), px(width), px(height));
    if (font > 0)
        setSongFont(copy, font);
}

} // namespace

OrderRowsView::OrderRowsView(Form *form, OrderRowSet rows)
    : m_form(form)
    , m_rows(std::move(rows))
{
}

void OrderRowsView::build(const OrderRowGeometry &g, QWidget *surface)
{
    QWidget *on = surface ? surface : m_form;
    const QString none;
    const QString dots = QStringLiteral("...");
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const OrderRowNames &r = m_rows[i];
        const int top = g.top + g.pitch * int(i);
        if (g.beforeRow)
            g.beforeRow(r.row, top);
        for (const OrderRowGeometry::Place &p : g.cells) {
            switch (p.cell) {
            case Cell::Name:
                place(on, Ctl::Text, r.name, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::ProductButton:
                place(on, Ctl::Button, r.productButton, dots, p.left, top, p.width, g.height);
                break;
            case Cell::Spec:
                place(on, Ctl::Text, r.spec, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::Unit:
                place(on, Ctl::Text, r.unit, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::Quantity:
                place(on, Ctl::Text, r.quantity, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::Delivery:
                place(on, Ctl::Date, r.delivery, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::CopyButton:
                placeCopyButton(on, r.copyButton, g.copyCaption, g.copyFont, p.left, top, p.width, g.height);
                break;
            case Cell::Operator:
                place(on, Ctl::Text, r.operatorName, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            case Cell::OperatorButton:
                place(on, Ctl::Button, r.operatorButton, dots, p.left, top, p.width, g.height);
                break;
            case Cell::OperatorCopy:
                place(on, Ctl::Button, r.operatorCopyButton, g.operatorCopyCaption, p.left, top, p.width, g.height);
                break;
            case Cell::Remark:
                place(on, Ctl::Text, r.remark, none, p.left, top, p.width, g.height, g.boxFont);
                break;
            }
        }
    }
}

void OrderRowsView::wire(RowCopy copy)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const OrderRowNames &r = m_rows[i];
        const int row = int(i);
        if (QPushButton *b = m_form->findChild<QPushButton *>(r.productButton); b && !r.productTag.isEmpty()) {
            QObject::connect(b, &QPushButton::clicked, m_form,
                             [form = m_form, tag = r.productTag] { OpenPicker(form, productPickerName(), tag); });
        }
        if (QPushButton *b = m_form->findChild<QPushButton *>(r.operatorButton); b && !r.operatorTag.isEmpty()) {
            QObject::connect(b, &QPushButton::clicked, m_form,
                             [form = m_form, tag = r.operatorTag] { OpenPicker(form, operatorPickerName(), tag); });
        }
        if (QPushButton *b = r.copyButton.isEmpty() ? nullptr : m_form->findChild<QPushButton *>(r.copyButton))
            QObject::connect(b, &QPushButton::clicked, m_form, [this, row, copy] { copyDown(row, copy); });
        if (QPushButton *b =
                r.operatorCopyButton.isEmpty() ? nullptr : m_form->findChild<QPushButton *>(r.operatorCopyButton))
            QObject::connect(b, &QPushButton::clicked, m_form, [this, row] { copyOperatorDown(row); });
    }
}

// The cells a window lacks are looked up and skipped: a plain search by name.
QString OrderRowsView::text(const QString &box) const
{
    // A cell a window does not have is named by an empty text, which a
    // search by name would take for any box.
    const QLineEdit *b = box.isEmpty() ? nullptr : m_form->findChild<QLineEdit *>(box);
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
        const QDateEdit *date = r.delivery.isEmpty() ? nullptr : m_form->findChild<QDateEdit *>(r.delivery);
        out.push_back({text(r.name), text(r.spec), text(r.unit), text(r.quantity), date ? date->date() : QDate(),
                       text(r.operatorName), text(r.remark)});
    }
    return out;
}

void OrderRowsView::clear()
{
    for (const OrderRowNames &r : m_rows) {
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
    if (row < 1 || row >= int(m_rows.size()))
        return;
    const OrderRowNames &above = m_rows[size_t(row - 1)];
    const OrderRowNames &here = m_rows[size_t(row)];
    setText(here.name, text(above.name));
    if (copy == RowCopy::NameAndDate) {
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
    setText(m_rows[size_t(row)].operatorName, text(m_rows[size_t(row - 1)].operatorName));
}

} // namespace prdx
