#pragma once

#include <QPlainTextEdit>

// The free-text box: words wrap at the box's width (a word wider than the box breaks inside
// it), no scroll bars, Tab moves the focus. Its lines are the displayed lines.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(QWidget *parent);

    // The count of displayed lines, an empty last line not counted.
    int lineCount() const;
    // Displayed line i, "" when there is none.
    QString line(int i) const;
    // Replaces displayed line i; nothing when there is none.
    void setLine(int i, const QString &text);
    // Displayed lines 0 to lineCount() - 1.
    QStringList lines() const;
    // Writes lines 0 to values.size() - 1 in one go, each value on a line of its own, adding lines
    // where the box has fewer; the box's lines beyond keep their text.
    void writeLines(const QStringList &values);
};
