#pragma once

#include "common/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace prdx {

// The outside world as the windows see it. Each service has a real
// implementation and a fake for tests; windows reach them through services().

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};
enum class Answer
{
    Ok,
    Cancel,
    Yes,
    No
};
enum class Icon
{
    None,
    Information,
    Question,
    Warning,
    Critical
};

class MessageService
{
public:
    virtual ~MessageService() = default;
    // defaultButton: 0 the first button, 1 the second, 2 the third.
    virtual Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon, int defaultButton) = 0;
};

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> openFile(const QString &title, const QString &filter, const QString &folder) = 0;
    // defaultSuffix (without the point) is appended by the dialog itself to a
    // file name typed without any point, before the dialog asks whether to
    // overwrite: the question and the answer name the file that is written.
    virtual std::optional<QString> saveFile(const QString &title, const QString &filter, const QString &suggestedPath,
                                            const QString &defaultSuffix = QString()) = 0;
};

class DesktopService
{
public:
    virtual ~DesktopService() = default;
    virtual Status openWebPage(const QUrl &url) = 0;
    virtual Status startCalculator() = 0;
    // Opens the help file with the desktop's viewer; topic 0 is the start page.
    virtual Status openHelp(const QString &path, int topic) = 0;
};

class Printer;
class PrinterFactory
{
public:
    virtual ~PrinterFactory() = default;
    // A fresh printer for one print action: one document.
    virtual std::unique_ptr<Printer> create() = 0;
};

class ModalRunner;
class JobRunner;

struct Services
{
    QString programFolder;
    Clock *clock = nullptr;
    MessageService *messages = nullptr;
    FileDialogService *fileDialogs = nullptr;
    DesktopService *desktop = nullptr;
    PrinterFactory *printers = nullptr;
    ModalRunner *modal = nullptr;
    // The folder of the file last chosen in a file dialog during this run
    // (FileChoice); empty until then.
    QString lastFileFolder;
    // Long work on a worker thread with a progress window (platform/Job.h).
    JobRunner *jobs = nullptr;
};

Services &services();

} // namespace prdx
