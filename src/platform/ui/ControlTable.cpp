/*
 * Builds a window's controls from ControlSpec tables, each at a fixed position, with helpers that
 * set a Song font or a background or text colour. buildControl makes the widget its kind calls for
 * and gives it the spec's name, which requireControl later looks up, throwing MissingControl when
 * no child of that name and class exists. A tab page gets a child surface named "qt_tab_surface";
 * TabControl keeps each surface moved so controls placed on it use the tab control's own
 * coordinates. Controls belong on the surface that addTabPage returns, not on the page.
 */
#include "platform/ui/ControlTable.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace prdx {

void setSongFont(QWidget *widget, double points)
{
    // The families are tried in order, so the first one installed is used.
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("宋体"), QStringLiteral("SimSun")});
    font.setPointSizeF(points);
    widget->setFont(font);
}

void setBackColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without auto-fill a child widget leaves its Window colour unpainted and shows its parent
    // through.
    widget->setAutoFillBackground(true);
}

void setForeColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

namespace {

// A tab control whose pages lay their controls out in the tab control's own
// coordinates: each page carries a surface moved up and left by the page's
// offset, so a control at (x, y) on it sits at (x, y) from the tab control's
// corner, whatever height the style gives the row of tabs.
class TabControl : public QTabWidget
{
public:
    using QTabWidget::QTabWidget;

    // The surface sits at minus the page's offset within the tab control and takes the tab
    // control's size. For example, with the page at (2, 25), the surface goes to (-2, -25), so a
    // control at (10, 40) on it lands at (10, 40) from the tab control's corner. Pages without a
    // surface are skipped.
    void alignSurfaces()
    {
        for (int i = 0; i < count(); ++i) {
            QWidget *page = widget(i);
            if (QWidget *surface =
                    page ? page->findChild<QWidget *>(QStringLiteral("qt_tab_surface"), Qt::FindDirectChildrenOnly)
                         : nullptr) {
                surface->setGeometry(QRect(-page->mapTo(this, QPoint(0, 0)), size()));
            }
        }
    }

protected:
    // Each of these events can move the pages (a new size, the first show, a font or style change,
    // a new tab), so the surfaces are moved again after every one.
    void resizeEvent(QResizeEvent *event) override
    {
        QTabWidget::resizeEvent(event);
        alignSurfaces();
    }
    void showEvent(QShowEvent *event) override
    {
        QTabWidget::showEvent(event);
        alignSurfaces();
    }
    void changeEvent(QEvent *event) override
    {
        QTabWidget::changeEvent(event);
        alignSurfaces();
    }
    void tabInserted(int index) override
    {
        QTabWidget::tabInserted(index);
        alignSurfaces();
    }
};

QString windowNameOf(const QWidget *w)
{
    const QWidget *top = w ? w->window() : nullptr;
    return top ? top->objectName() : QString();
}

} // namespace

MissingControl::MissingControl(const QString &window, const QString &name, const QString &caption)
    : std::logic_error(QStringLiteral("window %1 has no control %2").arg(window, name).toStdString())
    , m_name(name)
    , m_window(window)
    , m_caption(caption)
{
}

// findChildren searches every descendant, so the first widget of that name whose class is `kind`
// or derives from it is returned. A null parent or an empty name always throws; the message names
// the class wanted.
QWidget *requireControl(const QWidget *parent, const QString &name, const QMetaObject &kind)
{
    if (parent && !name.isEmpty()) {
        const auto found = parent->findChildren<QWidget *>(name);
        for (QWidget *w : found) {
            if (w->metaObject()->inherits(&kind))
                return w;
        }
    }
    throw MissingControl(windowNameOf(parent), QStringLiteral("%1 (%2)").arg(name, QLatin1StringView(kind.className())),
                         parent ? parent->window()->windowTitle() : QString());
}

// The page is added before the controls are built so that its surface is already in place; only a
// TabControl moves surfaces, and with any other QTabWidget the surface stays at the page's corner.
QWidget *addTabPage(QTabWidget *tab, const QString &caption, std::initializer_list<ControlSpec> controls)
{
    auto *page = new QWidget;
    auto *surface = new QWidget(page);
    surface->setObjectName(QStringLiteral("qt_tab_surface"));
    tab->addTab(page, caption);
    if (auto *own = dynamic_cast<TabControl *>(tab))
        own->alignSurfaces();
    for (const ControlSpec &spec : controls)
        buildControl(surface, spec);
    return surface;
}

