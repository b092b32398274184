#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <tuple>

// Every answer of the questionnaire, as the form holds it: what Save reads and what Load sets.
// Each comment names the control that holds the answer.
struct Answers
{
    // Empty texts, nothing ticked, no item selected, and each check list as long as its items.
    Answers();

    // "О себе".
    QString surname; // Edit1
    QString firstName; // Edit2
    QString patronymic; // Edit3
    int sex = -1; // RadioGroup1, the index of ItemLists::Sex; -1: none
    QString cityChoice; // ComboBox1's text
    QString otherCity; // Edit4, the city when ComboBox1 says "...Другой"
    QDate birthDate; // DateTimePicker1
    QString university; // Edit10
    QString universityAbbreviation; // Edit11
    QString faculty; // Edit12
    QString department; // Edit13
    bool noDepartment = false; // CheckBox1
    QString citizenship; // ComboBox5
    int status = -1; // RadioGroup2, the index of ItemLists::Status
    QString yearOfStudy; // ComboBox6
    QString ownStatus; // Edit18

    // "О работе".
    QString workTitle; // Edit5
    QString firstCoAuthor; // Edit6
    QString secondCoAuthor; // Edit7
    QString supervisor; // Edit8
    QString supervisorPosition; // Edit9
    QList<bool> rubrics; // CheckListBox8
    int genre = -1; // RadioGroup3, the index of ItemLists::Genres
    QList<bool> mathMethods; // CheckListBox6
    QString otherMathMethod; // Edit16
    QList<bool> researchMethods; // CheckListBox7
    QList<bool> personalityTests; // CheckListBox2
    QList<bool> intelligenceTests; // CheckListBox3
    QList<bool> projectiveTests; // CheckListBox4
    QList<bool> socialTests; // CheckListBox5
    QString otherTests; // Edit17
    QList<bool> citedAuthors; // CheckListBox1
    QString otherAuthors; // Edit22

    // "Выступление/приезд".
    bool talk = false; // CheckBox2
    bool arrival = false; // CheckBox3
    bool meetMe = false; // CheckBox4
    bool dormitory = false; // CheckBox5
    QString arrivalDate; // ComboBox2
    QString departureDate; // ComboBox3
    QString station; // ComboBox4
    QString departureCity; // Edit14
    QString passport; // Edit15
    QString passportIssued; // Edit23

    // "Дополнительно".
    QString contactEmail; // Edit19
    QString emailOwner; // Edit20
    QString publicationEmail; // Edit21
    // Memo1's displayed lines, an empty last line not counted, each followed by a line feed: one
    // text, however many lines a record holds.
    QString freeText;

    // The free text of the lines, and the lines of the free text.
    static QString freeTextOf(const QStringList &lines);
    QStringList freeTextLines() const;
    int freeTextCount() const { return int(freeText.count(u'\n')); }

    bool operator==(const Answers &other) const;
    bool operator!=(const Answers &other) const { return !(*this == other); }

private:
    auto fields() const
    {
        return std::tie(surname, firstName, patronymic, sex, cityChoice, otherCity, birthDate, university,
            universityAbbreviation, faculty, department, noDepartment, citizenship, status, yearOfStudy, ownStatus,
            workTitle, firstCoAuthor, secondCoAuthor, supervisor, supervisorPosition, rubrics, genre, mathMethods,
            otherMathMethod, researchMethods, personalityTests, intelligenceTests, projectiveTests, socialTests,
            otherTests, citedAuthors, otherAuthors, talk, arrival, meetMe, dormitory, arrivalDate, departureDate,
            station, departureCity, passport, passportIssued, contactEmail, emailOwner, publicationEmail, freeText);
    }
};

inline bool Answers::operator==(const Answers &other) const
{
    return fields() == other.fields();
}
