#pragma once

#include <QFlags>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <stdexcept>

class QColor;
class QTabWidget;
class QWidget;

namespace prdx {

// Geometry is fixed in twips, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;
inline int px(double twips)
{
    return int(twips / TwipsPerPixel + 0.5);
}

// The size of 宋体 that most labels, boxes and buttons use.
inline constexpr double SongPoints = 10.5;

enum class Ctl
{
    Label,     // QLabel
    Text,      // QLineEdit
    MultiText, // QPlainTextEdit
    Button,    // QPushButton, autoDefault off
    Option,    // OptionButton (a QRadioButton whose caption runs on over lines)
    Check,     // QCheckBox
    Combo,     // QComboBox
    Date,      // QDateEdit with calendar popup, shown yyyy/M/d
    Grid,      // DataGrid
    Frame,     // QGroupBox with the caption as its title
    HLine,     // a thin horizontal rule
    VLine,     // a thin vertical rule
    Progress,  // QProgressBar
    Picture,   // QLabel without text (a plain picture area)
    Tab,       // QTabWidget; its pages come from addTabPage, the caption is unused
};

enum class CtlFlag
{
    ReadOnly = 0x1, // a box that shows but takes no typing
    Hidden = 0x2,   // built but not shown
    Bold = 0x4,
    CentreText = 0x8, // text centred across the control
    RightText = 0x10, // text right-aligned
};
Q_DECLARE_FLAGS(CtlFlags, CtlFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CtlFlags)

// One control of a window's layout: kind, name, caption and place in twips.
// A font size of 0 keeps the window's font. Names and captions are taken from
// u"" literals as well as from built QStrings.
struct ControlSpec
{
    ControlSpec(Ctl kind_, QStringView name_, QStringView caption_, int left_, int top_, int width_, int height_,
                double fontPoints_ = 0, CtlFlags flags_ = {})
        : kind(kind_)
        , name(name_.toString())
        , caption(caption_.toString())
        , left(left_)
        , top(top_)
        , width(width_)
        , height(height_)
        , fontPoints(fontPoints_)
        , flags(flags_)
    {
    }

    Ctl kind;
    QString name;
    QString caption;
    int left;
    int top;
    int width;
    int height;
    double fontPoints = 0;
    CtlFlags flags;
};

// A lookup by name found no control of that name and kind: a fault of the
// program, never of the user, so it stops the action loudly with the name.
class MissingControl : public std::logic_error
{
public:
    MissingControl(const QString &window, const QString &name, const QString &caption = QString());
    const QString &controlName() const { return m_name; }
    // The window's name, and its caption (empty when it has none).
    const QString &windowName() const { return m_window; }
    const QString &windowCaption() const { return m_caption; }

private:
    QString m_name;
    QString m_window;
    QString m_caption;
};

// The named descendant of `parent` of kind T; throws MissingControl when there is none.
QWidget *requireControl(const QWidget *parent, const QString &name, const QMetaObject &kind);
template <class T> T *requireControl(const QWidget *parent, const QString &name)
{
    return static_cast<T *>(requireControl(parent, name, T::staticMetaObject));
}

// Creates the controls of a table on `parent`, each named by the table,
// and returns nothing: reach them by name (Form::at, or Form::control for a
// control that may be absent).
void buildControls(QWidget *parent, std::initializer_list<ControlSpec> controls);
void buildControl(QWidget *parent, const ControlSpec &spec);

// Adds a page to a tab control and returns the surface to build its controls
// on: places on it count from the tab control's own top-left corner, tab row
// included, as a tab control's pages are laid out. The controls stay reachable
// by name through the window.
QWidget *addTabPage(QTabWidget *tab, const QString &caption, std::initializer_list<ControlSpec> controls = {});

// The font "宋体" at a size in points.
void setSongFont(QWidget *widget, double points);
// A control's or window's background colour, filled in.
void setBackColour(QWidget *widget, const QColor &colour);
// The colour of a label's or window's text.
void setForeColour(QWidget *widget, const QColor &colour);

} // namespace prdx
