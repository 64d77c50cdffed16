#pragma once

#include <QString>
#include <initializer_list>

class QColor;
class QWidget;

namespace prdx {

// Geometry is fixed in twips, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;
inline int px(double twips) { return int(twips / TwipsPerPixel + 0.5); }

enum class Ctl {
    Label,      // QLabel
    Text,       // QLineEdit
    MultiText,  // QPlainTextEdit
    Button,     // QPushButton, autoDefault off
    Option,     // QRadioButton
    Check,      // QCheckBox
    Combo,      // QComboBox
    Date,       // QDateEdit with calendar popup, shown yyyy/M/d
    Grid,       // DataGrid
    Frame,      // QGroupBox with the caption as its title
    HLine,      // a thin horizontal rule
    VLine,      // a thin vertical rule
    Progress,   // QProgressBar
    Picture,    // QLabel without text (a plain picture area)
};

// One control of a window's layout: kind, name, caption and place in twips.
// A font size of 0 keeps the window's font.
struct ControlSpec
{
    Ctl kind;
    const char16_t *name;
    const char16_t *caption;
    int left;
    int top;
    int width;
    int height;
    double fontPoints = 0;
};

// Creates the controls of a table on `parent`, each named by the table,
// and returns nothing: reach them by name (Form::control).
void buildControls(QWidget *parent, std::initializer_list<ControlSpec> controls);
void buildControl(QWidget *parent, const ControlSpec &spec);

// The font "宋体" at a size in points.
void setSongFont(QWidget *widget, double points);
// A control's or window's background colour, filled in.
void setBackColour(QWidget *widget, const QColor &colour);
// The colour of a label's or window's text.
void setForeColour(QWidget *widget, const QColor &colour);

} // namespace prdx
