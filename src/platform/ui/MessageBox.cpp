#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace prdx {

Answer MessageBox::show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton)
{
    MessageService *service = services().messages;
    if (!service) {
        static QtMessageService fallback;
        service = &fallback;
    }
    return service->show(text, title, buttons, icon, defaultButton);
}

Answer QtMessageService::show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QList<QMessageBox::StandardButton> order;
    switch (buttons) {
    case Buttons::Ok: order = {QMessageBox::Ok}; break;
    case Buttons::OkCancel: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case Buttons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case Buttons::YesNoCancel: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto b : order)
        set |= b;
    box.setStandardButtons(set);
    box.setDefaultButton(order.value(defaultButton, order.first()));
    // The close box answers like the last button (Cancel or No); with OK alone, OK.
    box.setEscapeButton(order.last());
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

} // namespace prdx
