#include "form/FormBuilder.h"

#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/FieldValidator.h"
#include "form/FrameStyle.h"
#include "form/LeftCaptionCheckBox.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStringView>

#include <algorithm>
#include <limits>
#include <vector>

using namespace FormTable;

namespace {

using Created = QHash<QStringView, QWidget *>;

QString text(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

QStringList itemTexts(const Items &items)
{
    QStringList list;
    list.reserve(items.count);
    for (int i = 0; i < items.count; ++i)
        list.append(text(items.texts[i]));
    return list;
}

// A field takes any length and holds one line of Windows-1251 characters. It shows the start of
// its initial text, which setting the length would have moved to its end.
void makeField(QLineEdit *edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new FieldValidator(edit));
    edit->setCursorPosition(0);
}

QLabel *make(Field<QLabel>, const Row &row, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(row.settings.flags & WordWrap);
    label->setText(text(row.text));
    return label;
}

QLineEdit *make(Field<QLineEdit>, const Row &row, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The initial text is a literal of the code page and is set before the check, which would
    // otherwise load the code page's converter while the window is being built.
    edit->setText(text(row.text));
    makeField(edit);
    return edit;
}

// Qt tells an item view's current item as focused whether or not the view has the focus, and a
// combo box's list keeps its current item once it closes: the item would claim the focus beside
// the combo box. The list forgets it once closed; the combo box sets it again as the list opens.
class ClosedListFocus : public QObject
{
public:
    explicit ClosedListFocus(QAbstractItemView *view)
        : QObject(view)
        , m_view(view)
    {
        view->window()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Later, not at once: the combo box reads the current item after it closes the list.
        if (event->type() == QEvent::Hide && watched == m_view->window())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_view->window()->isVisible())
                        m_view->selectionModel()->clearCurrentIndex();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QAbstractItemView *m_view;
};

// An editable combo box that builds its drop-down list when the list first opens. setEditable()
// would build the list at once (a window of its own with a view, scrollers and a delegate) and a
// completer of the items that the form removes again; at start-up that is a good part of what the
// six boxes cost, for lists a user may never open.
class EditableComboBox : public QComboBox
{
public:
    explicit EditableComboBox(QWidget *parent)
        : QComboBox(parent)
    {
        auto *edit = new QLineEdit(this);
        edit->setPalette(palette());
        // The box gives a field without a completer one that completes from the items; the item
        // lists are fixed, and what the user types stays as typed. A completer of nothing stands
        // in while the field is handed over, and then the field has none.
        edit->setCompleter(standInCompleter());
        setLineEdit(edit);
        setCompleter(nullptr);
    }

    void showPopup() override
    {
        if (!m_listWatched) {
            new ClosedListFocus(view());
            m_listWatched = true;
        }
        QComboBox::showPopup();
    }

private:
    // One for every box: a field lets go of its completer when given none.
    static QCompleter *standInCompleter()
    {
        static QPointer<QCompleter> completer;
        if (!completer)
            completer = new QCompleter(qApp);
        return completer;
    }

