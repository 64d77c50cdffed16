#pragma once

#include <QString>

namespace prdx {

// The maker's web pages that the main window and the about box open. Neutral
// addresses: the program names no real firm.
struct MainWindowLinks
{
    static QString navigationPage() { return QStringLiteral("https://example.com/navigation"); }
    static QString onlineShop() { return QStringLiteral("https://example.com/shop"); }
    static QString programPage() { return QStringLiteral("https://example.com/production"); }
    static QString homePage() { return QStringLiteral("https://example.com/"); }
    static QString aboutPage() { return QStringLiteral("https://example.com/about"); }
    // The address the about box shows beside "网站：".
    static QString shownAddress() { return QStringLiteral("example.com"); }
    // Panel 1 of the main window's status bar.
    static QString contactLine() { return QStringLiteral("澄屿生产管理    技术支持与服务：请与您的软件供应商联系"); }
};

// Opens a page in the default browser; a failure is told and changes nothing else.
void openMakerPage(const QString &address);
// Starts the desktop's calculator; a failure is told.
void startCalculator();

} // namespace prdx
