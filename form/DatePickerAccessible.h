#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QDateTimeEdit;

// What assistive technology is told of the date picker: an editable text whose value is the
// date as shown, whose description names the part being edited ("день", "месяц", "год"), and
// whose every change of the date or of the part is announced. The text queries are the field's
// own, which all return.
class DatePickerAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit DatePickerAccessible(QDateTimeEdit *picker);
    ~DatePickerAccessible() override;

    // Makes Qt ask for this interface for every date picker; once is enough.
    static void install();

    QDateTimeEdit *picker() const;
    // The name of the part being edited.
    QString sectionName() const;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface, answered by the field inside the picker.
    void addSelection(int startOffset, int endOffset) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    int cursorPosition() const override;
    QRect characterRect(int offset) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint &point) const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const override;
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const override;
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset, int *endOffset) const override;
    void removeSelection(int selectionIndex) override;
    void setCursorPosition(int position) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int characterCount() const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QAccessibleTextInterface *field() const;
    QAccessibleEditableTextInterface *editableField() const;

    QPointer<QObject> m_watcher;
};
