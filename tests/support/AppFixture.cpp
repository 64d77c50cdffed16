/*
 * Gives each test a fresh temporary program folder and points the global services at the fixture's
 * fakes, then registers every window. After the test it unloads the windows, closes its own
 * database connections and checks that every scripted message box and file dialog was used. The
 * table helpers read and write through connections that open lazily and are cached. The window
 * helpers focus, type, click and then pump events, so the state a test checks has already been
 * handled by the forms.
 */
#include "support/AppFixture.h"

#include "app/WindowCatalog.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cups/cups.h>

// Placed in Qt's namespace so googletest finds PrintTo for QString by argument-dependent lookup.
QT_BEGIN_NAMESPACE
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace prdx::test {

void AppFixture::SetUp()
{
    // The folder can fail to be made; ASSERT stops SetUp here, before any service points at it.
    ASSERT_TRUE(m_dir.isValid());
    Services &s = services();
    // Starts from default services so that nothing set by an earlier test carries over.
    s = Services{};
    s.programFolder = m_dir.path();
    s.clock = &clock;
    s.messages = &messages;
    s.fileDialogs = &fileDialogs;
    s.desktop = &desktop;
    s.modal = &modal;
    s.printers = &printers;
    s.jobs = &jobs;
    ASSERT_TRUE(prepareProgramFolder(m_dir.path()).ok());
    // No test reaches a printer of this machine: its print server is one that
    // is not there, unless the test starts its own (PrivateCups).
    qputenv("CUPS_SERVER", QFile::encodeName(path(QStringLiteral("no-print-server.sock"))));
    // A null server makes libcups drop its cached server and read CUPS_SERVER again.
    cupsSetServer(nullptr);
    // Clearing first means registering every window again does not add to an earlier test's
    // registrations.
    Forms::instance().clearRegistrations();
    registerAllWindows(Forms::instance());
}

void AppFixture::TearDown()
{
    // Windows go first, and their deferred deletions run, while the databases and fakes they use
    // still exist.
    Forms::instance().unloadAll();
    processEvents();
    m_db.reset();
    m_sjk.reset();
    EXPECT_TRUE(messages.allAnswered()) << "message boxes scripted but never shown: "
                                        << messages.pending().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(fileDialogs.allAnswered()) << "file dialogs scripted but never shown";
    // Reset last, because the fakes are members and are destroyed after TearDown.
    services() = Services{};
}

QString AppFixture::path(const QString &file) const
{
    return QDir(m_dir.path()).filePath(file);
}

Database &AppFixture::db()
{
    // Opened on first use and reused until TearDown closes it.
    if (!m_db)
        m_db = Database::open(path(QStringLiteral("prdx.db")));
    EXPECT_TRUE(m_db);
    return *m_db;
}

Database &AppFixture::sjk()
{
    if (!m_sjk)
        m_sjk = Database::open(path(QStringLiteral("sjk.db")));
    EXPECT_TRUE(m_sjk);
    return *m_sjk;
}

std::vector<QStringList> AppFixture::rows(const QString &table, Database *database)
{
    // A null database means the fixture's own prdx.db connection.
    Database &d = database ? *database : db();
    std::vector<Row> raw;
    const Status s = d.query(QStringLiteral("select * from \"%1\" order by rowid").arg(table), {}, raw);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    std::vector<QStringList> out;
    for (const Row &r : raw) {
        QStringList line;
        for (const QVariant &v : r)
            line.append(v.isNull() ? QStringLiteral("<NULL>") : v.toString());
        out.push_back(line);
    }
    return out;
}

QStringList AppFixture::column(const QString &table, const QString &name, Database *database)
{
    Database &d = database ? *database : db();
    std::vector<Row> raw;
    const Status s = d.query(QStringLiteral("select \"%1\" from \"%2\" order by rowid").arg(name, table), {}, raw);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    QStringList out;
    for (const Row &r : raw)
        out.append(r.at(0).isNull() ? QStringLiteral("<NULL>") : r.at(0).toString());
    return out;
}

void AppFixture::insert(const QString &table, const QVariantList &values, Database *database)
{
    Database &d = database ? *database : db();
    // Values fill the table's first columns in order; for columns (id, name, note) and values {7,
    // "x"} this builds insert into "t" (id,name) values (?,?), and note takes its default.
    const QStringList columns = d.tableColumns(table);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        names.append(columns.at(i));
        marks.append(QStringLiteral("?"));
    }
    const Status s = d.exec(
        QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), values);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
}

void AppFixture::clearTable(const QString &table, Database *database)
{
    Database &d = database ? *database : db();
    ASSERT_TRUE(d.exec(QStringLiteral("delete from \"%1\"").arg(table)).ok());
}

Form *AppFixture::open(const QString &name, Form *opener)
{
    Form *f = Forms::instance().open(name, opener);
    if (f) {
        f->activateWindow();
        // The form becomes the active window so that focus and key helpers act on it.
        QApplication::setActiveWindow(f);
    }
    // Runs even when no form opened, so events the attempt posted are still handled.
    processEvents();
    return f;
}

QLineEdit *AppFixture::box(Form *form, const QString &name)
{
    QLineEdit *b = form ? form->box(name) : nullptr;
    EXPECT_TRUE(b) << "no box " << name.toStdString();
    return b;
}

QPushButton *AppFixture::button(Form *form, const QString &name)
{
    QPushButton *b = form ? form->button(name) : nullptr;
    EXPECT_TRUE(b) << "no button " << name.toStdString();
    return b;
}

void AppFixture::type(Form *form, const QString &boxName, const QString &text)
{
    QLineEdit *b = box(form, boxName);
    if (!b)
        return;
    b->setFocus(Qt::OtherFocusReason);
    // Typed text replaces the box's contents; with empty text, Delete removes the selection.
    b->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(b, Qt::Key_Delete);
        return;
    }
    // Chinese characters arrive as key events that carry their text, as from
    // an input method (QTest::keyClicks handles Latin-1 only).
    for (const QChar c : text) {
        // ASCII goes as an ordinary key; any other character goes as Key_unknown carrying its
        // text.
        if (c.unicode() < 0x80)
            QTest::keyClick(b, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void AppFixture::click(Form *form, const QString &buttonName)
{
    if (QPushButton *b = button(form, buttonName))
        QTest::mouseClick(b, Qt::LeftButton);
}

void AppFixture::key(Form *form, int k, Qt::KeyboardModifiers modifiers)
{
    // Keys go to the focused control, or to the form itself when nothing has focus.
    QWidget *target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, Qt::Key(k), modifiers);
}

QString AppFixture::focused(Form *form)
{
    QWidget *w = form->focusWidget();
    // Inner parts of a control count as the control.
    while (w && w != form && (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")))
        w = w->parentWidget();
    // An empty name means no named control of this form has focus.
    return w && w != form ? w->objectName() : QString();
}

void AppFixture::processEvents()
{
    // QApplication::processEvents does not run deferred deletions, so they are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace prdx::test
