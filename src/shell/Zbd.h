#pragma once

#include "platform/ui/Form.h"

#include <QStringList>

class QLabel;
class QTimer;

namespace prdx {

// The main window: a label menu whose highlight shows groups of buttons, a
// menu bar, and a status bar with a contact line and a clock. It opens the
// other windows by name, modally, and asks before the program ends.
class Zbd : public Form
{
    Q_OBJECT
public:
    Zbd();

    void onLoad() override;
    bool onQueryUnload() override;
    void onUnload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenuBar();
    void moveHighlight(int index);
    void actOnHighlight();
    void showButtons(const QStringList &names);
    void hideAllButtons();
    void openWindow(const QString &name);
    void openAbout(bool hideButtonsAfter);
    void tick();

    QWidget *m_client = nullptr;
    QTimer *m_timer = nullptr;
    QLabel *m_clockPanel = nullptr; // found at load
    bool m_exiting = false;
};

} // namespace prdx
