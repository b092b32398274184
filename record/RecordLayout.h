#pragma once

#include "record/ItemLists.h"

#include <QString>
#include <QStringView>

// The application record: which value stands on which line. Save and Load address lines only
// through these names.
namespace RecordLayout {

// A run of flag lines, one per item of a list, line first + k for item k; the list's items fix
// how many.
struct FlagBlock
{
    int first;
    int count;
    constexpr int line(int item) const { return first + item; }
};

// One of two fixed words, for a ticked and an unticked box.
struct WordPair
{
    const char16_t *yes;
    const char16_t *no;
    QString word(bool ticked) const { return QString::fromUtf16(ticked ? yes : no); }
    bool isYes(QStringView line) const { return line == QStringView(yes); }
};

inline constexpr int Surname = 0;
inline constexpr int FirstName = 1;
inline constexpr int Patronymic = 2;
inline constexpr int SexCode = 3;
inline constexpr int City = 4;
inline constexpr int BirthDate = 5;
inline constexpr int University = 6;
inline constexpr int UniversityAbbreviation = 7;
inline constexpr int Faculty = 8;
inline constexpr int Department = 9;
inline constexpr int WorkTitle = 10;
inline constexpr int CoAuthors = 11;
inline constexpr int Supervisor = 12;
inline constexpr int SupervisorPosition = 13;
inline constexpr int Status = 14;
inline constexpr int YearOfStudy = 15;
inline constexpr int Citizenship = 16;
inline constexpr int Genre = 17;
inline constexpr int OtherTests = 18;
inline constexpr int RubricsSummary = 19;
inline constexpr int TestsSummary = 20;
inline constexpr int Blank = 21;
inline constexpr int Talk = 22;
// The travel block: lines 23 to 30, not written for the host city chosen in the city box
// (writesTravel, travelWritten below).
inline constexpr int Arrival = 23;
inline constexpr int Dormitory = 24;
inline constexpr int ArrivalDate = 25;
inline constexpr int DepartureDate = 26;
inline constexpr int Passport = 27;
inline constexpr int MeetWord = 28;
inline constexpr int DepartureCity = 29;
inline constexpr int Station = 30;
inline constexpr int ContactEmail = 31;
inline constexpr int EmailOwner = 32;
inline constexpr int PublicationEmail = 33;
inline constexpr FlagBlock PersonalityTests {34, ItemLists::count(ItemLists::PersonalityTests)}; // CheckListBox2
inline constexpr FlagBlock IntelligenceTests {41, ItemLists::count(ItemLists::IntelligenceTests)}; // CheckListBox3
inline constexpr FlagBlock SocialTests {48, ItemLists::count(ItemLists::SocialTests)}; // CheckListBox5
inline constexpr FlagBlock ProjectiveTests {54, ItemLists::count(ItemLists::ProjectiveTests)}; // CheckListBox4
inline constexpr FlagBlock MathMethods {63, ItemLists::count(ItemLists::MathMethods)}; // CheckListBox6
inline constexpr FlagBlock ResearchMethods {67, ItemLists::count(ItemLists::ResearchMethods)}; // CheckListBox7
inline constexpr int FirstCoAuthor = 72;
inline constexpr int SecondCoAuthor = 73;
inline constexpr int CityTyped = 74;
inline constexpr int OtherMathMethod = 75;
inline constexpr int MethodsSummary = 76;
inline constexpr int MathSummary = 77;
inline constexpr int AuthorsSummary = 78;
inline constexpr int NoDepartmentFlag = 79;
inline constexpr int MeetMeFlag = 80;
inline constexpr int OwnStatus = 81;
inline constexpr int OtherAuthors = 82;
inline constexpr int StatusIndex = 83;
inline constexpr int PassportIssued = 84;
inline constexpr int GenreIndex = 85;
inline constexpr FlagBlock CitedAuthors {87, ItemLists::count(ItemLists::Authors)}; // CheckListBox1
inline constexpr FlagBlock Rubrics {210, ItemLists::count(ItemLists::Rubrics)}; // CheckListBox8
inline constexpr int FreeTextCount = 253;
inline constexpr int FreeTextFirst = 254;

// The record buffer's template: 307 empty lines, each ended by CR LF, so it counts 307 lines.
inline constexpr int TemplateLineCount = 307;
// The template's lines that exist, 0 to 307: the empty line after the last line break is one of them.
inline constexpr int TemplateSize = TemplateLineCount + 1;

inline constexpr WordPair TalkWords {u"Выступит", u"Не Выступит!"};
inline constexpr WordPair ArrivalWords {u"Приедет", u"НЕ ЕДЕТ"};
inline constexpr WordPair DormitoryWords {u"Надо общежитие", u"Не надо"};
inline constexpr WordPair MeetWords {u"Встречаем", u"НЕ встречаем"};

inline const QString Ticked = QStringLiteral("1");
inline const QString Unticked = QStringLiteral("0");
inline const QString Male = QStringLiteral("М");
inline const QString Female = QStringLiteral("Ж");
inline const QString NoDepartment = QStringLiteral("Отсутствует");
// The city box's item that sends the city to the edit beside it.
inline const QString OtherCity = QStringLiteral("...Другой");
// The host city: its participants travel nowhere, so the travel block is left alone.
inline const QString HostCity = QStringLiteral("Санкт-Петербург");
// The index of "Другое" in the status group, whose own words follow the item's text.
inline constexpr int OtherStatusIndex = 3;

// Cut of the city and of the summary lines.
inline constexpr int MaxValueLength = 255;

inline QString flag(bool ticked)
{
    return ticked ? Ticked : Unticked;
}

inline bool isTicked(QStringView line)
{
    return line == Ticked;
}

// Whether Save writes the travel block (lines 23 to 30) for the city box's text: always, unless
// the box holds exactly the host city.
inline bool writesTravel(QStringView cityChoice)
{
    return cityChoice != HostCity;
}

// Whether a record's travel block was written by the Save that wrote its city, told from the
// city line and the typed-city line: a city typed beside the box ("1") got the block whatever
// it says; a city from the box got it unless it is exactly the host city. The city line holds
// the box's text whole, as the host city is shorter than the cut. A "1" left by an earlier Save
// reads the same: the block then holds that Save's answers.
inline bool travelWritten(QStringView cityLine, QStringView cityTypedLine)
{
    return isTicked(cityTypedLine) || writesTravel(cityLine);
}

// A summary line: each element is written as ", " and its text; the line stops at 255
// characters and later elements are lost.
class Summary
{
public:
    void append(QStringView element)
    {
        if (m_text.size() < MaxValueLength) {
            m_text.append(u", ").append(element);
            m_text.truncate(MaxValueLength);
        }
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace RecordLayout
