/*
 * Builds the main window by hand: a menu bar, a column of labels used as a menu with a movable
 * highlight, 26 hidden buttons, a status bar and a clock timer. Hovering a Label1(n) moves the
 * highlight frame Picture1 beside it and copies its caption into Label2. A left click released
 * inside Label2 looks that caption up in highlightChoices. The match either shows one group of
 * buttons or opens a page or the about box, or closes the window. Buttons and menu items open
 * other windows by name through Forms. Only a confirmed close unloads every other window and quits
 * the application.
 */
#include "shell/Zbd.h"

#include "common/Dates.h"
#include "platform/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowNames.h"
#include "shell/MainWindowLinks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <array>

namespace prdx {

namespace {

// The window title, the caption of the exit question and the text drawn on the background. A
// function-local static builds the string once, on first use.
const QString &caption()
{
    static const QString c = QStringLiteral("澄屿生产管理");
    return c;
}

// The client area sits below the menu bar, so the window's height is this plus the bar's height.
constexpr int ClientWidth = 11910;
constexpr int ClientHeight = 8220;
// Every highlight position shares this left edge; only its top changes from label to label.
constexpr int HighlightLeft = 280;

// The label menu: index, caption, top, size, and where the highlight goes.
struct MenuLabel
{
    // The n in the label's object name Label1(n). It is not its position in MenuLabels, which
    // skips 8, so lookups search by this field.
    int index;
    const char16_t *caption;
    int top;
    int width;
    int height;
    // The top given to Picture1 when this label is hovered. It is near, but not always equal to,
    // the label's own top: 1750 for the label at 1800, 6100 for the one at 6080.
    int highlightTop;
};

// The ten labels run top to bottom, from 1800 to 6080.
constexpr std::array<MenuLabel, 10> MenuLabels{{
    {0, u"单据打印", 1800, 975, 180, 1750},
    {1, u"任务查找", 2160, 735, 180, 2160},
    {2, u"交货管理", 2640, 735, 180, 2600},
    {3, u"数据设置", 3080, 735, 255, 3040},
    {4, u"数据操作", 3480, 735, 180, 3480},
    {5, u"帮    助", 3960, 735, 180, 3880},
    {6, u"关    于", 4320, 735, 180, 4320},
    {7, u"网上澄屿", 4800, 735, 180, 4740},
    {9, u"澄屿应用", 5640, 735, 255, 5580},
    {10, u"退出系统", 6080, 735, 255, 6100},
}};

// Index 3 gives "Label1(3)". eventFilter and moveHighlight find labels through this same format,
// so a change here must hold for all three.
QString labelName(int index)
{
    return QStringLiteral("Label1(%1)").arg(index);
}

// What each button opens: a window by its name, or one of the outside actions.
enum class ButtonAction
{
    Window,
    Calculator,
    NavigationPage,
    OnlineShop
};

struct CommandButton
{
    const char16_t *name;
    const char16_t *caption;
    int left;
    int top;
    int width;
    int height;
    ButtonAction action;
    // The name handed to openWindow; it is empty for the three outside actions, which ignore it.
    QString window;
};

// The order here is only the build order. Which buttons appear together is decided by the lists in
// highlightChoices.
const std::array<CommandButton, 26> CommandButtons{{
    {u"Command1", u"数据备份", 2040, 4080, 1095, 615, ButtonAction::Window, window::Sjbf},
    {u"Command2", u"按规格查找", 5880, 2640, 1335, 615, ButtonAction::Window, window::Aggcz},
    {u"Command3", u"交货管理", 9240, 2640, 1095, 615, ButtonAction::Window, window::Jhgl},
    {u"Command4", u"数据恢复", 3240, 4080, 1095, 615, ButtonAction::Window, window::Sjhf},
    {u"Command5", u"数据清空", 4440, 4080, 1095, 615, ButtonAction::Window, window::Sjqk},
    {u"Command6", u"任务单(一)", 2040, 1920, 1335, 615, ButtonAction::Window, window::Scrwd1},
    {u"Command7", u"本司设置", 2040, 3360, 1095, 615, ButtonAction::Window, window::Bssz},
    {u"Command8", u"生产任务单修改", 2040, 2640, 1815, 615, ButtonAction::Window, window::Scrwdxg},
    {u"Command9", u"名称管理", 4440, 3360, 1095, 615, ButtonAction::Window, window::Pmgg2},
    {u"Command10", u"人员管理", 6840, 3360, 1095, 615, ButtonAction::Window, window::Rygl},
    {u"Command11", u"名称添加", 3240, 3360, 1095, 615, ButtonAction::Window, window::Pmgg1},
    {u"Command12", u"人员添加", 5640, 3360, 1095, 615, ButtonAction::Window, window::Rytj},
    {u"Command13", u"客户添加", 8040, 3360, 1095, 615, ButtonAction::Window, window::Khsz1},
    {u"Command14", u"查找打印与导出", 7320, 2640, 1815, 615, ButtonAction::Window, window::Scrwdcz},
    {u"Command15", u"客户管理", 9240, 3360, 1095, 615, ButtonAction::Window, window::Khsz2},
    {u"Command16", u"计算器", 2040, 4800, 1095, 495, ButtonAction::Calculator, {}},
    {u"Command17", u"澄屿导航", 3240, 4800, 1095, 495, ButtonAction::NavigationPage, {}},
    {u"Command18", u"手机充值", 4440, 4800, 1095, 495, ButtonAction::OnlineShop, {}},
    {u"Command19", u"任务单(二)", 3480, 1920, 1335, 615, ButtonAction::Window, window::Scrwd2},
    {u"Command20", u"重打生产任务单", 3960, 2640, 1815, 615, ButtonAction::Window, window::Scrwdcd},
    {u"Command21", u"任务单(三)", 4920, 1920, 1335, 615, ButtonAction::Window, window::Scrwd3},
    {u"Command22", u"名称添加二", 8880, 5760, 1455, 615, ButtonAction::Window, window::Pmgg3},
    {u"Command23", u"名称管理二", 8280, 5040, 1455, 615, ButtonAction::Window, window::Pmgg4},
    {u"Command24", u"任务单(四) ", 6360, 1920, 1335, 615, ButtonAction::Window, window::Scrwd4},
    {u"Command25", u"任务单(五)", 7800, 1920, 1335, 615, ButtonAction::Window, window::Scrwd5},
    {u"Command26", u"任务单(六)", 9240, 1920, 1335, 615, ButtonAction::Window, window::Scrwd6},
}};

// Created hidden and never shown or hidden by a group.
bool neverShown(const QString &name)
{
    // Neither name is in any group list. Skipping them in showButtons means their visibility is
    // never touched, not even to hide them.
    return name == u"Command22" || name == u"Command23";
}

// The click on the highlight: the first caption equal to the highlight's decides.
enum class HighlightAction
{
    Group,
    ProgramPage,
    About,
    HomePage,
    Exit
};

struct HighlightChoice
{
    const char16_t *caption;
    HighlightAction action;
    // The object names shown for a Group choice; the list is empty for every other action.
    QStringList buttons;
};

const std::vector<HighlightChoice> &highlightChoices()
{
    // An immediately invoked lambda fills the vector once, on first call, and later calls return
    // the same object.
    static const std::vector<HighlightChoice> choices = [] {
        // Numbers become object names, e.g. {1, 4, 5} gives Command1, Command4 and Command5.
        auto names = [](std::initializer_list<int> numbers) {
            QStringList list;
            for (int n : numbers)
                list.append(QStringLiteral("Command%1").arg(n));
            return list;
        };
        // The captions must equal the MenuLabels captions exactly, inner spaces included ("帮
        // 助"), because actOnHighlight compares Label2's text with them.
        return std::vector<HighlightChoice>{
            {u"单据打印", HighlightAction::Group, names({6, 8, 19, 20, 21, 24, 25, 26})},
            {u"任务查找", HighlightAction::Group, names({2, 14})},
            {u"交货管理", HighlightAction::Group, names({3})},
            {u"数据设置", HighlightAction::Group, names({7, 9, 10, 11, 12, 13, 15})},
            {u"数据操作", HighlightAction::Group, names({1, 4, 5})},
            {u"帮    助", HighlightAction::ProgramPage, {}},
            {u"关    于", HighlightAction::About, {}},
            {u"网上澄屿", HighlightAction::HomePage, {}},
            {u"澄屿应用", HighlightAction::Group, names({16, 17, 18})},
            {u"退出系统", HighlightAction::Exit, {}},
        };
    }();
    return choices;
}

// The menu bar. An item opens a window by name, or presses the help key,
// shows the about box or closes the main window.
enum class MenuAction
{
    Window,
    Help,
    About,
    Exit
};

struct MenuItem
{
    const char16_t *name;
    const char16_t *caption;
    MenuAction action;
    QString window;
};

struct Menu
{
    const char16_t *name;
    const char16_t *caption;
    std::vector<MenuItem> items; // none: a command on the bar itself
    // action and window are read only when items is empty, for a command placed directly on the
    // bar.
    MenuAction action = MenuAction::Window;
    QString window = {};
};

const std::vector<Menu> &menus()
{
    // "生产任务单填开" names no window of its own; it opens order form one,
    // which is where an order is filled in and issued.
    static const std::vector<Menu> list{
        {u"scrwd00",
         u"【生产任务单】",
         {{u"scrwd01", u"生产任务单填开", MenuAction::Window, window::Scrwd1},
          {u"scrwd02", u"生产任务单修改", MenuAction::Window, window::Scrwdxg}}},
        {u"rwcz00",
         u"【任务查找】",
         {{u"rwcz01", u"按规格查找", MenuAction::Window, window::Aggcz},
          {u"rwcz02", u"按日期和单号查找并导出", MenuAction::Window, window::Scrwdcz}}},
        {u"jhgl00", u"【交货管理】", {}, MenuAction::Window, window::Jhgl},
        {u"sjsz00",
         u"【数据设置】",
         {{u"sjsz01", u"本司设置", MenuAction::Window, window::Bssz},
          {u"sjsz02", u"名称添加", MenuAction::Window, window::Mctj},
          {u"sjsz03", u"名称管理", MenuAction::Window, window::Mcbj},
          {u"sjsz04", u"人员添加", MenuAction::Window, window::Rytj},
          {u"sjsz05", u"人员管理", MenuAction::Window, window::Rygl},
          {u"sjsz06", u"单位添加", MenuAction::Window, window::Dwtj},
          {u"sjs07", u"单位管理", MenuAction::Window, window::Dwgl}}},
        {u"sjcz00",
         u"【数据操作】",
         {{u"sjcz01", u"数据备份", MenuAction::Window, window::Sjbf},
          {u"sjcz02", u"数据恢复", MenuAction::Window, window::Sjhf},
          {u"sjcz03", u"数据清空", MenuAction::Window, window::Sjqk}}},
        {u"xtbz00",
         u"【帮助关于】",
         {{u"xtbz01", u"帮助", MenuAction::Help, {}}, {u"xtbz02", u"关于", MenuAction::About, {}}}},
        {u"tcxt00", u"【退出系统】", {}, MenuAction::Exit, {}},
    };
    return list;
}

// A null pointer becomes an empty QString instead of reaching fromUtf16.
QString text(const char16_t *s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// The background picture: plain, a light wash with the program's name.
QPixmap backgroundPicture(QSize size)
{
    // The gradient below paints over the whole pixmap, so its uninitialised contents never show.
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, QColor(214, 232, 248));
    wash.setColorAt(1, QColor(246, 250, 255));
    p.fillRect(picture.rect(), wash);
    // The column of the label menu.
    const QRect column(px(120), px(1500), px(1695), px(5340));
    p.fillRect(column, Qt::white);
    p.setPen(QColor(150, 180, 210));
    // Shrinking by one keeps the one-pixel outline inside the filled area.
    p.drawRect(column.adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 80, 140));
    p.drawText(QRect(px(2040), px(480), px(8000), px(900)), Qt::AlignLeft | Qt::AlignVCenter, caption());
    // The painter is ended before the pixmap is returned, so the painting on it is finished.
    p.end();
    return picture;
}

} // namespace

