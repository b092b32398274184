#pragma once

#include <QListWidget>

// A list of items, each with a tick box of two states. With a column count above 0 the items
// run down a column and continue at the top of the next one.
class CheckListBox : public QListWidget
{
    Q_OBJECT

public:
    CheckListBox(const QStringList &items, int columns, QWidget *parent);

    // Tick and text of item i; an index outside the list throws PlatformError
    // "List index out of bounds (i)".
    bool checked(int i) const;
    void setChecked(int i, bool ticked);
    QString itemText(int i) const;

    // Rows are one line of the window's font high.
    static constexpr int ItemHeight = 13;
    // Each column's width: (Width + columns - 3) / columns, the remainder dropped.
    static int columnWidth(int width, int columns);
    // The part of an item's row that holds its tick box: the box's width plus 2 pixels.
    QRect tickStrip(const QRect &itemRect) const;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Item i; throws PlatformError "List index out of bounds (i)" outside the list.
    QListWidgetItem *existingItem(int i) const;
    void toggle(QListWidgetItem *item);
    // Whether every item fits in the designed columns at the list's height.
    bool fitsInColumns() const;

    int m_columns;
    bool m_pressing = false;
};
