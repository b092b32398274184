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
};
