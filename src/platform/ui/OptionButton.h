#pragma once

#include <QRadioButton>
#include <QStringList>

namespace prdx {

// An option button whose caption, when it is wider than the room beside the
// mark, runs on over further lines instead of being cut off: a narrow button
// still shows its whole caption. A caption that fits, or that would need more
// lines than the button is high, is drawn as usual.
class OptionButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

    // The caption as drawn, one text per line.
    QStringList captionLines() const;
    // The room for the caption beside the mark.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace prdx
