/*
 * Turns an Answers value into the numbered lines of a record buffer and reads such lines back,
 * both by the positions of one layout. Writing goes straight down the layout and gathers the text
 * of ticked items in Summary values on the way, so a summary line is written only once its lists
 * have been through. Reading takes the flags, index lines and single-value lines, not the
 * summaries, and gathers refusals per field instead of stopping at the first. The trial save joins
 * the two: it reads a copy of the record and writes the answers back into that copy.
 */
#include "record/RecordCodec.h"

#include "record/Conversions.h"
#include "record/Errors.h"
#include "record/ItemLists.h"
#include "record/LineText.h"
#include "record/PickerDates.h"
#include "record/RecordLayout.h"

using namespace RecordLayout;

namespace {

// Writes line block.line(k) with the flag of item k, and adds a ticked item's text to the summary.
template<std::size_t N>
void writeItem(LineText &record, const QList<bool> &ticks, const char16_t *const (&items)[N], FlagBlock block, int k,
    Summary &summary)
{
    // value() gives false beyond the list's end, so an empty or short list of ticks counts as
    // unticked items.
    const bool ticked = ticks.value(k);
    if (ticked)
        summary.append(QStringView(items[k]));
    // Written for an unticked item too, so that a tick left in the buffer by an earlier record is
    // cleared.
    record.setLine(block.line(k), flag(ticked));
}

// The loop is bounded by the block, not by N: the item table needs at least block.count entries.
template<std::size_t N>
void writeList(
    LineText &record, const QList<bool> &ticks, const char16_t *const (&items)[N], FlagBlock block, Summary &summary)
{
    for (int k = 0; k < block.count; ++k)
        writeItem(record, ticks, items, block, k, summary);
}

// Into the list as Answers made it, one entry per item, without a list of its own.
void readList(const LineText &record, FlagBlock block, QList<bool> &ticks)
{
    // After the resize each entry is overwritten below, so nothing that the list held before
    // survives. The pointer is taken once, outside the loop, and stays valid because the size no
    // longer changes.
    ticks.resize(block.count);
    bool *tick = ticks.data();
    for (int k = 0; k < block.count; ++k)
        tick[k] = isTicked(record.lineView(block.line(k)));
}

// An index line as a radio group of `count` items takes it: below -1 is -1, beyond the last item
// the last item.
bool readIndex(QStringView line, int count, int *index, QString *error)
{
    int value = 0;
    // A refused line sets only the message: the index keeps the value the caller had in it.
    if (!Conversions::tryToInt(line, &value)) {
        *error = Messages::notAValidInteger(line.toString());
        return false;
    }
    *index = qBound(-1, value, count - 1);
    return true;
}

} // namespace

