#include "orders/form1/Form1Rows.h"
#include "platform/ui/Form.h"
#include "support/CupsFixture.h"
#include "support/OrderFormFixture.h"

#include <QLineEdit>

namespace prdx::test {
using namespace Qt::StringLiterals;
namespace {

// Order form one printed on the real printer: a private CUPS server whose
// paused default queue keeps every job.
class OrderOnPrinterTest : public CupsFixture
{
protected:
    Form *fillOrder()
    {
        Form *f = open(u"scrwd1"_s);
        EXPECT_TRUE(f);
        type(f, u"Text25"_s, u"0012"_s);
        type(f, u"Text1"_s, u"轴承"_s);
        type(f, u"Text3"_s, u"5"_s);
        return f;
    }
    // 打印(&P), answered Yes, then `then`.
    void print(Form *f, const QStringList &then = {})
    {
        messages.expect(u"是否确认打印？"_s, Answer::Yes);
        for (const QString &m : then)
            messages.expect(m);
        click(f, u"Command20"_s);
        processEvents();
    }
};

TEST_F(OrderOnPrinterTest, APrintedOrderIsOneJobOfOnePageAndIsThenSaved)
{
    Form *f = fillOrder();
    print(f);
    const auto queued = cups->jobs();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(PdfPageCount(queued[0].document), 1);
    const auto pages = PdfWords(queued[0].document);
    ASSERT_EQ(pages.size(), 1u);
    QStringList words;
    for (const PdfWord &w : pages[0])
        words.append(w.text);
    EXPECT_TRUE(words.contains(u"0012"_s)) << words.join(u' ').toStdString();
    EXPECT_TRUE(words.contains(u"轴承"_s)) << words.join(u' ').toStdString();
    EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"0012"_s});
    EXPECT_EQ(f->box(u"Text25"_s)->text(), u"13"_s);
    EXPECT_TRUE(printsFolderFiles().isEmpty());
}

// A job the printer does not take leaves the order unsaved, as typed, and
// says why with the printer's name.
TEST_F(OrderOnPrinterTest, AnOrderThePrinterDoesNotTakeIsNotSaved)
{
    const QString queue = cups->queue();
    ServerGoneAfterChoosing gone(*cups);
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        QString reason;
    } cases[] = {
        {"the queue refuses jobs", [&] { EXPECT_TRUE(cups->refuseJobs()) << cups->failure().toStdString(); },
         u"打印机 %1 拒绝了打印任务：打印机现在不接受新的打印任务"_s.arg(queue)},
        {"the server is gone after the printer was chosen", [&] { services().printers = &gone; },
         u"无法把打印任务交给打印机 %1：打印服务（CUPS）没有响应"_s.arg(queue)},
    };
    Form *f = fillOrder();
    const QStringList typed = RowBoxTexts(f, OrderFormOneRows());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        print(f, {u"打印失败，任务单未保存："_s + c.reason});
        EXPECT_EQ(messages.shown.back().icon, Icon::Critical);
        EXPECT_TRUE(rows(u"scrwb"_s).empty());
        EXPECT_EQ(RowBoxTexts(f, OrderFormOneRows()), typed);
        EXPECT_EQ(f->box(u"Text25"_s)->text(), u"0012"_s);
        EXPECT_TRUE(cups->spooledDocuments().isEmpty());
        EXPECT_TRUE(printsFolderFiles().isEmpty());
    }
}

} // namespace
} // namespace prdx::test
