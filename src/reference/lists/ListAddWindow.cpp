#include "reference/lists/ListAddWindow.h"

#include "platform/RecordSet.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"
#include "tables/ListsTable.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace prdx {

namespace {

const QString Box = QStringLiteral("Text1");
constexpr double FontPoints = SongPoints;

} // namespace

ListAddWindow::ListAddWindow(const ListAddSetup &setup)
    : Form(setup.window)
    , m_setup(setup)
{
    setWindowTitle(QString::fromUtf16(setup.caption));
    setPlacement(setup.placement);
    setClientSizeTwips(setup.width, setup.height);
    setBackColour(this, Qt::white);

    // The label and the box in one row a little above the middle, the
    // buttons side by side beneath, the add button on the left.
    const int rowWidth = std::min(setup.width - 960, 6000);
    const int left = (setup.width - rowWidth) / 2;
    const int labelWidth = 1500;
    const int top = setup.height * 2 / 5 - 375;
    const int buttonTop = top + 840;
    const int buttonWidth = 1440;
    const int gap = 360;
    const bool threeButtons = setup.idleCaption != nullptr;
    const int buttons = threeButtons ? 3 : 2;
    const int buttonLeft = (setup.width - buttons * buttonWidth - (buttons - 1) * gap) / 2;
    buildControls(this,
                  {
                      {Ctl::Label, u"Label1", setup.boxLabel, left, top + 60, labelWidth, 300, FontPoints},
                      {Ctl::Text, u"Text1", u"", left + labelWidth, top, rowWidth - labelWidth, 375, FontPoints},
                      {Ctl::Button, u"Command1", setup.addCaption, buttonLeft, buttonTop, buttonWidth, 450, FontPoints},
                  });
    const int next = buttonLeft + buttonWidth + gap;
    if (threeButtons) {
        buildControls(this,
                      {
                          {Ctl::Button, u"Command2", setup.idleCaption, next, buttonTop, buttonWidth, 450, FontPoints},
                          {Ctl::Button, u"Command3", setup.exitCaption, next + buttonWidth + gap, buttonTop,
                           buttonWidth, 450, FontPoints},
                      });
    } else {
        buildControl(this,
                     {Ctl::Button, u"Command2", setup.exitCaption, next, buttonTop, buttonWidth, 450, FontPoints});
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
        MessageBox::show(QString::fromUtf16(m_setup.emptyMessage), QString::fromUtf16(m_setup.emptyTitle), Buttons::Ok,
                         Icon::Information);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A connection of this press's own, for the duplicate test and the add.
    const std::unique_ptr<Database> db = openWindowDatabase(m_setup.list.databasePath());
    if (!db)
        return; // told already; the typed text stays in the box
    std::unique_ptr<RecordSet> same;
    if (const Status s = ListsTable::EntriesEqualTo(*db, m_setup.list, text, same); !s.ok()) {
        MessageBox::show(s.message(), windowTitle(), Buttons::Ok, Icon::Critical);
        return;
    }

    if (same->recordCount() == 0) {
        if (const Status s = same->addNew({text}); !s.ok()) {
            // Nothing was stored: keep the text so that nothing typed is lost.
            MessageBox::show(QStringLiteral("添加失败：%1").arg(DatabaseWriteFailureText(db->path(), s.message())),
                             windowTitle(), Buttons::Ok, Icon::Critical);
            return;
        }
        entry->clear();
        return;
    }

    MessageBox::show(QString::fromUtf16(m_setup.duplicateMessage), QString::fromUtf16(m_setup.duplicateTitle),
                     Buttons::Ok, Icon::None);
    if (m_setup.purposeRules)
        return; // the purposes window keeps the text and the focus where they are
    entry->clear();
    entry->setFocus(Qt::OtherFocusReason);
}

void ListAddWindow::leave()
{
    if (m_setup.purposeRules)
        ReturnToMainWindow(this);
    else
        unloadForm();
}

} // namespace prdx
