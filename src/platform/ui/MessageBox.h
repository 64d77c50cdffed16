#pragma once

#include "platform/Services.h"

#include <QString>

namespace prdx {

// Pixels a title bar needs beside its title: the window icon and the
// minimise, maximise and close buttons.
constexpr int TitleBarAllowance = 160;

// Every message box of the program goes through here.
class MessageBox
{
public:
    static Answer show(const QString &text, const QString &title, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                       int defaultButton = 0);
};

// What a print action has to tell once it is over (where a PDF went), if
// anything: an information box titled "打印".
void ShowPrintNotice(const QString &notice);

// The real message box: a modal QMessageBox with Qt's translated buttons.
class QtMessageService : public MessageService
{
public:
    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) override;
};

} // namespace prdx
