#include "reference/lists/ListAddWindow.h"

#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace prdx {

namespace {

const QString Box = QStringLiteral("Text1");
constexpr double FontPoints = 10.5;

} // namespace

ListAddWindow::ListAddWindow(const ListAddSpec &spec)
    : Form(QString::fromUtf16(spec.window))
    , m_spec(spec)
{
    setWindowTitle(QString::fromUtf16(spec.caption));
    setPlacement(spec.placement);
    setClientSizeTwips(spec.width, spec.height);
    setBackColour(this, Qt::white);

    // The label and the box in one row a little above the middle, the
    // buttons side by side beneath, the add button on the left.
    const int rowWidth = std::min(spec.width - 960, 6000);
    const int left = (spec.width - rowWidth) / 2;
    const int labelWidth = 1500;
    const int top = spec.height * 2 / 5 - 375;
    const int buttonTop = top + 840;
    const int buttonWidth = 1440;
    const int gap = 360;
    const bool threeButtons = spec.idleCaption != nullptr;
    const int buttons = threeButtons ? 3 : 2;
    const int buttonLeft = (spec.width - buttons * buttonWidth - (buttons - 1) * gap) / 2;
    buildControls(this,
                  {
                      {Ctl::Label, u"Label1", spec.boxLabel, left, top + 60, labelWidth, 300, FontPoints},
                      {Ctl::Text, u"Text1", u"", left + labelWidth, top, rowWidth - labelWidth, 375, FontPoints},
                      {Ctl::Button, u"Command1", spec.addCaption, buttonLeft, buttonTop, buttonWidth, 450, FontPoints},
                  });
    const int next = buttonLeft + buttonWidth + gap;
    if (threeButtons) {
        buildControls(this,
                      {
                          {Ctl::Button, u"Command2", spec.idleCaption, next, buttonTop, buttonWidth, 450, FontPoints},
                          {Ctl::Button, u"Command3", spec.exitCaption, next + buttonWidth + gap, buttonTop, buttonWidth,
                           450, FontPoints},
                      });
    } else {
        buildControl(this, {Ctl::Button, u"Command2", spec.exitCaption, next, buttonTop, buttonWidth, 450, FontPoints});
    }

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &ListAddWindow::addListEntry);
    // The purposes window's middle button "取消" does nothing.
    connect(button(threeButtons ? QStringLiteral("Command3") : QStringLiteral("Command2")), &QPushButton::clicked, this,
            &ListAddWindow::leave);
}

void ListAddWindow::onActivate()
{
    box(Box)->setFocus(Qt::OtherFocusReason);
}

void ListAddWindow::addListEntry()
{
    QLineEdit *entry = box(Box);
    // The text is taken exactly as typed: not trimmed, not folded.
    const QString text = entry->text();
    if (text.isEmpty()) {
        MessageBox::show(QString::fromUtf16(m_spec.emptyMessage), QString::fromUtf16(m_spec.emptyTitle), Buttons::Ok,
                         Icon::Information);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A connection of this press's own, for the duplicate test and the add.
    const std::unique_ptr<Database> db = openWindowDatabase(m_spec.list.databasePath());
    if (!db)
        return; // told already; the typed text stays in the box
    const QString column = m_spec.list.columnName();
    RecordSet same(db.get(), m_spec.list.tableName(), QStringLiteral("where \"%1\" = ?").arg(column), {text});
    if (const Status s = same.refresh(); !s.ok()) {
        MessageBox::show(s.message(), windowTitle(), Buttons::Ok, Icon::Critical);
        return;
    }

    if (same.recordCount() == 0) {
        if (const Status s = same.addNew({text}); !s.ok()) {
            // Nothing was stored: keep the text so that nothing typed is lost.
            MessageBox::show(QStringLiteral("添加失败：%1").arg(s.message()), windowTitle(), Buttons::Ok,
                             Icon::Critical);
            return;
        }
        entry->clear();
        return;
    }

    MessageBox::show(QString::fromUtf16(m_spec.duplicateMessage), QString::fromUtf16(m_spec.duplicateTitle),
                     Buttons::Ok, Icon::None);
    if (m_spec.purposeRules)
        return; // the purposes window keeps the text and the focus where they are
    entry->clear();
    entry->setFocus(Qt::OtherFocusReason);
}

void ListAddWindow::leave()
{
    if (m_spec.purposeRules)
        ReturnToMainWindow(this);
    else
        unloadForm();
}

} // namespace prdx
