#include "orders/common/WrappingButton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace prdx {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

QRect WrappingButton::captionRect() const
{
    // Only the bevel's edge is kept free: the style's own content margins
    // leave too little room in a button 33 pixels wide.
    return rect().adjusted(1, 1, -1, -1);
}

QString WrappingButton::shownCaption() const
{
    const QString caption = text();
    const int room = std::max(1, captionRect().width());
    const int width = QFontMetrics(font()).horizontalAdvance(caption);
    const int lines = std::clamp((width + room - 1) / room, 1, std::max<int>(1, int(caption.size())));
    if (lines == 1)
        return caption;
    // Lines of equal length read better than a full line and a short rest.
    const qsizetype perLine = (caption.size() + lines - 1) / lines;
    QStringList parts;
    for (qsizetype at = 0; at < caption.size(); at += perLine)
        parts.append(caption.mid(at, perLine));
    return parts.join(u'\n');
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // Bevel, pressed state and focus frame as the style draws them; the caption on top.
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(captionRect(), Qt::AlignCenter, palette(), isEnabled(), shownCaption(), QPalette::ButtonText);
}

} // namespace prdx
