#include "platform/ui/Form.h"

#include "platform/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace prdx {

Form::Form(const QString &name, QWidget *parent)
    : QDialog(parent)
    , m_name(name)
{
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

Form::~Form() = default;

QLineEdit *Form::box(const QString &name) const
{
    return at<QLineEdit>(name);
}
QPushButton *Form::button(const QString &name) const
{
    return at<QPushButton>(name);
}
QLabel *Form::label(const QString &name) const
{
    return at<QLabel>(name);
}

void Form::checkKeyControls() const
{
    for (const QHash<QString, QString> *links : {&m_enterLinks, &m_downLinks}) {
        for (auto it = links->constBegin(); it != links->constEnd(); ++it) {
            (void)at<QWidget>(it.key());
            (void)at<QWidget>(it.value());
        }
    }
    if (!m_escapeButton.isEmpty())
        (void)button(m_escapeButton);
}

void Form::setClientSizeTwips(int width, int height)
{
    setFixedSize(px(width), px(height));
}

void Form::setEnterLinks(const std::vector<std::pair<QString, QString>> &links)
{
    for (const auto &[from, to] : links)
        m_enterLinks.insert(from, to);
}

void Form::setEnterChain(std::initializer_list<QString> names)
{
    setEnterChain(QStringList(names));
}

void Form::setEnterChain(const QStringList &names)
{
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        m_enterLinks.insert(names[i], names[i + 1]);
}

QWidget *Form::buildTabPage(const QString &tabName, const QString &caption, std::initializer_list<ControlSpec> controls)
{
    return addTabPage(at<QTabWidget>(tabName), caption, controls);
}

void Form::addEnterLink(const QString &from, const QString &to)
{
    m_enterLinks.insert(from, to);
}

void Form::addDownLink(const QString &from, const QString &to)
{
    m_downLinks.insert(from, to);
}

void Form::installKeyRules()
{
    // Every end of an Enter or Down link is a control of the window: a name
    // computed by a rule that names no control stops here, with the name.
    checkKeyControls();
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
}

QWidget *Form::namedControl(QObject *object) const
{
    // Inner parts of a control (the line edit of a date picker) count as the control.
    for (QObject *o = object; o && o != this; o = o->parent()) {
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"))
            return qobject_cast<QWidget *>(o);
    }
    return nullptr;
}

void Form::focusControl(const QString &name)
{
    // The links were checked when the window loaded; this runs inside a key
    // event, where a failure must not escape, so a link added later to a
    // missing control moves nothing.
    QWidget *w = control<QWidget>(name);
    if (!w)
        return;
    // On a button a keyboard move lets the style draw the focus (Qt marks the
    // window for it only inside a real Tab key event); a box keeps its text
    // unselected, so typing never replaces it by surprise.
    const bool isButton = qobject_cast<QAbstractButton *>(w);
    if (isButton)
        w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(isButton ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void Form::openHelp(int topic)
{
    openHelpFile(topic);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    QWidget *ctl = namedControl(watched);
    const QString name = ctl ? ctl->objectName() : QString();

    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (auto it = m_enterLinks.constFind(name); ctl && it != m_enterLinks.constEnd()) {
            focusControl(it.value());
            return true;
        }
        if (auto *b = qobject_cast<QAbstractButton *>(ctl)) {
            if (b->isEnabled() && !key->isAutoRepeat())
                b->click();
            return true;
        }
        // A multi-line box takes Enter as a new line; no other control does anything.
        if (qobject_cast<QPlainTextEdit *>(ctl))
            return false;
        return true;
    }
    case Qt::Key_Down:
        if (auto it = m_downLinks.constFind(name); ctl && it != m_downLinks.constEnd()) {
            focusControl(it.value());
            return true;
        }
        return false;
    case Qt::Key_Escape:
        if (!m_escapeButton.isEmpty()) {
            // Checked at load; nothing may throw inside a key event.
            if (auto *b = control<QPushButton>(m_escapeButton))
                b->click();
        }
        return true;
    case Qt::Key_F1:
        openHelp(m_helpTopics.value(name, 0));
        return true;
    default:
        return false;
    }
}

void Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    case Qt::Key_Escape:
        if (!m_escapeButton.isEmpty()) {
            // Checked at load; nothing may throw inside a key event.
            if (auto *b = control<QPushButton>(m_escapeButton))
                b->click();
        }
        event->accept();
        return;
    case Qt::Key_F1:
        openHelp(0);
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::reject()
{
    // Esc and the dialog's own reject close nothing; the close box goes through closeEvent.
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    if (!onQueryUnload()) {
        event->ignore();
        return;
    }
    event->ignore(); // unloadForm hides the window itself
    unloadForm();
}

void Form::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && !m_unloading)
        emit dismissed();
}

void Form::hideForm()
{
    hide();
}

void Form::unloadForm()
{
    if (m_unloading)
        return;
    m_unloading = true;
    onUnload();
    m_loaded = false;
    hide();
    emit dismissed();
    emit finished(0);
    deleteLater();
}

void openHelpFile(int topic)
{
    const Status s = services().desktop
                         ? services().desktop->openHelp(programFile(QString::fromLatin1(HelpFile)), topic)
                         : Status::failure(QStringLiteral("帮助不可用"));
    if (!s.ok())
        MessageBox::show(s.message(), QStringLiteral("帮助"), Buttons::Ok, Icon::Information);
}

} // namespace prdx
