#pragma once

#include "platform/RecordingPrinter.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace prdx::test {

// Order forms two and seven: their boxes, what they printed and stored.
class RecordSheetFixture : public AppFixture
{
protected:
    static QString text(Form *f, const QString &name) { return f->at<QLineEdit>(name)->text(); }
    static QString caption(Form *f, const QString &name) { return f->at<QLabel>(name)->text(); }
    static QDateEdit *date(Form *f, const QString &name) { return f->at<QDateEdit>(name); }
    // Text1 to Text20, in order.
    static QStringList entries(Form *f)
    {
        QStringList out;
        for (int i = 1; i <= 20; ++i)
            out.append(text(f, QStringLiteral("Text%1").arg(i)));
        return out;
    }
    // Types a distinct value into each of Text1 to Text20.
    void fillEntries(Form *f)
    {
        for (int i = 1; i <= 20; ++i)
            type(f, QStringLiteral("Text%1").arg(i), QStringLiteral("值%1").arg(i));
    }
    // The texts the last document printed, in order.
    QStringList printedTexts()
    {
        QStringList out;
        for (const PageItem &item : printers.lastDocument().items()) {
            if (const auto *t = std::get_if<PageText>(&item))
                out.append(t->text);
        }
        return out;
    }
    // The text the last document printed at (x, y); empty when none was.
    QString printedAt(double x, double y)
    {
        for (const PageItem &item : printers.lastDocument().items()) {
            if (const auto *t = std::get_if<PageText>(&item); t && t->x == x && t->y == y)
                return t->text;
        }
        return {};
    }
    void addCustomer(const QString &name, const QString &code)
    {
        QVariantList values(19);
        values[0] = name;
        values[18] = code;
        insert(QStringLiteral("khb"), values);
    }
    void storeLine(const QString &bh) { insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh}); }
    // Makes every insert into scrwb fail with `message`.
    void refuseLines(const QString &message)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb "
                                             "begin select raise(abort, '%1'); end")
                                  .arg(message))
                        .ok());
    }
};

} // namespace prdx::test