Zbd::Zbd()
    : Form(window::Zbd)
{
    setWindowTitle(caption());

    // The menu bar comes first because its height sets where the client area starts and the
    // window's fixed height.
    buildMenuBar();
    auto *bar = findChild<QMenuBar *>();
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, px(ClientWidth), barHeight);

    m_client = new QWidget(this);
    m_client->setGeometry(0, barHeight, px(ClientWidth), px(ClientHeight));
    // The window's size is fixed at the client area plus the bar height, so the hand-placed layout
    // never has to adapt.
    setFixedSize(px(ClientWidth), px(ClientHeight) + barHeight);

    auto *background = new QLabel(m_client);
    background->setGeometry(0, 0, px(ClientWidth), px(ClientHeight));
    // The picture is made at the label's own size, so it fills the client area without scaling.
    background->setPixmap(backgroundPicture(background->size()));

    // The label menu: blue on white; it reacts to the mouse passing over it.
    for (const MenuLabel &l : MenuLabels) {
        auto *label = new QLabel(text(l.caption), m_client);
        label->setObjectName(labelName(l.index));
        label->setGeometry(px(480), px(l.top), px(l.width), px(l.height));
        setSongFont(label, 9);
        setBackColour(label, Qt::white);
        setForeColour(label, Qt::blue);
        // Tracking delivers MouseMove with no button pressed, and the filter routes those moves to
        // eventFilter.
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    // The highlight, first out of sight under Picture2.
    auto *highlight = new QFrame(m_client);
    highlight->setObjectName(QStringLiteral("Picture1"));
    highlight->setFrameStyle(QFrame::Box | QFrame::Plain);
    highlight->setLineWidth(1);
    highlight->setAutoFillBackground(true);
    highlight->setBackgroundRole(QPalette::Button);
    // Picture2 is created after this frame, so it is stacked above it. Its area, 240 to 1695 by
    // 6360 to 6735, hides most of the highlight until the first hover moves it.
    highlight->setGeometry(px(300), px(6440), px(1400), px(300));
    auto *label2 = new QLabel(QStringLiteral("Label2"), highlight);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(px(40), px(20), px(1300), px(210));
    label2->setAlignment(Qt::AlignCenter);
    setSongFont(label2, 9);
    QFont bold = label2->font();
    bold.setBold(true);
    label2->setFont(bold);
    // Its own colours, not the button face it would take from Picture1.
    label2->setBackgroundRole(QPalette::Window);
    label2->setForegroundRole(QPalette::WindowText);
    setBackColour(label2, QColor(192, 255, 192));
    setForeColour(label2, QColor(192, 0, 0));
    // Label2, not Picture1, receives the click; eventFilter acts on its release.
    label2->installEventFilter(this);

    auto *cover = new QFrame(m_client);
    cover->setObjectName(QStringLiteral("Picture2"));
    cover->setFrameStyle(QFrame::NoFrame);
    cover->setAutoFillBackground(true);
    cover->setBackgroundRole(QPalette::Base);
    cover->setGeometry(px(240), px(6360), px(1455), px(375));

    for (const CommandButton &b : CommandButtons) {
        const QString name = text(b.name);
        buildControl(m_client, {Ctl::Button, b.name, b.caption, b.left, b.top, b.width, b.height,
                                name == u"Command23" ? 0.0 : SongPoints});
        QPushButton *button = this->button(name);
        // Every button starts hidden. Only a Group choice in actOnHighlight makes any of them
        // visible.
        button->hide();
        switch (b.action) {
        case ButtonAction::Window:
            // The window name is captured by value, so each button keeps its own name after the
            // loop moves on.
            connect(button, &QPushButton::clicked, this, [this, window = b.window] { openWindow(window); });
            break;
        case ButtonAction::Calculator:
            connect(button, &QPushButton::clicked, this, [] { startCalculator(); });
            break;
        case ButtonAction::NavigationPage:
            connect(button, &QPushButton::clicked, this, [] { openMakerPage(MainWindowLinks::navigationPage()); });
            break;
        case ButtonAction::OnlineShop:
            connect(button, &QPushButton::clicked, this, [] { openMakerPage(MainWindowLinks::onlineShop()); });
            break;
        }
    }

    auto *status = new QStatusBar(m_client);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // The bar is placed by hand on the bottom 375 of the client area; no layout positions it.
    status->setGeometry(0, px(ClientHeight - 375), px(ClientWidth), px(375));
    status->setAutoFillBackground(true);
    for (int panel : {1, 2}) {
        auto *label = new QLabel(status);
        label->setObjectName(QStringLiteral("StatusBar1.Panels(%1)").arg(panel));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (panel == 1) {
            // Panel 1 has a fixed width for the contact line. Panel 2 takes stretch 1, so it fills
            // the rest and holds the clock.
            label->setFixedWidth(px(9000));
            status->addWidget(label);
        } else {
            status->addWidget(label, 1);
        }
    }

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // A 100 ms interval keeps the shown time close to the second. The timer starts in onLoad, not
    // here.
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &Zbd::tick);
}

