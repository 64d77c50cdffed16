#pragma once

#include "orders/common/OrderRowSet.h"
#include "support/AppFixture.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace prdx::test {

// What the common tests need to know of one order window: its name, its
// rows, its header boxes and how it saves and prints. A new order window
// gets the common tests by one more of these in the instantiation.
struct OrderFormCase
{
    const char *window;           // "scrwd1"
    const OrderRowSet &(*rows)(); // the window's row set
    QString numberBox = QStringLiteral("Text25");
    QString issuerBox = QStringLiteral("Text32");
    QString headingBox = QStringLiteral("Text46");    // empty: the window has no heading box
    QString saveButton = QStringLiteral("Command32"); // "记录不打印"; empty: none
    QString saveQuestion{};                           // asked before saving; empty: none
    QString printButton = QStringLiteral("Command20");
    QString printQuestion = QStringLiteral("是否确认打印？"); // empty: none
    QString twoCopiesButton{};                                // prints the order twice on one sheet; empty: none
    bool plainNumbers = false; // numbers are plain decimals: a D exponent counts, none is written
    // Where Enter in a box moves the focus, and the boxes where it stays.
    std::vector<std::pair<QString, QString>> enterLinks{};
    QStringList enterStays{};
};

// Enter links from a table of name pairs.
std::vector<std::pair<QString, QString>>
EnterLinks(std::initializer_list<std::pair<const char16_t *, const char16_t *>> links);
// Enter walking `names` one after the other.
std::vector<std::pair<QString, QString>> EnterWalk(const QStringList &names);
QStringList Names(std::initializer_list<const char16_t *> names);

inline void PrintTo(const OrderFormCase &c, std::ostream *os)
{
    *os << c.window;
}

// The text boxes of every row, row after row, as a window shows them; a box
// a form does not have is left out.
QStringList RowBoxTexts(Form *f, const OrderRowSet &rows);

class OrderFormFixture : public AppFixture, public ::testing::WithParamInterface<OrderFormCase>
{
protected:
    const OrderFormCase &form() const { return GetParam(); }
    const OrderRowSet &formRows() const { return GetParam().rows(); }
    QString windowName() const { return QString::fromLatin1(GetParam().window); }

    Form *openForm() { return open(windowName()); }
    // The six text boxes of every row the window has, row after row.
    QStringList rowTexts(Form *f) const;
    // Types a name and a quantity into row `row` (0-based).
    void fillRow(Form *f, int row, const QString &name, const QString &quantity) const;
    // Saves without printing, answering a question with Yes; `then` are the
    // messages expected after it.
    void save(Form *f, const QStringList &then = {});
    // Prints and so saves, answering the question with Yes; `then` are the
    // messages expected after it.
    void print(Form *f, const QStringList &then = {});
    // The same through `button`, one of the window's print buttons.
    void printWith(Form *f, const QString &button, const QStringList &then = {});
    // Makes the next insert into scrwb fail with `message` for a line named `name`.
    void refuseLinesNamed(const QString &name, const QString &message);
    void storeLine(const QVariant &bh);
};

// Names a parametrised case after its window.
struct OrderFormName
{
    std::string operator()(const ::testing::TestParamInfo<OrderFormCase> &info) const { return info.param.window; }
};

} // namespace prdx::test
