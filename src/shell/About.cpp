/*
 * Builds the about box from a control table and paints its two pictures in code at the size of
 * their labels. 确定 (also Esc, and Enter once it has focus) runs confirm, which hides the box and
 * brings the main window forward instead of unloading it. A left click released over the "网站："
 * caption opens the about page through the event filter installed on that caption.
 */
#include "shell/About.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WindowNames.h"
#include "shell/MainWindowLinks.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace prdx {

namespace {

// The pictures are plain: a banner wash with the program's name, and a small square mark.
QPixmap banner(QSize size)
{
    // A new pixmap holds no defined pixels, and the gradient fill over its whole rect covers every
    // one before the text is drawn.
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient wash(0, 0, size.width(), 0);
    wash.setColorAt(0, QColor(40, 80, 140));
    wash.setColorAt(1, QColor(150, 190, 230));
    p.fillRect(picture.rect(), wash);
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The name starts px(360) in from the left edge and is centred vertically in the banner.
    p.drawText(picture.rect().adjusted(px(360), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("澄屿生产管理"));
    return picture;
}

QPixmap mark(QSize size)
{
    QPixmap picture(size);
    // Filled white first so the corners outside the rounded square have defined pixels.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 80, 140));
    p.setPen(Qt::NoPen);
    // Inset 2 pixels on each side so the antialiased edge of the square is not clipped at the
    // pixmap border.
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(2, 2, -2, -2), 6, 6);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("澄"));
    return picture;
}

} // namespace

About::About()
    : Form(window::About)
{
    setWindowTitle(QStringLiteral("关于澄屿生产管理"));
    setClientSizeTwips(5910, 3525);
    setBackColour(this, Qt::white);

    build({
        {Ctl::Picture, u"Image1", nullptr, 0, 0, 6000, 1500},
        {Ctl::Picture, u"Picture1", nullptr, 120, 1680, 495, 495},
        {Ctl::Label, u"lblTitle", u"澄屿生产管理软件", 720, 1560, 1965, 240, SongPoints, CtlFlag::Bold},
        {Ctl::Label, u"lblVersion", u"版本 1.1.10(2022042901)", 720, 1920, 2085, 225},
        {Ctl::Label, u"Label2", u"网站：", 720, 2280, 615, 255},
        {Ctl::Label, u"Label5", nullptr, 1440, 2280, 1455, 255, 9},
        {Ctl::Button, u"cmdOK", u"确定", 4125, 3000, 1140, 345},
    });
    // The pictures take the sizes the labels got from the table, so they must be drawn after
    // build.
    QLabel *image = label(QStringLiteral("Image1"));
    image->setPixmap(banner(image->size()));
    QLabel *icon = label(QStringLiteral("Picture1"));
    icon->setPixmap(mark(icon->size()));

    // The version is one line; it may reach past its box rather than break or be cut.
    QLabel *version = label(QStringLiteral("lblVersion"));
    version->setWordWrap(false);
    // Widens the label to its text's natural width, but never narrows it below its built width.
    version->resize(std::max(version->width(), version->sizeHint().width()), version->height());

    QLabel *address = label(QStringLiteral("Label5"));
    address->setText(MainWindowLinks::shownAddress());
    QFont underlined = address->font();
    underlined.setUnderline(true);
    address->setFont(underlined);
    setForeColour(address, Qt::blue);

    // Only the "网站：" caption gets the filter; the underlined address label Label5 itself has no
    // click handler.
    label(QStringLiteral("Label2"))->installEventFilter(this);
    setEscapeButton(QStringLiteral("cmdOK"));
    connect(button(QStringLiteral("cmdOK")), &QPushButton::clicked, this, &About::confirm);
}

void About::onActivate()
{
    // "确定" is the default button: Enter presses it.
    button(QStringLiteral("cmdOK"))->setFocus(Qt::OtherFocusReason);
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == u"Label2" && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint())) {
            openMakerPage(MainWindowLinks::aboutPage());
            // Returning true consumes the release, so the caption handles it no further.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void About::confirm()
{
    // As ReturnToMainWindow, but the box stays loaded for the next opening.
    hideForm();
    if (Form *main = Forms::instance().mainWindow()) {
        main->show();
        main->raise();
        main->activateWindow();
    }
}

} // namespace prdx
