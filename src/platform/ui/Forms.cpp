#include "platform/ui/Forms.h"

#include "platform/Services.h"
#include "platform/ui/ControlTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QScreen>

namespace prdx {

Forms &Forms::instance()
{
    static Forms forms;
    return forms;
}

void Forms::registerWindow(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

void Forms::registerMainWindow(const QString &name, Factory factory)
{
    m_mainWindow = name;
    registerWindow(name, std::move(factory));
}

Form *Forms::get(const QString &name) const
{
    const QPointer<Form> f = m_loaded.value(name);
    return f && f->isLoaded() ? f.data() : nullptr;
}

namespace {

// A window that lacks a control it uses is a fault of the program: it does not
// open half made, and the user can tell the maintainer which control it is.
void refuseToOpen(const QString &window, const MissingControl &missing)
{
    MessageBox::show(QStringLiteral("窗口 %1 缺少控件 %2，无法打开。").arg(window, missing.controlName()),
                     QStringLiteral("程序错误"), Buttons::Ok, Icon::Critical);
}

} // namespace

Form *Forms::load(const QString &name)
{
    if (Form *f = get(name))
        return f;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    Form *f = nullptr;
    try {
        f = (*factory)();
    } catch (const MissingControl &missing) {
        // The half-built window is gone already: nothing to undo.
        refuseToOpen(name, missing);
        return nullptr;
    }
    if (!f)
        return nullptr;
    m_loaded.insert(name, f);
    m_instances.insert(name, f);
    f->m_loaded = true;
    // Forget the window when it goes, unless a fresh instance already took its
    // name. Compared as plain objects: while it is destroyed it is no Form any more.
    QObject::connect(f, &QObject::destroyed, [this, name](QObject *gone) {
        if (m_instances.value(name) == gone) {
            m_instances.remove(name);
            m_loaded.remove(name);
        }
    });
    try {
        f->onLoad();
        if (f->m_loaded)
            f->checkKeyControls();
    } catch (const MissingControl &missing) {
        drop(name, f);
        refuseToOpen(name, missing);
        return nullptr;
    }
    if (!f->m_loaded) // the load step may unload the window again
        return nullptr;
    f->installKeyRules();
    return f;
}

void Forms::drop(const QString &name, Form *f)
{
    f->m_loaded = false;
    f->hide();
    m_loaded.remove(name);
    m_instances.remove(name);
    f->deleteLater();
}

namespace {

void place(Form *w)
{
    switch (w->placement()) {
    case Form::Placement::SystemDefault:
        return;
    case Form::Placement::CentreMainWindow:
        if (Form *main = Forms::instance().mainWindow(); main && main != w) {
            const QRect frame = main->frameGeometry();
            w->move(frame.center() - QPoint(w->width() / 2, w->height() / 2));
            return;
        }
        break;
    case Form::Placement::CentreScreen:
        break;
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

} // namespace

Form *Forms::open(const QString &name, Form *opener, std::function<void()> then)
{
    Form *f = load(name);
    if (!f)
        return nullptr;
    QPointer<Form> openerGuard(opener);
    QPointer<Form> formGuard(f);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(f, &Form::dismissed, [openerGuard, then, connection] {
        QObject::disconnect(*connection);
        if (openerGuard && openerGuard->isLoaded())
            openerGuard->activate();
        if (then)
            then();
    });
    f->installKeyRules();
    f->setWindowModality(Qt::ApplicationModal);
    if (!f->isVisible())
        place(f);
    f->show();
    f->raise();
    f->activateWindow();
    if (formGuard) {
        // The activation step belongs to opening: a control it lacks stops
        // the window as one missing at its load step does.
        try {
            formGuard->activate();
        } catch (const MissingControl &missing) {
            QObject::disconnect(*connection);
            drop(name, formGuard);
            refuseToOpen(name, missing);
            return nullptr;
        }
    }
    if (formGuard && formGuard->isVisible() && services().modal)
        services().modal->run(formGuard);
    return formGuard.data();
}

Form *Forms::showModeless(const QString &name)
{
    Form *f = load(name);
    if (!f)
        return nullptr;
    place(f);
    f->show();
    try {
        f->activate();
    } catch (const MissingControl &missing) {
        drop(name, f);
        refuseToOpen(name, missing);
        return nullptr;
    }
    return f;
}

void Forms::unloadAll()
{
    const auto loaded = m_loaded.values();
    for (const QPointer<Form> &f : loaded) {
        if (f)
            f->unloadForm();
    }
    m_loaded.clear();
    m_instances.clear();
}

} // namespace prdx
