#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

namespace prdx {

class Form;

// The windows of the program by name: at most one instance of each.
class Forms
{
public:
    using Factory = std::function<Form *()>;

    static Forms &instance();

    void registerWindow(const QString &name, Factory factory);
    bool isRegistered(const QString &name) const { return m_factories.contains(name); }
    // The main window: registered like any other, and known by name so that
    // windows can centre on it and bring it back.
    void registerMainWindow(const QString &name, Factory factory);
    const QString &mainWindowName() const { return m_mainWindow; }
    // The loaded main window, or nullptr.
    Form *mainWindow() const { return m_mainWindow.isEmpty() ? nullptr : get(m_mainWindow); }

    // The loaded instance, or nullptr when the window is not loaded.
    Form *get(const QString &name) const;
    // Loads the window if needed (its load step runs) without showing it.
    Form *load(const QString &name);

    // Opens a window modally: load if needed, show, activation step, then wait
    // (the modal runner) until it hides or unloads. When it has gone, the
    // opener's activation step runs once and `then` is called.
    // Returns nullptr when no window of that name is registered.
    Form *open(const QString &name, Form *opener = nullptr, std::function<void()> then = {});
    // Shows a window without modality (the main window).
    Form *showModeless(const QString &name);

    // Unloads every loaded window (program exit, and between tests).
    void unloadAll();
    // Forgets every registration (tests).
    void clearRegistrations()
    {
        m_factories.clear();
        m_mainWindow.clear();
    }

private:
    // Forgets a window that could not be made whole, without its unload step
    // (which could reach for the same missing control).
    void drop(const QString &name, Form *f);

    QHash<QString, Factory> m_factories;
    QString m_mainWindow;
    QHash<QString, QPointer<Form>> m_loaded;
    QHash<QString, QObject *> m_instances;
};

} // namespace prdx
