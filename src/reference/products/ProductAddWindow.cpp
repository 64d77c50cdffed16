/*
 * Builds one product add window from a ProductAddSetup and saves new products into the products
 * table. The constructor makes a hidden box for each of the ProductColumn::Count columns, then
 * places and shows only the boxes the setup lists, each with its label. When the setup is
 * decorated it also adds the unit buttons, the asterisks and the note. onLoad fills the spare
 * columns, an optional fixed colour, the next running number and today's date. addProduct checks
 * the required boxes, fills placeholders, writes the text of every column as one row, and after a
 * successful write clears the main boxes and advances the number. m_setup is a reference, so the
 * setup must outlive the window.
 */
#include "reference/products/ProductAddWindow.h"

#include "common/Dates.h"
#include "common/Initials.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Conventions.h"
#include "platform/ui/MessageBox.h"
#include "reference/products/ProductRecord.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace prdx {

namespace {

// All positions here are in twips. A label runs from 240 to 60 short of the box at 1440, which
// makes it 1440 - 240 - 60 = 1140 wide.
constexpr double FontPoints = SongPoints;
constexpr int LabelLeft = 240;
constexpr int BoxLeft = 1440;
constexpr int BoxWidth = 3240;
constexpr int RowHeight = 375;

// The unit buttons of pmgg1: "件" twice, as the window always had it.
struct UnitButton
{
    const char16_t *name;
    const char16_t *caption;
    int left;
    int top;
    int width;
};
// Each unit button sits beside the narrowed unit box: that box ends at 1440 + 1200 = 2640, so
// Option1 starts at 2760 on the unit row (top 2640). The second row, at 3180, fills the gap before
// 单价 at 3720.
const UnitButton UnitButtons[] = {
    {u"Option1", u"只", 2760, 2640, 720}, {u"Option2", u"个", 3600, 2640, 720},   {u"Option3", u"件", 1440, 3180, 720},
    {u"Option4", u"台", 2280, 3180, 720}, {u"Option5", u"千克", 3120, 3180, 900}, {u"Option6", u"件", 4140, 3180, 720},
};

// Required boxes of AddProduct, checked in this order.
struct RequiredBox
{
    int index;
    const char16_t *message;
    const char16_t *title;
};
// Checked in order. The first empty box stops the save with its own message and title and takes
// the focus, so the boxes after it are not checked.
const RequiredBox Required[] = {
    {ProductColumn::ArticleNumber, u"请输入货号", u"内件名称添加"},
    {ProductColumn::Name, u"请输入品名", u"内件名称添加"},
    {ProductColumn::Specification, u"请输入规格", u"规格添加"},
    {ProductColumn::Unit, u"请输入单位", u"内件名称添加"},
};

// Placeholders for empty optional boxes, in this order.
struct Placeholder
{
    int index;
    const char16_t *text;
};
// Filled only once every required box has passed, so a save stopped by a required box leaves these
// boxes empty.
const Placeholder Placeholders[] = {
    {ProductColumn::Price, u"单价暂无"},
    {ProductColumn::Remark, u"备注暂无"},
    {ProductColumn::Colour, u"颜色暂无"},
    {ProductColumn::Spare1, u"预期日产量暂无"},
};

// The spare columns 12 to 19, which no window shows.
const char16_t *const SpareTexts[] = {
    u"备注三", u"备注四", u"备注五", u"备注六", u"备注七", u"备注八", u"备注九", u"备注十",
};

// Used for the number and the entry date, which the window fills itself; the user cannot type into
// them.
void setGrey(QLineEdit *box)
{
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    box->setPalette(p);
}

} // namespace

// For example, 3 gives "Text1(3)". The constructor, onLoad and addProduct all reach boxes through
// this name.
QString ProductAddWindow::boxName(int index)
{
    return QStringLiteral("Text1(%1)").arg(index);
}

