#pragma once

#include <QPushButton>

namespace prdx {

// A push button whose caption breaks into lines of equal length where it is
// wider than the button, so that a four-character caption fits a narrow row
// button as two lines of two instead of being cut off at both ends. Its
// text() is the caption unchanged.
class WrappingButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

    // The caption as it is drawn, its lines separated by line feeds, and the
    // rectangle it is drawn in.
    QString shownCaption() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace prdx