void Zbd::buildMenuBar()
{
    auto *bar = new QMenuBar(this);
    for (const Menu &m : menus()) {
        // One dispatcher serves both bar commands and menu items. Each connection captures a copy
        // of it together with its own action and window.
        auto act = [this](MenuAction action, const QString &window) {
            switch (action) {
            case MenuAction::Window:
                openWindow(window);
                break;
            case MenuAction::Help:
                // The help key, as F1 pressed in this window.
                openHelpFile(0);
                break;
            case MenuAction::About:
                openAbout(false);
                break;
            case MenuAction::Exit:
                close();
                break;
            }
        };
        // A menu without items becomes a plain action on the bar that acts at once: 【交货管理】 opens
        // Jhgl, and 【退出系统】 calls close.
        if (m.items.empty()) {
            QAction *command = bar->addAction(text(m.caption));
            command->setObjectName(text(m.name));
            connect(command, &QAction::triggered, this,
                    [act, action = m.action, window = m.window] { act(action, window); });
            continue;
        }
        QMenu *menu = bar->addMenu(text(m.caption));
        menu->setObjectName(text(m.name));
        // The menu and its bar action carry the same object name, so a lookup by that name finds
        // either one.
        menu->menuAction()->setObjectName(text(m.name));
        for (const MenuItem &item : m.items) {
            QAction *a = menu->addAction(text(item.caption));
            a->setObjectName(text(item.name));
            connect(a, &QAction::triggered, this,
                    [act, action = item.action, window = item.window] { act(action, window); });
        }
    }
}

