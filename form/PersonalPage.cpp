/*
 * Describes the personal page as a constant table, one row per control: its name, the
 * Questionnaire member it belongs to, its parent, its place and size, its text, its focus place
 * and whether it starts shown. Questionnaire::setUpPersonalPage() hands the table to
 * FormBuilder::build() and then connects the status rule to RadioGroup2. answers() and apply()
 * reach the inputs through the members, so a row and its member belong together. A row in a group
 * box is placed from that box's corner: ComboBox6 at 16, 40 in GroupBox9 at 488, 10 stands at 504,
 * 50 on the page.
 */
#include "form/FormTable.h"
#include "form/Questionnaire.h"
#include "record/InitialTexts.h"
#include "record/ItemLists.h"

namespace FormTable {
namespace {

using namespace ItemLists;

// The record buffer Me stands between DateTimePicker1 and Edit10 in the focus order (place 7);
// it is the window's LineText, not a control. Edit4's caption "Другой" alone does not say of what:
// its name does, and the label does not speak for it.
constexpr Row Rows[] = {
    {u"Label1", &Questionnaire::Label1, Page, 7, 17, 49, 13, u"Фамилия", NoTab, Shown, {}, {}, u"Edit1"},
    {u"Label2", &Questionnaire::Label2, Page, 9, 42, 22, 13, u"Имя", NoTab, Shown, {}, {}, u"Edit2"},
    {u"Label3", &Questionnaire::Label3, Page, 8, 67, 47, 13, u"Отчество", NoTab, Shown, {}, {}, u"Edit3"},
    {u"Label4", &Questionnaire::Label4, Page, 8, 106, 30, 13, u"Город", NoTab, Shown, {}, {}, u"ComboBox1"},
    {u"Label5", &Questionnaire::Label5, Page, 8, 140, 37, 13, u"Другой", NoTab, Shown, {}, {}},
    {u"Label6", &Questionnaire::Label6, Page, 238, 107, 79, 13, u"Дата рождения", NoTab, Shown, {}, {},
        u"DateTimePicker1"},
    {u"Label11", &Questionnaire::Label11, Page, 8, 179, 141, 13, u"Полное наименование вуза", NoTab, Shown, {}, {},
        u"Edit10"},
    {u"Label12", &Questionnaire::Label12, Page, 8, 208, 3, 13, u"", NoTab, Shown, {}, {}},
    {u"Label13", &Questionnaire::Label13, Page, 9, 210, 97, 13, u"Аббревиатура вуза", NoTab, Shown, {}, {}, u"Edit11"},
    {u"Label14", &Questionnaire::Label14, Page, 8, 240, 138, 13, u"Наименование факультета", NoTab, Shown, {}, {},
        u"Edit12"},
    {u"Label15", &Questionnaire::Label15, Page, 8, 272, 147, 13, u"Кафедра или специализация", NoTab, Shown, {}, {},
        u"Edit13"},
    {u"Label22", &Questionnaire::Label22, Page, 240, 138, 67, 13, u"Гражданство", NoTab, Shown, {}, {}, u"ComboBox5"},
    {u"Label25", &Questionnaire::Label25, Page, 472, 119, 58, 13, u"Кто же вы?", NoTab, Hidden, {}, {}, u"Edit18"},
    {u"Edit1", &Questionnaire::Edit1, Page, 72, 13, 145, 21, InitialTexts::Surname, 0, Shown, {}, {}},
    {u"Edit2", &Questionnaire::Edit2, Page, 72, 40, 145, 21, InitialTexts::FirstName, 1, Shown, {}, {}},
    {u"Edit3", &Questionnaire::Edit3, Page, 72, 64, 145, 21, InitialTexts::Patronymic, 2, Shown, {}, {}},
    {u"RadioGroup1", &Questionnaire::RadioGroup1, Page, 248, 10, 137, 73, u"Пол", 3, Shown, items(Sex), selected(-1)},
    {u"ComboBox1", &Questionnaire::ComboBox1, Page, 72, 104, 145, 21, u"...Другой", 4, Shown, items(Cities), {}},
    {u"Edit4", &Questionnaire::Edit4, Page, 72, 136, 145, 21, InitialTexts::OtherCity, 5, Shown, {}, {}, nullptr,
        u"Другой город"},
    {u"DateTimePicker1", &Questionnaire::DateTimePicker1, Page, 327, 104, 113, 18, u"", 6, Shown, {}, {}},
    {u"Edit10", &Questionnaire::Edit10, Page, 168, 176, 417, 21, InitialTexts::University, 8, Shown, {}, {}},
    {u"Edit11", &Questionnaire::Edit11, Page, 168, 208, 169, 21, InitialTexts::UniversityAbbreviation, 9, Shown, {},
        {}},
    {u"Edit12", &Questionnaire::Edit12, Page, 168, 240, 217, 21, InitialTexts::Faculty, 10, Shown, {}, {}},
    {u"Edit13", &Questionnaire::Edit13, Page, 168, 269, 415, 21, InitialTexts::Department, 11, Shown, {}, {}},
    {u"CheckBox1", &Questionnaire::CheckBox1, Page, 8, 296, 193, 17, u"(Нет кафедры или специализации)", 12, Shown, {},
        {CaptionLeft}},
    {u"ComboBox5", &Questionnaire::ComboBox5, Page, 328, 136, 113, 21, InitialTexts::Citizenship, 13, Shown,
        items(Citizenship), {}},
    {u"RadioGroup2", &Questionnaire::RadioGroup2, Page, 384, 10, 105, 73, u"Статус", 14, Shown, items(Status),
        selected(0)},
    {u"GroupBox9", &Questionnaire::GroupBox9, Page, 488, 10, 121, 73, u"", 15, Shown, {}, {}},
    {u"Label24", &Questionnaire::Label24, u"GroupBox9", 11, 11, 95, 13, u"Курс/год обучения", NoTab, Shown, {}, {},
        u"ComboBox6"},
    {u"ComboBox6", &Questionnaire::ComboBox6, u"GroupBox9", 16, 40, 89, 21, u"", 0, Shown, items(YearOfStudy), {}},
    {u"Edit18", &Questionnaire::Edit18, Page, 470, 137, 130, 21, u"", 16, Hidden, {}, {}},
};

} // namespace

// The initial visibility has to be right in the rows themselves. RadioGroup selects its initial
// item before it connects its own signal, and RadioGroup2Click() is bound only after the page is
// built, so selected(0) in RadioGroup2's row runs no rule. Label25 and Edit18 are Hidden to match,
// as the rule leaves them for a status other than OtherStatusIndex; a different initial status
// must be matched in those two rows by hand.
Table personalPage()
{
    // Rows has static storage, so it outlives this call and the result may refer to it. The array
    // takes its length from its initializer and no count is passed here, so a new row needs no
    // number changed beside it.
    return table(Rows);
}

} // namespace FormTable
