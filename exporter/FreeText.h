#pragma once

#include <QStringList>

// The free text as its writer typed it. The record keeps the questionnaire's narrow box's lines,
// and a line that the box wrapped ends with the space it wrapped at; such a line runs on into the
// next, while any other line ends a paragraph.
namespace FreeText {

inline QStringList paragraphs(const QStringList &lines)
{
    QStringList out;
    bool runsOn = false;
    for (const QString &line : lines) {
        if (runsOn)
            out.last() += line;
        else
            out.append(line);
        runsOn = !line.isEmpty() && line.back().isSpace();
    }
    for (QString &paragraph : out)
        paragraph = paragraph.trimmed();
    return out;
}

} // namespace FreeText
