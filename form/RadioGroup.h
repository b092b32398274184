#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A frame with a caption and one radio button per item, stacked in one column and spread evenly
// over the frame's height. At most one item is selected; the user cannot clear the selection.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &caption, const QStringList &items, int initialIndex, QWidget *parent);

    int count() const;
    // The selected item's index, -1 when nothing is selected.
    int itemIndex() const;
    // A value below -1 counts as -1, one beyond the last item as the last item. The same index
    // does nothing; otherwise the old item is cleared and, for an index of 0 or more, the new item
    // is selected and itemClicked() is emitted once. Clearing to -1 emits nothing.
    void setItemIndex(int index);

    // The button that shows an item's text; nullptr outside the items.
    QRadioButton *button(int index) const;

Q_SIGNALS:
    // The selection changed to an item, by the user or by setItemIndex(): the group's click.
    void itemClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onToggled(int id, bool checked);
    void layoutButtons();
    // Tab reaches one button: the selected one, or the first while nothing is selected.
    void updateTabFocus();

    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
    int m_index = -1;
};