    bool m_listWatched = false;
};

QComboBox *make(Field<QComboBox>, const Row &row, QWidget *parent)
{
    auto *combo = new EditableComboBox(parent);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(8);
    combo->addItems(itemTexts(row.items));
    // No item is picked at start, whatever the text.
    combo->setCurrentIndex(-1);
    combo->setEditText(text(row.text));
    // As for a field, the check comes after the initial text.
    makeField(combo->lineEdit());
    return combo;
}

QCheckBox *make(Field<QCheckBox>, const Row &row, QWidget *parent)
{
    if (row.settings.flags & CaptionLeft)
        return new LeftCaptionCheckBox(text(row.text), parent);
    return new QCheckBox(text(row.text), parent);
}

QGroupBox *make(Field<QGroupBox>, const Row &row, QWidget *parent)
{
    auto *frame = new QGroupBox(text(row.text), parent);
    frame->setStyle(FrameStyle::instance());
    return frame;
}

RadioGroup *make(Field<RadioGroup>, const Row &row, QWidget *parent)
{
    return new RadioGroup(text(row.text), itemTexts(row.items), row.settings.selectedItem, parent);
}

CheckListBox *make(Field<CheckListBox>, const Row &row, QWidget *parent)
{
    auto *list = new CheckListBox(itemTexts(row.items), row.settings.columnCount, parent);
    if (row.settings.flags & NoBorder)
        list->setFrameShape(QFrame::NoFrame);
    return list;
}

DatePicker *make(Field<DatePicker>, const Row &, QWidget *parent)
{
    return new DatePicker(parent);
}

MemoBox *make(Field<MemoBox>, const Row &, QWidget *parent)
{
    return new MemoBox(parent);
}

// A background in a system colour: a list's is its viewport's base, a frame's its window.
void setBackground(QWidget *widget, unsigned flags)
{
    const QPalette app = QApplication::palette();
    QColor colour;
    if (flags & WindowColour)
        colour = app.color(QPalette::Base);
    else if (flags & MenuColour)
        colour = QApplication::palette("QMenu").color(QPalette::Window);
    else if (flags & InactiveBorderColour)
        colour = app.color(QPalette::Inactive, QPalette::Window);
    else if (flags & ButtonFaceColour) // the form's own colour, that of dialogs
        colour = app.color(QPalette::Window);
    else
        return;
    const bool list = qobject_cast<CheckListBox *>(widget);
    QPalette palette = widget->palette();
    palette.setColor(list ? QPalette::Base : QPalette::Window, colour);
    widget->setPalette(palette);
    if (!list)
        widget->setAutoFillBackground(true);
}

// A check box whose caption does not fit in the window's font grows to the caption's width, as
// a label does, where it then overlaps no other control of its parent and stays inside a frame.
void fitCaption(QCheckBox *box, const Table &table, const Created &created)
{
    const int needed = box->sizeHint().width();
    if (needed <= box->width())
        return;
    QRect grown = box->geometry();
    grown.setWidth(needed);
    QWidget *parent = box->parentWidget();
    if (qobject_cast<QGroupBox *>(parent) && grown.right() > parent->width() - 3)
        return;
    for (const Row &row : table) {
        QWidget *other = created.value(row.name);
        if (other != box && other->parentWidget() == parent && other->geometry().intersects(grown))
            return;
    }
    box->setGeometry(grown);
}

// The caption that names a control: the label whose buddy it is, or else its frame's title.
QString captionOf(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (const QLabel *label : labels) {
        if (label->buddy() == widget)
            return label->text();
    }
    if (auto *frame = qobject_cast<QGroupBox *>(parent))
        return frame->title();
    return QString();
}

// Qt names a field after its buddy label or its frame, but names a list by its accessible name
// alone and a frame inside a frame by the outer frame's title. So a list takes its caption, a
// titled frame (a radio group too) its own title, and a row's own name comes before either.
void nameForAccessibility(const Row &row, QWidget *widget)
{
    if (row.accessibleName)
        widget->setAccessibleName(text(row.accessibleName));
    else if (auto *frame = qobject_cast<QGroupBox *>(widget); frame && !frame->title().isEmpty())
        frame->setAccessibleName(frame->title());
    else if (qobject_cast<CheckListBox *>(widget))
        widget->setAccessibleName(captionOf(widget));
}

void appendFocus(const Table &table, QStringView parent, const Created &created, QList<QWidget *> &order)
{
    std::vector<const Row *> children;
    for (const Row &row : table) {
        if (row.tab != NoTab && QStringView(row.parent) == parent)
            children.push_back(&row);
    }
    std::stable_sort(children.begin(), children.end(), [](const Row *a, const Row *b) { return a->tab < b->tab; });
    for (const Row *row : children) {
        QWidget *widget = created.value(row->name);
        if (std::holds_alternative<Field<QGroupBox>>(row->target)) {
            appendFocus(table, row->name, created, order);
        } else if (auto *group = qobject_cast<RadioGroup *>(widget)) {
            for (int i = 0; i < group->count(); ++i)
                order.append(group->button(i));
        } else {
            order.append(widget);
        }
    }
}

} // namespace

namespace FormBuilder {

Page build(QWidget *page, const Table &table)
{
    Page built;
    built.widgets.reserve(qsizetype(table.size));
    Created created;
    created.reserve(qsizetype(table.size));
    for (const Row &row : table) {
        QWidget *parent = row.parent ? created.value(row.parent) : page;
        Q_ASSERT(parent);
        QWidget *widget = std::visit([&](auto field) -> QWidget * { return make(field, row, parent); }, row.target);
        widget->setObjectName(text(row.name));
        widget->setGeometry(row.left, row.top, row.width, row.height);
        // A label's size follows its caption in the window's font; one that wraps keeps its width.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            label->resize(label->sizeHint());
        setBackground(widget, row.settings.flags);
        if (row.start == Hidden)
            widget->hide();
        created.insert(row.name, widget);
        built.widgets.append(widget);
    }
    for (const Row &row : table) {
        if (auto *box = qobject_cast<QCheckBox *>(created.value(row.name)))
            fitCaption(box, table, created);
    }
    for (const Row &row : table) {
        if (row.buddy)
            static_cast<QLabel *>(created.value(row.name))->setBuddy(created.value(row.buddy));
    }
    for (const Row &row : table)
        nameForAccessibility(row, created.value(row.name));
    appendFocus(table, QStringView(), created, built.focus);
    return built;
}

} // namespace FormBuilder
