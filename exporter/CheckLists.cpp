/*
 * Gathers the ticked items of a check list as texts, or of the rubrics as indexes, from a record's
 * decoded answers. ticked() picks the tick lists and item arrays that belong together, and its
 * helpers append to one shared result, so the order of the calls is the order of the output.
 */
#include "exporter/CheckLists.h"

#include "exporter/ApplicationRecord.h"
#include "record/ItemLists.h"

namespace {

// Ticks and items are paired by position: ticks {true, false, true} append items 0 and 2.
template<size_t N> void addTicked(QStringList &out, const QList<bool> &ticks, const char16_t *const (&items)[N])
{
    for (int k = 0; k < ticks.size(); ++k)
        if (ticks.at(k))
            out.append(ItemLists::text(items, k).trimmed());
}

// A blank or all-space answer adds nothing, so joined() gets no empty entry from it.
void addText(QStringList &out, const QString &answer)
{
    const QString text = answer.trimmed();
    if (!text.isEmpty())
        out.append(text);
}

} // namespace

namespace CheckLists {

QStringList ticked(const ApplicationRecord &record, List list)
{
    const Answers &a = record.answers();
    QStringList out;
    switch (list) {
    case List::Rubrics:
        addTicked(out, a.rubrics, ItemLists::Rubrics);
        break;
    case List::MathMethods:
        addTicked(out, a.mathMethods, ItemLists::MathMethods);
        addText(out, a.otherMathMethod);
        break;
    case List::ResearchMethods:
        addTicked(out, a.researchMethods, ItemLists::ResearchMethods);
        break;
    case List::Tests:
        // Four separate tick lists make up the one list of tests; each starts again at item 0 of
        // its own array.
        addTicked(out, a.personalityTests, ItemLists::PersonalityTests);
        addTicked(out, a.intelligenceTests, ItemLists::IntelligenceTests);
        addTicked(out, a.projectiveTests, ItemLists::ProjectiveTests);
        addTicked(out, a.socialTests, ItemLists::SocialTests);
        addText(out, a.otherTests);
        break;
    case List::Authors:
        addTicked(out, a.citedAuthors, ItemLists::Authors);
        addText(out, a.otherAuthors);
        break;
    }
    return out;
}

QString joined(const QStringList &items)
{
    return items.join(QStringLiteral("; "));
}

QStringList rubricNames()
{
    QStringList names;
    for (const char16_t *item : ItemLists::Rubrics)
        names.append(QString::fromUtf16(item));
    return names;
}

QList<int> tickedRubrics(const ApplicationRecord &record)
{
    // These indexes are positions in rubricNames() too, as both follow the order of
    // ItemLists::Rubrics.
    QList<int> indexes;
    const QList<bool> &ticks = record.answers().rubrics;
    for (int k = 0; k < ticks.size(); ++k)
        if (ticks.at(k))
            indexes.append(k);
    return indexes;
}

} // namespace CheckLists
