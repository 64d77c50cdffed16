/*
 * Sets, once for the whole application, the locale, the default font and the colour of disabled
 * text that every window inherits.
 */
#include "platform/ui/ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>

namespace prdx {

void applyProgramLook()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    QFont font = QApplication::font();
    // The families are tried in this order, and the first one installed is used.
    font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("宋体"), QStringLiteral("SimSun")});
    QApplication::setFont(font);

    QPalette palette = QApplication::palette();
    const QColor readable(0x50, 0x50, 0x50);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, readable);
    QApplication::setPalette(palette);
}

} // namespace prdx
