/*
 * Turns the customer column rules into the checks a save runs, and stores a new customer.
 * CheckCustomerBoxes fills the hidden code box, then runs the checks built by customerFieldChecks
 * with customerCheckStyle's titles. Only when they pass may a caller store, as AddCustomerRecord
 * does in one transaction.
 */
#include "customers/CustomerRecord.h"

#include "common/Initials.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/ui/Form.h"

#include <QLineEdit>

namespace prdx {

namespace {

// One column's checks. `missing` is the message for an empty required
// column; `asked` the field name of an optional one's question. limit 0: no
// length check. `tooLongManagement` replaces `tooLong` in the management window.
struct CustomerRule
{
    int column;
    const char16_t *missing;
    const char16_t *asked;
    int limit;
    const char16_t *tooLong;
    // Null: both windows show the same `tooLong` text.
    const char16_t *tooLongManagement = nullptr;
};

// Rule order is check order: the six single-character postcode boxes first, then the rest; 18
// rules for the 18 typed columns, with no rule for the code column.
const CustomerRule Rules[] = {
    {9, u"请输入邮编", nullptr, 1, u"邮编1不能大于1个字"},
    {10, u"请输入邮编", nullptr, 1, u"邮编2不能大于1个字"},
    {11, u"请输入邮编", nullptr, 1, u"邮编3不能大于1个字"},
    {12, u"请输入邮编", nullptr, 1, u"邮编4不能大于1个字"},
    {13, u"请输入邮编", nullptr, 1, u"邮编5不能大于1个字"},
    {14, u"请输入邮编", nullptr, 1, u"邮编6不能大于1个字", u"邮编不能大于1个字"},
    {CustomerColumn::Address, u"请输入地址", nullptr, 50, u"地址不能大于50个字", u"公司地址不能大于50个字"},
    {CustomerColumn::Name, u"请输入公司名称", nullptr, 50, u"公司名称不能大于50个字"},
    {CustomerColumn::Contact, u"请输入联系人", nullptr, 50, u"联系人不能大于50个字"},
    {CustomerColumn::AreaCode, u"请输入电话区号", nullptr, 10, u"电话区号不能大于10个字"},
    {CustomerColumn::Phone, u"请输入电话", nullptr, 20, u"电话不能大于20个字"},
    {CustomerColumn::Province, u"请输入省/市", nullptr, 25, u"省/市不能大于25个字"},
    {CustomerColumn::City, u"请输入市/县", nullptr, 25, u"市/县不能大于25个字"},
    {CustomerColumn::Fax, nullptr, u"传真", 20, u"传真不能大于20个字"},
    {CustomerColumn::Mobile, nullptr, u"手机", 15, u"手机不能大于15个字"},
    {CustomerColumn::Email, nullptr, u"电子邮件", 50, u"电子邮件不能大于50个字"},
    {CustomerColumn::Remark, nullptr, u"备注", 0, nullptr},
    {CustomerColumn::Country, nullptr, u"国家", 30, u"国家不能大于30个字"},
};

QString text(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

} // namespace

// Each rule gives an emptiness check and, when its limit is above zero, a length check, so the 18
// rules give 35 checks; only the remark has no limit. Required columns count as empty with no
// character in the add window and with only blanks in management; optional ones ask instead.
QVector<FieldCheck> customerFieldChecks(CustomerWindow window, const QStringList &boxOfColumn)
{
    const bool add = window == CustomerWindow::Add;
    QVector<FieldCheck> checks;
    for (const CustomerRule &r : Rules) {
        // `boxOfColumn` must name a box for every column a rule uses, since at() indexes it by
        // column number.
        const QString &box = boxOfColumn.at(r.column);
        if (r.asked)
            checks.append({box, FieldCheck::AskIfEmpty, text(r.asked), 0, {}});
        else
            checks.append({box, add ? FieldCheck::Missing : FieldCheck::Blank, text(r.missing), 0,
                           add ? QStringLiteral("客户添加") : QString()});
        if (r.limit > 0)
            checks.append({box,
                           FieldCheck::TooLong,
                           text(!add && r.tooLongManagement ? r.tooLongManagement : r.tooLong),
                           r.limit,
                           {}});
    }
    return checks;
}

CheckStyle customerCheckStyle(CustomerWindow window)
{
    if (window == CustomerWindow::Add)
        return {QStringLiteral("客户添加,信息提示"), Icon::Information, QStringLiteral("警告")};
    return {QStringLiteral("客户管理,信息提示"), Icon::Information, QStringLiteral("客户管理,信息提示")};
}

Status AddCustomerRecord(Database &db, const QStringList &texts, bool &duplicate)
{
    // Reset before the transaction, so a failing test leaves it false.
    duplicate = false;
    return db.transaction([&]() -> Status {
        // The name exactly as typed, bound: blanks and apostrophes are part of it.
        std::unique_ptr<RecordSet> same;
        if (Status s = CustomersTable::SameName(db, texts.value(CustomerColumn::Name), same); !s.ok())
            return s;
        if (same->recordCount() > 0) {
            duplicate = true;
            return {};
        }
        QVariantList values;
        // Values follow the texts by position, one per column; an empty text becomes a null value,
        // not an empty string.
        for (const QString &t : texts)
            values.append(t.isEmpty() ? QVariant() : QVariant(t));
        // The record set of the name test also takes the new row, inside the same transaction.
        return same->addNew(values);
    });
}

bool CheckCustomerBoxes(Form *form, CustomerWindow window, const QStringList &boxOfColumn)
{
    // The code follows the name as typed, at every save.
    form->box(boxOfColumn.at(CustomerColumn::Code))
        ->setText(MakeInitialsCode(form->box(boxOfColumn.at(CustomerColumn::Name))->text()));
    // The code box is filled before the checks, so it changes even when a check fails.
    return RunChecks(form, customerFieldChecks(window, boxOfColumn), customerCheckStyle(window));
}

} // namespace prdx
