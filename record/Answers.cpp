/*
 * Sizes the check lists from the record layout and converts free text between a list of lines and
 * one string.
 */
#include "record/Answers.h"

#include "record/RecordLayout.h"

using namespace RecordLayout;

Answers::Answers()
    : rubrics(Rubrics.count, false)
    , mathMethods(MathMethods.count, false)
    , researchMethods(ResearchMethods.count, false)
    , personalityTests(PersonalityTests.count, false)
    , intelligenceTests(IntelligenceTests.count, false)
    , projectiveTests(ProjectiveTests.count, false)
    , socialTests(SocialTests.count, false)
    , citedAuthors(CitedAuthors.count, false)
{ }

QString Answers::freeTextOf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    return text;
}

QStringList Answers::freeTextLines() const
{
    QStringList lines = freeText.split(u'\n');
    // Every line ends in a line feed, so split leaves an empty last piece: "a\n\n" gives "a", "",
    // "" and returns two lines.
    lines.removeLast();
    return lines;
}
