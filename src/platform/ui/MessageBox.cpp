/*
 * Sends every message box through the message service that services() provides, or a built-in Qt
 * one when there is none. It maps the program's button and icon choices onto a QMessageBox and
 * maps the clicked button back to an Answer.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace prdx {

Answer MessageBox::show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton)
{
    // With no service registered, a static QtMessageService made on first use shows the box, so a
    // message still appears.
    MessageService *service = services().messages;
    if (!service) {
        static QtMessageService fallback;
        service = &fallback;
    }
    return service->show(text, title, buttons, icon, defaultButton);
}

void ShowPrintNotice(const QString &notice)
{
    // An empty notice shows no box at all.
    if (!notice.isEmpty())
        MessageBox::show(notice, QStringLiteral("打印"), Buttons::Ok, Icon::Information);
}

Answer QtMessageService::show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // The buttons in their order of appearance, so that defaultButton is an index into this list.
    QList<QMessageBox::StandardButton> order;
    switch (buttons) {
    case Buttons::Ok:
        order = {QMessageBox::Ok};
        break;
    case Buttons::OkCancel:
        order = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case Buttons::YesNo:
        order = {QMessageBox::Yes, QMessageBox::No};
        break;
    case Buttons::YesNoCancel:
        order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    }
    QMessageBox::StandardButtons set;
    for (auto b : order)
        set |= b;
    box.setStandardButtons(set);
    // An index out of range falls back to the first button: defaultButton 3 with YesNo (two
    // buttons) makes Yes the default.
    box.setDefaultButton(order.value(defaultButton, order.first()));
    // The close box answers like the last button (Cancel or No); with OK alone, OK.
    box.setEscapeButton(order.last());
    // QMessageBox sizes itself by its text alone, so a short text cuts the
    // title ("客…"): a spacer as wide as the title, its icon and the title
    // bar's buttons keeps the title whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        // The spacer fills a new row below everything else, across every column; a title 40 pixels
        // wide asks for 200 pixels.
        const int titleWidth = QFontMetrics(box.font()).horizontalAdvance(title);
        grid->addItem(new QSpacerItem(titleWidth + TitleBarAllowance, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Cancel, and any result not listed above, lands here: Ok when OK was the only button,
        // otherwise Cancel.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

} // namespace prdx