void Zbd::onLoad()
{
    // showButtons with an empty list hides every button except Command22 and Command23, which it
    // leaves alone.
    hideAllButtons();
    if (auto *panel = control<QLabel>(QStringLiteral("StatusBar1.Panels(1)")))
        panel->setText(MainWindowLinks::contactLine());
    m_timer->start();
}

bool Zbd::eventFilter(QObject *watched, QEvent *event)
{
    // Menus keep their own keys (Enter chooses, Esc closes the menu).
    if (qobject_cast<QMenu *>(watched) || qobject_cast<QMenuBar *>(watched))
        return QDialog::eventFilter(watched, event);

    const QString name = watched->objectName();
    // Enter catches the pointer's arrival, and MouseMove (with tracking on) applies the move again
    // while the pointer stays on the label.
    if (name.startsWith(u"Label1(") && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        // Only a name that matches an entry moves the highlight, so an unexpected Label1(...) name
        // does nothing.
        for (const MenuLabel &l : MenuLabels) {
            if (name == labelName(l.index))
                moveHighlight(l.index);
        }
    } else if (name == u"Label2" && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *label2 = static_cast<QWidget *>(watched);
        // The release must fall inside Label2, so pressing and then dragging off it cancels the
        // action, as a button would.
        if (mouse->button() == Qt::LeftButton && label2->rect().contains(mouse->position().toPoint())) {
            actOnHighlight();
            // Returning true consumes the click, so it goes no further.
            return true;
        }
    }
    // Every other event, on any watched object, falls through to Form's handling.
    return Form::eventFilter(watched, event);
}

