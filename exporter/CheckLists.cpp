#include "exporter/CheckLists.h"

#include "exporter/ApplicationRecord.h"
#include "form/WorkItems.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

namespace {

template<size_t N>
void addTicked(
    QStringList &out, const ApplicationRecord &record, RL::FlagBlock block, const char16_t *const (&items)[N])
{
    for (int k = 0; k < block.count; ++k)
        if (record.ticked(block.line(k)))
            out.append(QString::fromUtf16(items[k]).trimmed());
}

void addText(QStringList &out, const ApplicationRecord &record, int line)
{
    const QString text = record.text(line).trimmed();
    if (!text.isEmpty())
        out.append(text);
}

} // namespace

namespace CheckLists {

QStringList ticked(const ApplicationRecord &record, List list)
{
    QStringList out;
    switch (list) {
    case List::Rubrics:
        addTicked(out, record, RL::Rubrics, WorkItems::Rubrics);
        break;
    case List::MathMethods:
        addTicked(out, record, RL::MathMethods, WorkItems::MathMethods);
        addText(out, record, RL::OtherMathMethod);
        break;
    case List::ResearchMethods:
        addTicked(out, record, RL::ResearchMethods, WorkItems::ResearchMethods);
        break;
    case List::Tests:
        addTicked(out, record, RL::PersonalityTests, WorkItems::PersonalityTests);
        addTicked(out, record, RL::IntelligenceTests, WorkItems::IntelligenceTests);
        addTicked(out, record, RL::ProjectiveTests, WorkItems::ProjectiveTests);
        addTicked(out, record, RL::SocialTests, WorkItems::SocialTests);
        addText(out, record, RL::OtherTests);
        break;
    case List::Authors:
        addTicked(out, record, RL::CitedAuthors, WorkItems::Authors);
        addText(out, record, RL::OtherAuthors);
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
    for (const char16_t *item : WorkItems::Rubrics)
        names.append(QString::fromUtf16(item));
    return names;
}

QList<int> tickedRubrics(const ApplicationRecord &record)
{
    QList<int> indexes;
    for (int k = 0; k < RL::Rubrics.count; ++k)
        if (record.ticked(RL::Rubrics.line(k)))
            indexes.append(k);
    return indexes;
}

} // namespace CheckLists
