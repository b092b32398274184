/*
 * Gives a new set of answers its check lists at the lengths the record layout counts, so an item's
 * index is valid before anything is ticked.
 */
#include "record/Answers.h"

#include "record/RecordLayout.h"

using namespace RecordLayout;

// Parentheses choose QList's size-and-value constructor; braces would mean a list of elements.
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