ProductAddWindow::ProductAddWindow(const ProductAddSetup &setup)
    : Form(setup.window)
    , m_setup(setup)
{
    setWindowTitle(QString::fromUtf16(setup.caption));
    setPlacement(setup.placement);
    setClientSizeTwips(setup.width, setup.height);
    if (setup.decorated) {
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    } else {
        // Only the undecorated window gets minimise and maximise buttons; the decorated one
        // instead gets a white background.
        setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    }

    // Every box of the array exists; those a window does not list are hidden.
    for (int i = 0; i < ProductColumn::Count; ++i) {
        const QString name = boxName(i);
        // Each box is built as a 1×1-twip box at the origin and hidden. Its text is still saved
        // with the row, which is how the spare columns and pmgg3's fixed colour reach the table.
        buildControl(this, {Ctl::Text, reinterpret_cast<const char16_t *>(name.utf16()), u"", 0, 0, 1, 1});
        box(name)->hide();
    }
    for (const ProductAddField &f : setup.fields) {
        const QString name = boxName(f.index);
        const QString labelName = QStringLiteral("Label1(%1)").arg(f.index);
        // The decorated window narrows only the Unit box, to 1200 twips, to make room for the unit
        // buttons on its right.
        const bool narrow = setup.decorated && f.index == ProductColumn::Unit;
        buildControl(this, {Ctl::Label, reinterpret_cast<const char16_t *>(labelName.utf16()), f.label, LabelLeft,
                            f.top + 60, BoxLeft - LabelLeft - 60, RowHeight, FontPoints});
        QLineEdit *b = box(name);
        b->setGeometry(px(BoxLeft), px(f.top), px(narrow ? 1200 : BoxWidth), px(RowHeight));
        setSongFont(b, FontPoints);
        b->show();
        // The asterisk goes 60 twips past the full box width: 1440 + 3240 + 60 = 4740.
        if (setup.decorated && f.marked) {
            const QString markName = QStringLiteral("Label2(%1)").arg(f.index);
            buildControl(this, {Ctl::Label, reinterpret_cast<const char16_t *>(markName.utf16()), u"*",
                                BoxLeft + BoxWidth + 60, f.top + 60, 240, RowHeight, FontPoints});
            QLabel *mark = label(markName);
            QPalette red = mark->palette();
            red.setColor(QPalette::WindowText, Qt::red);
            mark->setPalette(red);
        }
    }
    // Both setups list the number and the entry date, so these two boxes are shown as well as
    // greyed.
    setGrey(box(boxName(ProductColumn::Number)));
    setGrey(box(boxName(ProductColumn::EntryDate)));

    if (setup.decorated) {
        for (const UnitButton &u : UnitButtons) {
            buildControl(this, {Ctl::Option, u.name, u.caption, u.left, u.top, u.width, RowHeight, FontPoints});
            auto *option = at<QRadioButton>(QString::fromUtf16(u.name));
            // A click copies the button's caption into the Unit box. The box stays editable, so
            // any unit can still be typed.
            connect(option, &QRadioButton::clicked, this,
                    [this, option] { box(boxName(ProductColumn::Unit))->setText(option->text()); });
        }
        // The note sits 420 twips above the buttons; for pmgg1 that is 7680 - 420 = 7260.
        buildControl(
            this, {Ctl::Label, u"Label16", u"注：*必须输入", LabelLeft, setup.buttonTop - 420, 3000, 300, FontPoints});
    }
    const int buttonWidth = 1215;
    buildControl(this, {Ctl::Button, u"Command1", u"保存(&S)", 720, setup.buttonTop, buttonWidth, 495, FontPoints});
    // Right-aligned with the same 720 margin as 保存 on the left; for pmgg1 it starts at 5715 - 720
    // - 1215 = 3780.
    buildControl(this, {Ctl::Button, u"Command2", u"退出(&X)", setup.width - 720 - buttonWidth, setup.buttonTop,
                        buttonWidth, 495, FontPoints});

    // Enter walks 编号 … 录入人, 录入时间, 保存; Down walks back from 录入人 to 编号.
    // 备注一 and 备注二 stand outside the chain.
    for (int i = ProductColumn::Number; i < ProductColumn::EntryDate; ++i)
        addEnterLink(boxName(i), boxName(i + 1));
    addEnterLink(boxName(ProductColumn::EntryDate), QStringLiteral("Command1"));
    for (int i = ProductColumn::ArticleNumber; i <= ProductColumn::EnteredBy; ++i)
        addDownLink(boxName(i), boxName(i - 1));

    connect(button(QStringLiteral("Command1")), &QPushButton::clicked, this, &ProductAddWindow::addProduct);
    connect(button(QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { ReturnToMainWindow(this); });
}

void ProductAddWindow::onLoad()
{
    // Columns 12 to 19 get their fixed texts at each load. They are never shown, but addProduct
    // saves them with every row.
    for (int i = 0; i < 8; ++i)
        box(boxName(12 + i))->setText(QString::fromUtf16(SpareTexts[i]));
    // pmgg3 has no 备注二 box, so its fixed text goes into the hidden Colour box and is saved in that
    // column.
    if (m_setup.fixedColour)
        box(boxName(ProductColumn::Colour))->setText(QString::fromUtf16(m_setup.fixedColour));

    QString last;
    // If the database cannot be opened, m_db stays null: the number is then worked out from an
    // empty `last`, and every save fails with the no-connection message.
    m_db = openWindowDatabase(mainDatabasePath());
    if (m_db) {
        // A failed lookup is reported, but the window still goes on and numbers from whatever
        // `last` holds.
        if (const Status s = ProductsTable::LastNumber(*m_db, last); !s.ok())
            MessageBox::show(s.message(), windowTitle(), Buttons::Ok, Icon::Critical);
    }
    // An empty catalogue starts at 1.
    box(boxName(ProductColumn::Number))->setText(NextProductNumber(last));
    box(boxName(ProductColumn::EntryDate))->setText(ShortDate(services().clock->today()));
}

// Every time the window is activated, the cursor returns to 货号, the first box the user has to type
// into.
void ProductAddWindow::onActivate()
{
    box(boxName(ProductColumn::ArticleNumber))->setFocus(Qt::OtherFocusReason);
}

// The number and date boxes are read-only, so what the user types goes only into the editable
// boxes. Each click saves at most one row.
void ProductAddWindow::addProduct()
{
    auto text = [this](int index) { return box(boxName(index))->text(); };
    // The code follows the name as typed, at every click.
    box(boxName(ProductColumn::Code))->setText(MakeInitialsCode(text(ProductColumn::Name)));

    for (const RequiredBox &r : Required) {
        if (text(r.index).isEmpty()) {
            MessageBox::show(QString::fromUtf16(r.message), QString::fromUtf16(r.title), Buttons::Ok,
                             Icon::Information);
            box(boxName(r.index))->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (const Placeholder &p : Placeholders) {
        if (text(p.index).isEmpty())
            box(boxName(p.index))->setText(QString::fromUtf16(p.text));
    }
    // This check runs after the placeholders were filled, so stopping here leaves them in their
    // boxes, and they are saved on the next try.
    if (text(ProductColumn::EnteredBy).isEmpty()) {
        MessageBox::show(QStringLiteral("录入人"), QStringLiteral("内件名称添加"), Buttons::Ok, Icon::Information);
        box(boxName(ProductColumn::EnteredBy))->setFocus(Qt::OtherFocusReason);
        return;
    }

    // All Count columns are collected in index order, including hidden ones such as the code, the
    // spares and the fixed colour.
    QStringList texts;
    for (int i = 0; i < ProductColumn::Count; ++i)
        texts.append(text(i));
    // The box shows the short form; the table keeps the one stored form.
    if (const QDate entered = ParseDate(texts.at(ProductColumn::EntryDate)); entered.isValid())
        texts[ProductColumn::EntryDate] = StoredDate(entered);
    // A null connection becomes a failure status, so it goes down the same reporting path as a
    // failed write.
    const Status stored = m_db ? ProductsTable::Add(*m_db, texts) : Status::failure(QStringLiteral("没有数据库连接"));
    if (!stored.ok()) {
        // What was typed stays for another try.
        MessageBox::show(QStringLiteral("保存失败：%1")
                             .arg(m_db ? DatabaseWriteFailureText(m_db->path(), stored.message()) : stored.message()),
                         windowTitle(), Buttons::Ok, Icon::Critical);
        return;
    }

    // Clears columns 1 to 6 (货号 through 备注). 备注一 and 备注二 keep their text for the next product, and
    // the code is worked out again on the next click.
    for (int i = ProductColumn::ArticleNumber; i <= ProductColumn::Remark; ++i)
        box(boxName(i))->clear();
    QLineEdit *number = box(boxName(ProductColumn::Number));
    // The next number comes from the number shown in the box, not from the table again; for
    // example, if the number box read 41, it would next read whatever NextProductNumber gives for
    // 41.
    number->setText(NextProductNumber(number->text()));
    box(boxName(ProductColumn::ArticleNumber))->setFocus(Qt::OtherFocusReason);
}

} // namespace prdx