void buildControl(QWidget *parent, const ControlSpec &spec)
{
    const QString &caption = spec.caption;
    // When both CentreText and RightText are set, centring wins.
    const Qt::Alignment across = spec.flags.testFlag(CtlFlag::CentreText)  ? Qt::AlignHCenter
                                 : spec.flags.testFlag(CtlFlag::RightText) ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
    QWidget *w = nullptr;
    switch (spec.kind) {
    case Ctl::Label: {
        auto *label = new QLabel(caption, parent);
        label->setWordWrap(true);
        label->setAlignment(across | Qt::AlignTop);
        w = label;
        break;
    }
    case Ctl::Text: {
        auto *box = new QLineEdit(caption, parent);
        box->setAlignment(across | Qt::AlignVCenter);
        box->setReadOnly(spec.flags.testFlag(CtlFlag::ReadOnly));
        // A text the program puts into a box (a customer, a company name)
        // shows from its start, not scrolled to its tail, also when the same
        // text is put there again. The box the user works in, a box with
        // typing in it and a selection are left as they are.
        QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box] {
            // The reset runs only while the box has no focus, holds no typed change and shows no
            // selection, so the user's own editing is never moved.
            if (!box->hasFocus() && !box->isModified() && !box->hasSelectedText())
                box->setCursorPosition(0);
        });
        w = box;
        break;
    }
    case Ctl::MultiText: {
        auto *box = new QPlainTextEdit(caption, parent);
        box->setReadOnly(spec.flags.testFlag(CtlFlag::ReadOnly));
        w = box;
        break;
    }
    case Ctl::Button: {
        auto *button = new QPushButton(caption, parent);
        // Neither flag is set, so Enter in a dialog presses no button of these tables.
        button->setAutoDefault(false);
        button->setDefault(false);
        w = button;
        break;
    }
    case Ctl::Option:
        w = new OptionButton(caption, parent);
        break;
    case Ctl::Check:
        w = new QCheckBox(caption, parent);
        break;
    case Ctl::Combo:
        w = new QComboBox(parent);
        break;
    case Ctl::Date: {
        auto *date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy/M/d"));
        w = date;
        break;
    }
    case Ctl::Grid:
        w = new DataGrid(parent);
        break;
    case Ctl::Frame:
        w = new QGroupBox(caption, parent);
        break;
    case Ctl::HLine:
    case Ctl::VLine: {
        auto *line = new QFrame(parent);
        // A line is a frameless QFrame filled black; its thickness is its spec's height or width,
        // and never less than one pixel, so a zero size still shows.
        line->setFrameShape(QFrame::NoFrame);
        setBackColour(line, Qt::black);
        w = line;
        break;
    }
    case Ctl::Progress:
        w = new QProgressBar(parent);
        break;
    case Ctl::Picture:
        w = new QLabel(parent);
        break;
    case Ctl::Tab:
        w = new TabControl(parent);
        break;
    }
    // requireControl finds the control by this name.
    w->setObjectName(spec.name);
    int width = px(spec.width);
    int height = px(spec.height);
    if (spec.kind == Ctl::HLine)
        height = std::max(height, 1);
    if (spec.kind == Ctl::VLine)
        width = std::max(width, 1);
    w->setGeometry(px(spec.left), px(spec.top), width, height);
    // A tab control's size names only its row of tabs: its pages keep the window's font.
    QWidget *lettered = spec.kind == Ctl::Tab ? static_cast<QTabWidget *>(w)->tabBar() : w;
    if (spec.fontPoints > 0)
        setSongFont(lettered, spec.fontPoints);
    if (spec.flags.testFlag(CtlFlag::Bold)) {
        QFont bold = lettered->font();
        bold.setBold(true);
        lettered->setFont(bold);
    }
    if (spec.flags.testFlag(CtlFlag::Hidden))
        w->hide();
}

// Controls are built in table order; a later sibling is drawn above an earlier one where they
// overlap.
void buildControls(QWidget *parent, std::initializer_list<ControlSpec> controls)
{
    for (const ControlSpec &spec : controls)
        buildControl(parent, spec);
}

} // namespace prdx
