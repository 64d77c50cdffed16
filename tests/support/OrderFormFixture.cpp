/*
 * Helpers for the parametrised order-window tests: they build Enter-link tables from UTF-16
 * literals, read every row's text boxes, fill rows, and drive saving and printing. save and
 * printWith queue the window's question, answered Yes, and then the expected follow-up messages on
 * the message fake before clicking, because those messages come up during the click.
 * refuseLinesNamed adds a trigger on scrwb so that a test can make storing a line fail.
 */
#include "support/OrderFormFixture.h"

#include "platform/ui/Form.h"

#include <QLineEdit>

namespace prdx::test {

QStringList OrderFormFixture::rowTexts(Form *f) const
{
    return RowBoxTexts(f, formRows());
}

std::vector<std::pair<QString, QString>>
EnterLinks(std::initializer_list<std::pair<const char16_t *, const char16_t *>> links)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto &[from, to] : links)
        out.emplace_back(QString::fromUtf16(from), QString::fromUtf16(to));
    return out;
}

std::vector<std::pair<QString, QString>> EnterWalk(const QStringList &names)
{
    std::vector<std::pair<QString, QString>> out;
    // Pairs each name with the one after it: {A, B, C} gives (A, B) and (B, C); fewer than two
    // names give no links.
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        out.emplace_back(names[i], names[i + 1]);
    return out;
}

QStringList Names(std::initializer_list<const char16_t *> names)
{
    QStringList out;
    for (const char16_t *n : names)
        out.append(QString::fromUtf16(n));
    return out;
}

QStringList RowBoxTexts(Form *f, const OrderRowSet &rows)
{
    QStringList out;
    for (const OrderRowNames &r : rows) {
        for (const QString &b : r.textBoxes()) {
            // An empty name marks a box the row lacks, and a name the form has no box for is
            // skipped, so a row can add fewer than six texts.
            if (auto *box = b.isEmpty() ? nullptr : f->findChild<QLineEdit *>(b))
                out.append(box->text());
        }
    }
    return out;
}

void OrderFormFixture::fillRow(Form *f, int row, const QString &name, const QString &quantity) const
{
    // The row is not range-checked: it must be below formRows().size().
    const OrderRowNames &r = formRows()[size_t(row)];
    type(f, r.name, name);
    type(f, r.quantity, quantity);
}

void OrderFormFixture::save(Form *f, const QStringList &then)
{
    // The question must be queued before the follow-up messages, since the fake answers in queue
    // order.
    if (!form().saveQuestion.isEmpty())
        messages.expect(form().saveQuestion, Answer::Yes);
    for (const QString &m : then)
        messages.expect(m);
    click(f, form().saveButton);
}

void OrderFormFixture::print(Form *f, const QStringList &then)
{
    printWith(f, form().printButton, then);
}

void OrderFormFixture::printWith(Form *f, const QString &button, const QStringList &then)
{
    if (!form().printQuestion.isEmpty())
        messages.expect(form().printQuestion, Answer::Yes);
    for (const QString &m : then)
        messages.expect(m);
    click(f, button);
}

void OrderFormFixture::refuseLinesNamed(const QString &name, const QString &message)
{
    // The name and message go into the SQL as they are, inside single quotes, so neither may
    // contain one; the trigger name is fixed, so this works once per database.
    ASSERT_TRUE(db().exec(QStringLiteral("create trigger refuse before insert on scrwb when new.mc = '%1' "
                                         "begin select raise(abort, '%2'); end")
                              .arg(name, message))
                    .ok());
}

void OrderFormFixture::storeLine(const QVariant &bh)
{
    // Every line stored this way gets the same first value; only bh differs.
    insert(QStringLiteral("scrwb"), {QStringLiteral("20240101000000"), bh});
}

} // namespace prdx::test
