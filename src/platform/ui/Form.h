#pragma once

#include "platform/ui/ControlTable.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;
class QLabel;

namespace prdx {

// One window of the program. Controls are children named by their own names
// (Text36, Command2, Text1(3)) and are reached with control<T>(name).
//
// Lifecycle, as the registry drives it: load (onLoad) when first opened;
// show; activation (onActivate) after each show and each time a window it
// opened has gone; hide keeps the state; unload (exit button or close box)
// ends the instance and the next opening loads afresh.
//
// Keys: Enter (any modifier) in a control with a chain link moves the focus;
// elsewhere it presses nothing, except that Enter on a focused button clicks
// it. Esc closes nothing unless the window names an escape button. F1 opens
// the help file.
class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    const QString &formName() const { return m_name; }

    // The control of that name and kind, which must exist: a wrong name or
    // kind throws MissingControl naming the window and the control.
    template <class T = QWidget> T *at(const QString &name) const { return requireControl<T>(this, name); }
    QLineEdit *box(const QString &name) const;
    QPushButton *button(const QString &name) const;
    QLabel *label(const QString &name) const;

    // The control of that name and kind, or nullptr: only for a control that
    // may truly be absent, and the caller says why.
    template <class T = QWidget> T *control(const QString &name) const { return findChild<T *>(name); }

    // The inside of the window, in twips.
    void setClientSizeTwips(int width, int height);
    void build(std::initializer_list<ControlSpec> controls) { buildControls(this, controls); }
    // Adds a page to the tab control `tabName` (built with Ctl::Tab) and
    // builds its controls, placed from the tab control's own corner. Returns
    // the page's surface for controls built later.
    QWidget *buildTabPage(const QString &tabName, const QString &caption,
                          std::initializer_list<ControlSpec> controls = {});

    // Enter in `from` moves the focus to `to`.
    void setEnterLinks(const std::vector<std::pair<QString, QString>> &links);
    // Enter in each control moves the focus to the next one of the list.
    void setEnterChain(std::initializer_list<QString> names);
    void setEnterChain(const QStringList &names);
    void addEnterLink(const QString &from, const QString &to);
    // The Down arrow in `from` moves the focus to `to`.
    void addDownLink(const QString &from, const QString &to);
    void setEscapeButton(const QString &buttonName) { m_escapeButton = buttonName; }
    void setHelpTopic(const QString &controlName, int topic) { m_helpTopics.insert(controlName, topic); }

    // Hide: the window keeps its state and the caller goes on.
    void hideForm();
    // Unload: the window closes; nothing of it is kept.
    void unloadForm();

    bool isLoaded() const { return m_loaded; }

    // Where the window opens: the centre of the screen (the default), the
    // centre of the main window, or wherever the window system puts it.
    enum class Placement
    {
        CentreScreen,
        CentreMainWindow,
        SystemDefault
    };
    void setPlacement(Placement placement) { m_placement = placement; }
    Placement placement() const { return m_placement; }

    // Steps a window fills in.
    virtual void onLoad() {}
    virtual void onActivate() {}
    // The close box. Return false to keep the window open.
    virtual bool onQueryUnload() { return true; }
    virtual void onUnload() {}

    // Runs the activation step (the registry calls it).
    void activate() { onActivate(); }
    // Installs the key rules on every control; the registry calls it before showing.
    void installKeyRules();

signals:
    // The window has gone: hidden or unloaded.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    friend class Forms;
    QWidget *namedControl(QObject *object) const;
    void focusControl(const QString &name);
    void openHelp(int topic);

    QString m_name;
    bool m_loaded = false;
    bool m_unloading = false;
    QHash<QString, QString> m_enterLinks;
    QHash<QString, QString> m_downLinks;
    QHash<QString, int> m_helpTopics;
    QString m_escapeButton;
    Placement m_placement = Placement::CentreScreen;
};

// Opens the help file prdx.html of the program's folder; a failure is told.
void openHelpFile(int topic = 0);

} // namespace prdx
