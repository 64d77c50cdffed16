/*
 * Base fixture for the picker tests. SetUp registers a PickerTargetWindow factory under each of
 * six caller names, so that opening any of them gives a window whose boxes the tests can fill and
 * read. caller reuses a loaded window or opens a new one. pick calls OpenPicker with a tag as a
 * caller's button does, runs pending events, and returns whatever window of the picker's name is
 * loaded. addProduct and addPerson seed the pmgg and rygl tables.
 */
#pragma once

#include "platform/ui/Forms.h"
#include "reference/PickerTargetWindow.h"
#include "reference/pickers/Picker.h"
#include "support/AppFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace prdx::test {

// The picker tests: calling windows stood in for by PickerTargetWindow under
// the names the routes address, and helpers to open a picker as a caller does.
class PickerFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char16_t *name : {u"scrwd1", u"scrwd2", u"scrwd3", u"scrwd6", u"scrwd7", u"scrwdcz"}) {
            const QString n = QString::fromUtf16(name);
            // n is captured by value, so each factory keeps its own name after the loop moves on.
            Forms::instance().registerWindow(n, [n] { return new PickerTargetWindow(n); });
        }
    }

    PickerTargetWindow *caller(const QString &name)
    {
        if (Form *f = Forms::instance().get(name))
            return static_cast<PickerTargetWindow *>(f);
        return static_cast<PickerTargetWindow *>(open(name));
    }
    static Form *loaded(const QString &name) { return Forms::instance().get(name); }

    // A caller's picker button: OpenPicker with the tag.
    Form *pick(Form *from, const QString &picker, const QString &tag)
    {
        OpenPicker(from, picker, tag);
        // Lets the picker finish loading or closing before Forms is asked; the result is null when
        // no window of that name is loaded.
        processEvents();
        return loaded(picker);
    }
    static void typeText(Form *form, const QString &boxName, const QString &text) { type(form, boxName, text); }
    static QString heading(Form *picker) { return picker->label(QStringLiteral("Label1"))->text(); }

    void addProduct(const QString &hh, const QString &pm, const QString &gg, const QString &dw, const QString &dj,
                    const QString &bz, const QString &code, const QString &byzd1, const QString &byzd2)
    {
        // Arguments go in column order: a leading "1", the six product fields, two fixed values,
        // then code, byzd1 and byzd2.
        insert(QStringLiteral("pmgg"), {QStringLiteral("1"), hh, pm, gg, dw, dj, bz, QStringLiteral("张三"),
                                        QStringLiteral("2024-03-01"), code, byzd1, byzd2});
    }
    void addPerson(const QString &name) { insert(QStringLiteral("rygl"), {name}); }
};

} // namespace prdx::test
