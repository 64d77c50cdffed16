/*
 * Declares the Qt-backed file dialog and desktop services that installRealServices puts into the
 * shared registry. Each one overrides its interface from Services.h.
 */
#pragma once

#include "platform/Services.h"

namespace prdx {

class QtFileDialogService : public FileDialogService
{
public:
    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &folder) override;
    std::optional<QString> saveFile(const QString &title, const QString &filter, const QString &suggestedPath,
                                    const QString &defaultSuffix = QString()) override;
};

class QtDesktopService : public DesktopService
{
public:
    Status openWebPage(const QUrl &url) override;
    Status startCalculator() override;
    Status openHelp(const QString &path, int topic) override;
};

// Installs the real services for the running program.
void installRealServices(const QString &programFolder);

} // namespace prdx
