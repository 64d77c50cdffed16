/*
 * Checks that on form scrwd1 both print buttons ask for confirmation before anything is stored,
 * and show the PDF notice only after the order line is stored. A printer factory that reports the
 * notice replaces the printers, and a wrapping message service records how many lines are stored
 * each time a message shows, then hands the message on to the fixture's scripted answers.
 */
#include "platform/RecordingPrinter.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"

#include <functional>

namespace prdx::test {
namespace {

using namespace Qt::StringLiterals;

const QString Notice = u"没有找到默认打印机，打印内容已保存为 PDF 文件：\nC:\\prdx\\prints\\打印.pdf"_s;

// Answers from the fixture's script and notes, at every message, how many
// order lines are stored at that moment.
class ObservedMessages : public MessageService
{
public:
    ObservedMessages(MessageService &inner, std::function<int()> stored)
        : m_inner(inner)
        , m_stored(std::move(stored))
    {
    }
    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override
    {
        // The count is taken before the inner service answers, so it records the table as it
        // stands when the message appears.
        storedAt.push_back(m_stored());
        return m_inner.show(text, title, buttons, icon, defaultButton);
    }
    std::vector<int> storedAt;

private:
    MessageService &m_inner;
    std::function<int()> m_stored;
};

class OrderPrintNoticeTest : public AppFixture
{};

TEST_F(OrderPrintNoticeTest, WhereThePdfWentIsToldOnlyAfterTheOrderIsStored)
{
    NoticePrinterFactory telling(Notice);
    services().printers = &telling;
    // Counts the bh column of scrwb, one entry per stored line.
    ObservedMessages observed(messages, [this] { return int(column(u"scrwb"_s, u"bh"_s).size()); });
    services().messages = &observed;

    for (const QString &button : {u"Command20"_s, u"Command33"_s}) {
        SCOPED_TRACE(button.toStdString());
        clearTable(u"scrwb"_s);
        observed.storedAt.clear();
        Form *f = open(u"scrwd1"_s);
        ASSERT_TRUE(f);
        type(f, u"Text25"_s, u"12"_s);
        type(f, u"Text1"_s, u"轴承"_s);
        type(f, u"Text3"_s, u"5"_s);
        messages.expect(u"是否确认打印？"_s, Answer::Yes);
        messages.expect(Notice, Answer::Ok);
        click(f, button);
        EXPECT_TRUE(messages.allAnswered()) << messages.pending().join(u'|').toStdString();
        EXPECT_EQ(observed.storedAt, (std::vector<int>{0, 1}))
            << "the question before anything, the notice after the save";
        EXPECT_EQ(column(u"scrwb"_s, u"bh"_s), QStringList{u"12"_s});
        f->unloadForm();
        processEvents();
    }
    // Puts back the fixture's own services so that later code does not reach these stack objects.
    services().messages = &messages;
    services().printers = &printers;
}

} // namespace
} // namespace prdx::test
