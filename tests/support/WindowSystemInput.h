#pragma once

// Input given the way the window system gives it (X input, say): queued, and
// handled with the events, through the window's own handling. Needs Qt's
// platform interface (qpa), which only test_platform links.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

namespace prdx::test {

inline void ClickThroughWindowSystem(QWidget *target)
{
    QWidget *window = target->window();
    const QPointF local = target->mapTo(window, QPointF(target->rect().center()));
    const QPointF global = window->mapToGlobal(local);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

inline void KeyThroughWindowSystem(QWidget *window, Qt::Key key, const QString &text)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window->windowHandle(), type, key, Qt::NoModifier, text);
}

// A window shown before a wait begins, with one button that notes its clicks:
// what the user clicks there during the wait must be dropped.
struct ShownWindowWithAButton
{
    QWidget window;
    QPushButton *other = new QPushButton(QStringLiteral("other"));
    QStringList clicked;

    ShownWindowWithAButton()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        QObject::connect(other, &QPushButton::clicked, [this] { clicked.append(QStringLiteral("other")); });
        window.show();
    }
};

// The user in front of the message box that a handler shows (the real one,
// QtMessageService): once it is up, they answer it through the window system
// with Return or a click on its default button. Then `after` runs, with the
// box gone. A box the answer left open is hidden after a while, which ends
// its modal loop: a test whose answer was dropped fails instead of hanging.
class MessageBoxUser : public QObject
{
public:
    enum class Answer
    {
        Return,
        Click
    };

    MessageBoxUser(Answer answer, std::function<void()> after)
        : m_answer(answer)
        , m_after(std::move(after))
    {
        connect(&m_look, &QTimer::timeout, this, [this] { look(); });
        m_look.start(20);
    }

    QString text;          // of the box
    bool answered = false; // the answer closed it

private:
    void look()
    {
        if (!m_given.isValid()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    m_box = box;
            }
            if (!m_box)
                return;
            text = m_box->text();
            if (m_answer == Answer::Return)
                KeyThroughWindowSystem(m_box, Qt::Key_Return, QStringLiteral("\r"));
            else
                ClickThroughWindowSystem(m_box->defaultButton());
            m_given.start();
            return;
        }
        if (m_box && m_box->isVisible()) {
            // Only a bound against a test that went wrong.
            if (m_given.elapsed() < 5000)
                return;
            m_box->hide();
        } else {
            answered = true;
        }
        m_look.stop();
        m_after();
    }

    Answer m_answer;
    std::function<void()> m_after;
    QTimer m_look;
    QPointer<QMessageBox> m_box;
    QElapsedTimer m_given;
};

} // namespace prdx::test