void Zbd::moveHighlight(int index)
{
    // The loop finds the entry with this index. An unknown index leaves the highlight where it
    // was. Index 3 moves Picture1 to top 3040, and Label2 then reads 数据设置.
    for (const MenuLabel &l : MenuLabels) {
        if (l.index != index)
            continue;
        if (auto *highlight = control<QWidget>(QStringLiteral("Picture1")))
            highlight->move(px(HighlightLeft), px(l.highlightTop));
        // Label2's text is the key actOnHighlight later looks up, so the hover decides what a
        // click does.
        label(QStringLiteral("Label2"))->setText(label(labelName(index))->text());
    }
}

void Zbd::actOnHighlight()
{
    // Before any hover Label2 still reads "Label2", which matches no choice, so a click then does
    // nothing.
    const QString current = label(QStringLiteral("Label2"))->text();
    for (const HighlightChoice &choice : highlightChoices()) {
        if (current != text(choice.caption))
            continue;
        switch (choice.action) {
        case HighlightAction::Group:
            showButtons(choice.buttons);
            break;
        case HighlightAction::ProgramPage:
            openMakerPage(MainWindowLinks::programPage());
            break;
        case HighlightAction::About:
            openAbout(true);
            break;
        case HighlightAction::HomePage:
            openMakerPage(MainWindowLinks::homePage());
            break;
        case HighlightAction::Exit:
            close();
            break;
        }
        // Only the first choice whose caption matches acts; the others are not looked at.
        return;
    }
}

