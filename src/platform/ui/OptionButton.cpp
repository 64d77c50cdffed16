#include "platform/ui/OptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace prdx {

QRect OptionButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

QStringList OptionButton::captionLines() const
{
    const QString caption = text();
    const QFontMetrics metrics = fontMetrics();
    const QRect rect = captionRect();
    const int room = rect.width();
    if (caption.contains(u'\n') || metrics.horizontalAdvance(caption) <= room)
        return {caption};

    // Fill each line with as many characters as fit; a line that holds a
    // blank breaks after its last blank, so words stay whole.
    QStringList lines;
    QString line;
    for (const QChar c : caption) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > room) {
            const qsizetype blank = line.lastIndexOf(u' ');
            if (blank > 0 && blank < line.size() - 1) {
                lines.append(line.left(blank + 1));
                line = line.mid(blank + 1);
            } else {
                lines.append(line);
                line.clear();
            }
            if (c == u' ' && line.isEmpty())
                continue;
        }
        line.append(c);
    }
    if (!line.isEmpty())
        lines.append(line);
    // Lines that would not fit one under another would cut every line: the
    // caption is then drawn on one line as usual.
    if (lines.size() * metrics.height() > rect.height())
        return {caption};
    return lines;
}

void OptionButton::paintEvent(QPaintEvent *event)
{
    const QStringList lines = captionLines();
    if (lines.size() <= 1) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = lines.join(u'\n');
    painter.drawControl(QStyle::CE_RadioButton, option);
}

} // namespace prdx
