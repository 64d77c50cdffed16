#include "platform/ui/ControlTable.h"

#include "platform/ui/DataGrid.h"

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

namespace prdx {

void setSongFont(QWidget *widget, double points)
{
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
    widget->setAutoFillBackground(true);
}

void setForeColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void buildControl(QWidget *parent, const ControlSpec &spec)
{
    const QString caption = spec.caption ? QString::fromUtf16(spec.caption) : QString();
    QWidget *w = nullptr;
    switch (spec.kind) {
    case Ctl::Label: {
        auto *label = new QLabel(caption, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
    }
    case Ctl::Text:
        w = new QLineEdit(caption, parent);
        break;
    case Ctl::MultiText:
        w = new QPlainTextEdit(caption, parent);
        break;
    case Ctl::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        w = button;
        break;
    }
    case Ctl::Option:
        w = new QRadioButton(caption, parent);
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
    }
    w->setObjectName(QString::fromUtf16(spec.name));
    int width = px(spec.width);
    int height = px(spec.height);
    if (spec.kind == Ctl::HLine)
        height = std::max(height, 1);
    if (spec.kind == Ctl::VLine)
        width = std::max(width, 1);
    w->setGeometry(px(spec.left), px(spec.top), width, height);
    if (spec.fontPoints > 0)
        setSongFont(w, spec.fontPoints);
}

void buildControls(QWidget *parent, std::initializer_list<ControlSpec> controls)
{
    for (const ControlSpec &spec : controls)
        buildControl(parent, spec);
}

} // namespace prdx
