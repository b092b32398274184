/*
 * Shows one application from the organisers' table: its answers on the questionnaire's pages, its
 * remarks and its copies. RecordView::show takes a row and passes the file's bytes to
 * RecordPages::showRecord, which resets the controls before it reads and applies the record. An
 * event filter on the page widgets drops clicks and keys that could change an answer. The
 * constructor ends with clear(), so a new view starts in the state that means nothing is selected.
 */
#include "organisers/RecordView.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/ExportColumns.h"
#include "exporter/RecordText.h"
#include "form/WindowFont.h"
#include "organisers/ApplicationTable.h"
#include "record/Errors.h"
#include "record/RecordCodec.h"

#include <QAbstractSpinBox>
#include <QDateTime>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

bool isTextField(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o)
        || qobject_cast<const QAbstractSpinBox *>(o);
}

// The widget whose key and mouse events decide: a viewport's scroll area, a field's box.
const QObject *owner(const QObject *o)
{
    // Qt delivers a scrolling widget's mouse events to its viewport, a direct child, so one step
    // up finds the text box or list.
    if (o->parent()
        && (qobject_cast<const QPlainTextEdit *>(o->parent()) || qobject_cast<const QListWidget *>(o->parent())))
        return o->parent();
    return o;
}

} // namespace

RecordPages::RecordPages(QWidget *parent)
    : QWidget(parent)
{
    setFont(windowFont());
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(setUp(this));
    setAccessibleName(QStringLiteral("Ответы заявки"));
    // The widgets exist only after setUp, and the search goes through all levels, so viewports and
    // the inner parts of compound controls are found too. A widget created later would get neither
    // the read-only state nor the filter.
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setReadOnly(true);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->setReadOnly(true);
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            spin->setReadOnly(true);
        w->installEventFilter(this);
    }
}

// True drops the event, false lets the watched widget have it. A click on a check box is dropped:
// the box is neither a tab strip nor a text field, so its tick stays as it was set.
bool RecordPages::eventFilter(QObject *watched, QEvent *event)
{
    const QObject *control = owner(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // The tab strips switch pages; a read-only field selects text to copy.
        return !(qobject_cast<const QTabBar *>(control)
            || (isTextField(control) && !qobject_cast<const QAbstractSpinBox *>(control)));
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || qobject_cast<const QTabBar *>(control)
            || isTextField(control))
            return false;
        // A list's items are read one by one; a tick is never changed.
        if (qobject_cast<const QListWidget *>(control))
            return !(key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Home
                || key->key() == Qt::Key_End || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        // For the remaining controls a key press is dropped, so Space cannot toggle a check box.
        // Its release still passes, but a button clicks only after a press it has seen.
        return event->type() == QEvent::KeyPress;
    }
    default:
        return false;
    }
}

void RecordPages::showRecord(const QByteArray &bytes)
{
    reset();
    if (bytes.isEmpty())
        return;
    const RecordText::Reading text = RecordText::read(bytes);
    if (!text.notARecord.isEmpty())
        return;
    try {
        apply(RecordCodec::read(text.lines));
    } catch (const PlatformError &) {
        // Load stops at the line it refuses; the remarks name it.
    }
}

RecordView::RecordView(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_pages(new RecordPages(this))
    , m_remarks(new QPlainTextEdit(this))
    , m_copies(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("RecordView"));
    m_title->setObjectName(QStringLiteral("RecordTitle"));
    // The title holds a participant's name and a file name: as plain text, a "<b>" in either is
    // shown literally rather than taken as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_pages->setObjectName(QStringLiteral("RecordPages"));
    m_remarks->setObjectName(QStringLiteral("RecordRemarks"));
    m_remarks->setReadOnly(true);
    m_remarks->setAccessibleName(QStringLiteral("Замечания"));
    m_copies->setObjectName(QStringLiteral("RecordCopies"));
    m_copies->setAccessibleName(QStringLiteral("Копии заявки"));
    m_copies->setRootIsDecorated(false);
    m_copies->setHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Получен"), QStringLiteral("Считается"),
        QStringLiteral("Отличается от считающейся")});
    m_copies->header()->setStretchLastSection(true);

    auto *notes = new QTabWidget(this);
    notes->setObjectName(QStringLiteral("RecordNotes"));
    notes->tabBar()->setAccessibleName(QStringLiteral("Замечания и копии"));
    notes->addTab(m_remarks, QStringLiteral("Замечания"));
    notes->addTab(m_copies, QStringLiteral("Копии"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_pages);
    layout->addWidget(notes, 1);
    clear();
}

void RecordView::clear()
{
    m_copies->clear();
    m_title->setText(QStringLiteral("Заявка не выбрана"));
    m_pages->showRecord({});
    m_remarks->setPlainText({});
}

void RecordView::show(const ApplicationTable &table, int row)
{
    m_copies->clear();
    const ApplicationRow &r = table.at(row);
    // Both values go into one arg() call, which fills the places in a single pass, so a name
    // containing "%2" stays as typed. Chained calls would put the file name into it.
    m_title->setText(QStringLiteral("%1 - %2").arg(
        table.data(table.index(row, ApplicationTable::Name)).toString().trimmed(), r.file.shown));
    m_pages->showRecord(r.file.bytes);
    const QStringList remarks = r.remarks();
    m_remarks->setPlainText(remarks.isEmpty() ? QStringLiteral("Замечаний нет") : remarks.join(u'\n'));

    // The list must not be empty, and its first row is taken as the copy that counts. With {7, 4},
    // row 7 is the base and its last column stays blank, while row 4 is compared with row 7.
    const QList<int> copies = table.copiesOf(row);
    const ApplicationRow &counting = table.at(copies.constFirst());
    for (int copy : copies) {
        const ApplicationRow &c = table.at(copy);
        QStringList differs;
        if (copy != copies.constFirst() && c.file.record && counting.file.record)
            differs = ExportColumns::differing(*counting.file.record, *c.file.record);
        // The tree, given as parent, appends the item and owns it, so the clear() that starts the
        // next call deletes it.
        auto *item = new QTreeWidgetItem(m_copies,
            {c.file.shown, QLocale().toString(QDateTime::fromMSecsSinceEpoch(c.file.modifiedMs), QLocale::ShortFormat),
                c.superseded ? QStringLiteral("нет") : QStringLiteral("да"),
                copy == copies.constFirst() ? QString()
                                            : (differs.isEmpty() ? QStringLiteral("ничем") : differs.join(u", "))});
        // The shown copy is selected, not made current: a current item would be announced to a
        // screen reader as focused while the focus stays in the table.
        if (copy == row)
            item->setSelected(true);
    }
}