namespace RecordCodec {

// Lines are written as the function goes, so when a line write throws, those before it keep their
// new text. A caller that needs the buffer intact works on a copy, as checkSavedAgain does.
void write(const Answers &a, LineText &me, const QLocale &locale)
{
    // A record always has every field's line, whatever shape the buffer took from a Load.
    me.ensureSize(TemplateSize);

    const QString sexCode = a.sex == 0 ? Male : Female;
    QString city;
    if (a.cityChoice == OtherCity) {
        city = a.otherCity.left(MaxValueLength);
        me.setLine(CityTyped, Ticked);
    } else {
        city = a.cityChoice.left(MaxValueLength);
    }

    me.setLine(Surname, a.surname);
    me.setLine(FirstName, a.firstName);
    me.setLine(Patronymic, a.patronymic);
    me.setLine(SexCode, sexCode);
    me.setLine(City, city);
    me.setLine(BirthDate, Conversions::formatDate(a.birthDate, locale));
    me.setLine(University, a.university);
    me.setLine(UniversityAbbreviation, a.universityAbbreviation);
    me.setLine(Faculty, a.faculty);
    me.setLine(Department, a.department);
    // This has to follow the plain write of the department, which it replaces. The flag line
    // further down records the choice by itself.
    if (a.noDepartment)
        me.setLine(Department, NoDepartment);

    me.setLine(WorkTitle, a.workTitle);
    // The joined line holds a single space when both names are empty. Reading uses the two
    // separate lines below, so the names never have to be split again.
    me.setLine(CoAuthors, a.firstCoAuthor + u' ' + a.secondCoAuthor);
    me.setLine(FirstCoAuthor, a.firstCoAuthor);
    me.setLine(SecondCoAuthor, a.secondCoAuthor);
    me.setLine(Supervisor, a.supervisor);
    me.setLine(SupervisorPosition, a.supervisorPosition);

    // With no status or genre selected the line is empty and the index line holds -1.
    QString status = ItemLists::text(ItemLists::Status, a.status);
    // The own status is joined on here for display and also stored on its own line further down,
    // whichever status is selected. Reading takes that line and the index, and never takes this
    // text apart.
    if (a.status == OtherStatusIndex)
        status += QStringLiteral(": ") + a.ownStatus;
    me.setLine(Status, status);
    me.setLine(YearOfStudy, a.yearOfStudy);
    me.setLine(Citizenship, a.citizenship);
    me.setLine(Genre, ItemLists::text(ItemLists::Genres, a.genre));

    // Every Save lists what is ticked now. The two first lists of tests interleave.
    Summary tests, math, methods, rubrics, authors;
    // One counter serves both lists, so their blocks must be equally long. The summary order is
    // personality 0, intelligence 0, personality 1, intelligence 1 and so on.
    for (int k = 0; k < PersonalityTests.count; ++k) {
        writeItem(me, a.personalityTests, ItemLists::PersonalityTests, PersonalityTests, k, tests);
        writeItem(me, a.intelligenceTests, ItemLists::IntelligenceTests, IntelligenceTests, k, tests);
    }
    writeList(me, a.socialTests, ItemLists::SocialTests, SocialTests, tests);
    writeList(me, a.projectiveTests, ItemLists::ProjectiveTests, ProjectiveTests, tests);
    writeList(me, a.mathMethods, ItemLists::MathMethods, MathMethods, math);
    writeList(me, a.researchMethods, ItemLists::ResearchMethods, ResearchMethods, methods);
    // An empty text leaves the line as the buffer held it and adds nothing to the summary.
    if (!a.otherMathMethod.isEmpty()) {
        math.append(a.otherMathMethod);
        me.setLine(OtherMathMethod, a.otherMathMethod);
    }
    if (!a.otherTests.isEmpty()) {
        tests.append(a.otherTests);
        me.setLine(OtherTests, a.otherTests);
    }
    me.setLine(NoDepartmentFlag, flag(a.noDepartment));
    me.setLine(MeetMeFlag, flag(a.meetMe));
    me.setLine(TestsSummary, tests.text());
    me.setLine(Blank, QString());
    me.setLine(Talk, TalkWords.word(a.talk));

    if (writesTravel(a.cityChoice)) {
        me.setLine(Arrival, ArrivalWords.word(a.arrival));
        me.setLine(Dormitory, DormitoryWords.word(a.dormitory));
        me.setLine(ArrivalDate, a.arrivalDate);
        me.setLine(DepartureDate, a.departureDate);
        if (a.dormitory)
            me.setLine(Passport, a.passport);
        me.setLine(MeetWord, MeetWords.word(a.meetMe));
        if (a.meetMe) {
            me.setLine(DepartureCity, a.departureCity);
            me.setLine(Station, a.station);
        }
    }

    me.setLine(MethodsSummary, methods.text());
    me.setLine(MathSummary, math.text());
    me.setLine(ContactEmail, a.contactEmail);
    me.setLine(EmailOwner, a.emailOwner);
    me.setLine(PublicationEmail, a.publicationEmail);
    me.setLine(OwnStatus, a.ownStatus);
    me.setLine(PassportIssued, a.passportIssued);

    writeList(me, a.rubrics, ItemLists::Rubrics, Rubrics, rubrics);
    me.setLine(RubricsSummary, rubrics.text());
    writeList(me, a.citedAuthors, ItemLists::Authors, CitedAuthors, authors);

    me.setLine(GenreIndex, QString::number(a.genre));
    me.setLine(OtherAuthors, a.otherAuthors);
    me.setLine(StatusIndex, QString::number(a.status));
    // Unlike the other methods and tests, the line above is written even when empty, which clears
    // an older text; only the summary skips an empty one.
    if (!a.otherAuthors.isEmpty())
        authors.append(a.otherAuthors);
    me.setLine(AuthorsSummary, authors.text());

    // The free text: its count, then its lines, every one of them stored.
    const int lines = a.freeTextCount();
    me.setLine(FreeTextCount, QString::number(lines));
    // Needed because setLine ignores a line that does not exist. The buffer only grows here: lines
    // of a longer earlier text stay behind the new ones, and the count keeps readers from taking
    // them.
    me.ensureSize(FreeTextFirst + lines);
    qsizetype start = 0;
    for (int k = 0; k < lines; ++k) {
        // Each line ends at its line feed, the last one included. For "ab\n\n" with a count of 2,
        // the first pass stores "ab" and moves start to 3; the second finds the end at 3 and
        // stores an empty line.
        const qsizetype end = a.freeText.indexOf(u'\n', start);
        me.setLine(FreeTextFirst + k, a.freeText.mid(start, end - start));
        start = end + 1;
    }
}

void checkSavedAgain(const LineText &record, int freeTextLines, const QLocale &locale)
{
    // The trial runs on a copy, so the record stays as it is, whether or not the write throws.
    LineText again = record;
    Answers a = read(again, locale).answers;
    // Pads with empty lines: with 5 lines required and 2 read, three line feeds are added, which
    // makes the write store three more lines.
    if (const int missing = freeTextLines - a.freeTextCount(); missing > 0)
        a.freeText += QString(missing, u'\n');
    write(a, again, locale);
}

void Reading::check(Field field) const
{
    if (const auto it = errors.find(field); it != errors.end())
        throw PlatformError(it->second);
}

Reading read(const LineText &me, const QLocale &locale, const QDate &today)
{
    Reading r;
    Answers &a = r.answers;
    a.surname = me.line(Surname);
    a.firstName = me.line(FirstName);
    a.patronymic = me.line(Patronymic);
    a.otherCity = me.line(City);
    a.cityChoice = OtherCity;
    a.sex = me.lineView(SexCode) == Male ? 0 : 1;

    const QStringView birth = me.lineView(BirthDate);
    if (!Conversions::tryToDate(birth, &a.birthDate, locale, today))
        r.errors[Field::BirthDate] = Messages::notAValidDate(birth.toString());
    else if (QString refusal = PickerDates::refusal(a.birthDate); !refusal.isEmpty())
        r.errors[Field::BirthDate] = std::move(refusal);
    // A date can parse and still be refused by the picker's range, such as one in the year 1700.
    // By then it is already in the answers, so it is cleared here.
    if (r.errors.count(Field::BirthDate))
        a.birthDate = QDate();

    QString error;
    if (!readIndex(me.lineView(StatusIndex), ItemLists::count(ItemLists::Status), &a.status, &error))
        r.errors[Field::Status] = error;
    if (!readIndex(me.lineView(GenreIndex), ItemLists::count(ItemLists::Genres), &a.genre, &error))
        r.errors[Field::Genre] = error;

    a.noDepartment = isTicked(me.lineView(NoDepartmentFlag));
    a.talk = TalkWords.isYes(me.lineView(Talk));
    a.arrival = ArrivalWords.isYes(me.lineView(Arrival));
    a.meetMe = isTicked(me.lineView(MeetMeFlag));
    a.dormitory = DormitoryWords.isYes(me.lineView(Dormitory));

    readList(me, CitedAuthors, a.citedAuthors);
    readList(me, Rubrics, a.rubrics);
    readList(me, PersonalityTests, a.personalityTests);
    readList(me, IntelligenceTests, a.intelligenceTests);
    readList(me, ProjectiveTests, a.projectiveTests);
    readList(me, SocialTests, a.socialTests);
    readList(me, MathMethods, a.mathMethods);
    readList(me, ResearchMethods, a.researchMethods);

    a.arrivalDate = me.line(ArrivalDate);
    a.departureDate = me.line(DepartureDate);
    a.station = me.line(Station);
    a.citizenship = me.line(Citizenship);
    a.yearOfStudy = me.line(YearOfStudy);
    a.university = me.line(University);
    a.universityAbbreviation = me.line(UniversityAbbreviation);
    a.faculty = me.line(Faculty);
    a.department = me.line(Department);
    a.departureCity = me.line(DepartureCity);
    a.passport = me.line(Passport);
    a.otherMathMethod = me.line(OtherMathMethod);
    a.otherTests = me.line(OtherTests);
    a.ownStatus = me.line(OwnStatus);
    a.contactEmail = me.line(ContactEmail);
    a.emailOwner = me.line(EmailOwner);
    a.publicationEmail = me.line(PublicationEmail);
    a.otherAuthors = me.line(OtherAuthors);
    a.passportIssued = me.line(PassportIssued);
    a.workTitle = me.line(WorkTitle);
    a.firstCoAuthor = me.line(FirstCoAuthor);
    a.secondCoAuthor = me.line(SecondCoAuthor);
    a.supervisor = me.line(Supervisor);
    a.supervisorPosition = me.line(SupervisorPosition);

    // The free text: as many of its N lines as the buffer holds; a huge N costs nothing beyond
    // the buffer's end.
    const QStringView countLine = me.lineView(FreeTextCount);
    int n = 0;
    // A count of zero or less is no error and leaves the free text empty.
    if (!Conversions::tryToInt(countLine, &n)) {
        r.errors[Field::FreeText] = Messages::notAValidInteger(countLine.toString());
    } else if (n > 0) {
        // With a count of 1000000 and three lines from FreeTextFirst on, take is 3. qMax covers a
        // buffer that ends before the free text starts.
        const int take = qMin(n, qMax(0, me.size() - FreeTextFirst));
        // Starts at one character per line for the line feeds: two lines of 3 and 5 characters
        // reserve 2 + 3 + 5 = 10, exactly what the second loop appends.
        qsizetype size = take;
        for (int k = 0; k < take; ++k)
            size += me.lineView(FreeTextFirst + k).size();
        a.freeText.reserve(size);
        for (int k = 0; k < take; ++k)
            a.freeText.append(me.lineView(FreeTextFirst + k)).append(u'\n');
    }
    return r;
}

} // namespace RecordCodec