// Each listed button is shown and every other one is hidden, so choosing a group replaces the
// group shown before. For example, names({1, 4, 5}) leaves only the three data buttons visible.
void Zbd::showButtons(const QStringList &names)
{
    for (const CommandButton &b : CommandButtons) {
        const QString name = text(b.name);
        if (!neverShown(name))
            button(name)->setVisible(names.contains(name));
    }
}

void Zbd::hideAllButtons()
{
    showButtons({});
}

void Zbd::openWindow(const QString &name)
{
    // A window that is not part of the program yet simply opens nothing.
    Forms::instance().open(name, this);
}

void Zbd::openAbout(bool hideButtonsAfter)
{
    // The then callback may run after this window is gone. The QPointer is null in that case, and
    // the hide is skipped.
    QPointer<Zbd> self(this);
    std::function<void()> then;
    // Only the label-menu route passes true; the menu bar's About leaves the shown buttons as they
    // are.
    if (hideButtonsAfter) {
        then = [self] {
            if (self)
                self->hideAllButtons();
        };
    }
    // When hideButtonsAfter is false, then stays empty.
    Forms::instance().open(window::About, this, then);
}

void Zbd::tick()
{
    // The clock comes from services when one is set, and from system time otherwise.
    const QDateTime now = services().clock ? services().clock->now() : QDateTime::currentDateTime();
    if (auto *panel = control<QLabel>(QStringLiteral("StatusBar1.Panels(2)")))
        panel->setText(LongDate(now.date()) + QStringLiteral("    ") + TimeText(now.time()));
}

bool Zbd::onQueryUnload()
{
    const Answer a =
        MessageBox::show(QStringLiteral("是否退出〖澄屿生产管理〗？"), caption(), Buttons::YesNo, Icon::Question, 0);
    if (a != Answer::Yes)
        return false;
    // Records the confirmed exit. onUnload reads it to tell ending the program from any other
    // unload.
    m_exiting = true;
    return true;
}

void Zbd::onUnload()
{
    // The timer stops on every unload, so tick no longer updates the panels.
    m_timer->stop();
    // Without a confirmed exit only the timer stops; the other windows and the application keep
    // running.
    if (!m_exiting)
        return;
    // The program ends: every other window goes with it, the hidden ones too.
    Forms::instance().unloadAll();
    // Every other window is unloaded first, so hidden ones get their unload too, before the event
    // loop is asked to end.
    QCoreApplication::quit();
}

} // namespace prdx
