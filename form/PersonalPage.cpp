#include "app/Unit1.h"
#include "form/FormTable.h"

namespace FormTable {
namespace {

constexpr const char16_t *Sex[] = {u"Мужской", u"Женский"};

constexpr const char16_t *Status[] = {u"Студент", u"Аспирант", u"Соискатель", u"Другое"};

constexpr const char16_t *Cities[] = {
    u"...Другой",
    u"Алматы",
    u"Белгород",
    u"Брянск",
    u"Великий Новгород",
    u"Днепропетровск",
    u"Казань",
    u"Киев",
    u"Красноярск",
    u"Львов",
    u"Мелитополь",
    u"Минск",
    u"Москва",
    u"Мурманск",
    u"Нижний Новгород",
    u"Новосибирск",
    u"Одесса",
    u"Омск",
    u"Петрозаводск",
    u"Псков",
    u"Самара",
    u"Санкт-Петербург",
    u"Симферополь",
    u"Хабаровск",
    u"Харьков",
    u"Челябинск",
    u"Якутск",
};

constexpr const char16_t *Citizenship[] = {
    u"РФ",
    u"Украина",
    u"Белоруссия",
    u"Казахстан",
    u"Киргизия",
    u"Литва",
    u"Латвия",
    u"Эстония",
    u"Польша ",
    u"Финляндия",
};

constexpr const char16_t *YearOfStudy[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"-"};

// The record buffer Me stands between DateTimePicker1 and Edit10 in the focus order (place 7);
// it is the window's LineText, not a control.
constexpr Row Rows[] = {
    {u"Label1", &TForm1::Label1, Page, 7, 17, 49, 13, u"Фамилия", NoTab, Shown, {}, {}, u"Edit1"},
    {u"Label2", &TForm1::Label2, Page, 9, 42, 22, 13, u"Имя", NoTab, Shown, {}, {}, u"Edit2"},
    {u"Label3", &TForm1::Label3, Page, 8, 67, 47, 13, u"Отчество", NoTab, Shown, {}, {}, u"Edit3"},
    {u"Label4", &TForm1::Label4, Page, 8, 106, 30, 13, u"Город", NoTab, Shown, {}, {}, u"ComboBox1"},
    {u"Label5", &TForm1::Label5, Page, 8, 140, 37, 13, u"Другой", NoTab, Shown, {}, {}, u"Edit4"},
    {u"Label6", &TForm1::Label6, Page, 238, 107, 79, 13, u"Дата рождения", NoTab, Shown, {}, {}, u"DateTimePicker1"},
    {u"Label11", &TForm1::Label11, Page, 8, 179, 141, 13, u"Полное наименование вуза", NoTab, Shown, {}, {}, u"Edit10"},
    {u"Label12", &TForm1::Label12, Page, 8, 208, 3, 13, u"", NoTab, Shown, {}, {}},
    {u"Label13", &TForm1::Label13, Page, 9, 210, 97, 13, u"Аббревиатура вуза", NoTab, Shown, {}, {}, u"Edit11"},
    {u"Label14", &TForm1::Label14, Page, 8, 240, 138, 13, u"Наименование факультета", NoTab, Shown, {}, {}, u"Edit12"},
    {u"Label15", &TForm1::Label15, Page, 8, 272, 147, 13, u"Кафедра или специализация", NoTab, Shown, {}, {},
        u"Edit13"},
    {u"Label22", &TForm1::Label22, Page, 240, 138, 67, 13, u"Гражданство", NoTab, Shown, {}, {}, u"ComboBox5"},
    {u"Label25", &TForm1::Label25, Page, 472, 119, 58, 13, u"Кто же вы?", NoTab, Hidden, {}, {}, u"Edit18"},
    {u"Edit1", &TForm1::Edit1, Page, 72, 13, 145, 21, u"Иванов", 0, Shown, {}, {}},
    {u"Edit2", &TForm1::Edit2, Page, 72, 40, 145, 21, u"Иван", 1, Shown, {}, {}},
    {u"Edit3", &TForm1::Edit3, Page, 72, 64, 145, 21, u"Иванович", 2, Shown, {}, {}},
    {u"RadioGroup1", &TForm1::RadioGroup1, Page, 248, 10, 137, 73, u"Пол", 3, Shown, items(Sex), selected(-1)},
    {u"ComboBox1", &TForm1::ComboBox1, Page, 72, 104, 145, 21, u"...Другой", 4, Shown, items(Cities), {Sorted}},
    {u"Edit4", &TForm1::Edit4, Page, 72, 136, 145, 21, u"Какой?", 5, Shown, {}, {}},
    {u"DateTimePicker1", &TForm1::DateTimePicker1, Page, 327, 104, 113, 18, u"", 6, Shown, {}, {}},
    {u"Edit10", &TForm1::Edit10, Page, 168, 176, 417, 21, u"Например: Тарвинский государственный университет", 8, Shown,
        {}, {}},
    {u"Edit11", &TForm1::Edit11, Page, 168, 208, 169, 21, u"Например: ТарвГУ", 9, Shown, {}, {}},
    {u"Edit12", &TForm1::Edit12, Page, 168, 240, 217, 21, u"Например: факультет психологии", 10, Shown, {}, {}},
    {u"Edit13", &TForm1::Edit13, Page, 168, 269, 415, 21,
        u"Например: специализация \"Общая психология и психология личности\"", 11, Shown, {}, {}},
    {u"CheckBox1", &TForm1::CheckBox1, Page, 8, 296, 193, 17, u"(Нет кафедры или специализации)", 12, Shown, {},
        {CaptionLeft}},
    {u"ComboBox5", &TForm1::ComboBox5, Page, 328, 136, 113, 21, u"РФ", 13, Shown, items(Citizenship), {}},
    {u"RadioGroup2", &TForm1::RadioGroup2, Page, 384, 10, 105, 73, u"Статус", 14, Shown, items(Status), selected(0)},
    {u"GroupBox9", &TForm1::GroupBox9, Page, 488, 10, 121, 73, u"", 15, Shown, {}, {}},
    {u"Label24", &TForm1::Label24, u"GroupBox9", 11, 11, 95, 13, u"Курс/год обучения", NoTab, Shown, {}, {},
        u"ComboBox6"},
    {u"ComboBox6", &TForm1::ComboBox6, u"GroupBox9", 16, 40, 89, 21, u"", 0, Shown, items(YearOfStudy), {}},
    {u"Edit18", &TForm1::Edit18, Page, 470, 137, 130, 21, u"", 16, Hidden, {}, {}},
};

} // namespace

Table personalPage()
{
    return table(Rows);
}

} // namespace FormTable
