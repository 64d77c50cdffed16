#pragma once

#include "platform/Database.h"
#include "platform/ui/ModalRunner.h"
#include "support/Fakes.h"
#include "support/RecordingPrinter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class QLineEdit;
class QPushButton;
class QWidget;

QT_BEGIN_NAMESPACE
// Readable QString values in test failures.
void PrintTo(const QString &s, std::ostream *os);
QT_END_NAMESPACE

namespace prdx {
class Form;
}

namespace prdx::test {

// Every test gets a temporary program folder with fresh databases from db/,
// a fixed clock (2024-03-05 08:04:09), scripted message boxes and file
// dialogs, a fake desktop, and modal windows that return at once so that
// the test drives them. Every window of the program is registered.
class AppFixture : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return m_dir.path(); }
    QString path(const QString &file) const;

    // A connection of the test's own to prdx.db (or sjk.db).
    Database &db();
    Database &sjk();
    // Every row of a table in table order, NULL read as "<NULL>".
    std::vector<QStringList> rows(const QString &table, Database *database = nullptr);
    QStringList column(const QString &table, const QString &column, Database *database = nullptr);
    void insert(const QString &table, const QVariantList &values, Database *database = nullptr);
    void clearTable(const QString &table, Database *database = nullptr);

    // Windows.
    Form *open(const QString &name, Form *opener = nullptr);
    static QLineEdit *box(Form *form, const QString &name);
    static QPushButton *button(Form *form, const QString &name);
    // Types into a box as a user does (focus, then keys).
    static void type(Form *form, const QString &boxName, const QString &text);
    static void click(Form *form, const QString &buttonName);
    static void key(Form *form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Name of the control that holds the window's focus.
    static QString focused(Form *form);
    static void processEvents();

    FixedClock clock;
    ScriptedMessages messages;
    ScriptedFileDialogs fileDialogs;
    FakeDesktop desktop;
    ReturningModalRunner modal;
    // Every print action of the test, recorded.
    RecordingPrinterFactory printers;
    ScriptedJobs jobs;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Database> m_sjk;
};

} // namespace prdx::test
