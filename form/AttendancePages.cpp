/*
 * Describes two pages of the questionnaire as constant rows and hands each page out as a Table. A
 * row ties a control's name to its Questionnaire member and gives its parent, place, text, tab
 * number and whether it starts shown; some rows add list items, flags, the field a label belongs
 * to or a spoken name. Parents and labelled fields are given by name as text, so the compiler does
 * not notice when a renamed control leaves such a reference behind.
 */
#include "form/FormTable.h"
#include "form/Questionnaire.h"
#include "record/InitialTexts.h"
#include "record/ItemLists.h"

namespace FormTable {
namespace {

using namespace ItemLists;

// "Выступление/приезд". The travel questions inside GroupBox1 start hidden; the arrival,
// meet-me and dormitory rules show them. The two passport fields have no labels; their names say
// what they ask.
constexpr Row AttendanceRows[] = {
    {u"GroupBox1", &Questionnaire::GroupBox1, Page, 16, 72, 585, 241, u"Для иногородних", 0, Shown, {}, {}},
    {u"Label17", &Questionnaire::Label17, u"GroupBox1", 32, 72, 161, 13, u"Ориентировочная дата приезда", NoTab, Hidden,
        {}, {}, u"ComboBox2"},
    {u"Label18", &Questionnaire::Label18, u"GroupBox1", 32, 112, 161, 13, u"Ориентировочная дата отъезда", NoTab,
        Hidden, {}, {}, u"ComboBox3"},
    {u"Label19", &Questionnaire::Label19, u"GroupBox1", 48, 205, 37, 13, u"Вокзал", NoTab, Hidden, {}, {},
        u"ComboBox4"},
    {u"Label20", &Questionnaire::Label20, u"GroupBox1", 274, 204, 98, 13, u"Город отправления", NoTab, Hidden, {}, {},
        u"Edit14"},
    {u"CheckBox3", &Questionnaire::CheckBox3, u"GroupBox1", 32, 24, 137, 25, u"Собираюсь приехать", 0, Shown, {},
        {CaptionLeft}},
    {u"ComboBox2", &Questionnaire::ComboBox2, u"GroupBox1", 208, 70, 118, 21, InitialTexts::ArrivalDate, 1, Hidden,
        items(ArrivalDates), {}},
    {u"ComboBox3", &Questionnaire::ComboBox3, u"GroupBox1", 208, 112, 120, 21, InitialTexts::DepartureDate, 2, Hidden,
        items(DepartureDates), {}},
    {u"ComboBox4", &Questionnaire::ComboBox4, u"GroupBox1", 128, 202, 136, 21, InitialTexts::Station, 3, Hidden,
        items(Stations), {}},
    {u"CheckBox4", &Questionnaire::CheckBox4, u"GroupBox1", 160, 160, 297, 25,
        u"Хочу, чтобы меня встретили на вокзале (в аэропорту)", 4, Hidden, {}, {CaptionLeft}},
    {u"Edit14", &Questionnaire::Edit14, u"GroupBox1", 379, 201, 198, 21, InitialTexts::DepartureCity, 5, Hidden, {},
        {}},
    {u"CheckBox5", &Questionnaire::CheckBox5, u"GroupBox1", 224, 28, 233, 17, u"Нуждаюсь в предоставлении общежития", 6,
        Hidden, {}, {CaptionLeft}},
    {u"Edit15", &Questionnaire::Edit15, u"GroupBox1", 368, 70, 204, 21, InitialTexts::Passport, 7, Hidden, {}, {},
        nullptr, u"Паспорт, серия и номер"},
    {u"Edit23", &Questionnaire::Edit23, u"GroupBox1", 368, 112, 201, 21, InitialTexts::PassportIssued, 8, Hidden, {},
        {}, nullptr, u"Паспорт, кем и когда выдан"},
    {u"CheckBox2", &Questionnaire::CheckBox2, Page, 151, 35, 294, 17,
        u"Я собираюсь выступить с докладом на конференции", 1, Shown, {}, {}},
};

// "Дополнительно". Label27's "е-mail" starts with a Cyrillic letter, the other two with a Latin one.
// Edit21's caption takes two labels, Label28 and Label29: both name it, and its name is the whole
// caption.
constexpr Row AdditionalRows[] = {
    {u"Label26", &Questionnaire::Label26, Page, 16, 32, 91, 13, u"Контактный e-mail", NoTab, Shown, {}, {}, u"Edit19"},
    {u"Label27", &Questionnaire::Label27, Page, 18, 74, 70, 13, u"Чей это е-mail", NoTab, Shown, {}, {}, u"Edit20"},
    {u"Label28", &Questionnaire::Label28, Page, 12, 128, 113, 13, u"e-mail для публикации ", NoTab, Shown, {}, {},
        u"Edit21"},
    {u"Label29", &Questionnaire::Label29, Page, 12, 139, 101, 13, u"в сборнике тезисов", NoTab, Shown, {}, {},
        u"Edit21"},
    {u"Label16", &Questionnaire::Label16, Page, 360, 25, 206, 26,
        u"Что вы хотели бы рассказать о себе на нашем сайте? (Интересы и т.п.)", NoTab, Shown, {}, {WordWrap},
        u"Memo1"},
    {u"Edit19", &Questionnaire::Edit19, Page, 130, 26, 216, 21, u"", 0, Shown, {}, {}},
    {u"Edit20", &Questionnaire::Edit20, Page, 129, 69, 217, 21, InitialTexts::EmailOwner, 1, Shown, {}, {}},
    {u"Edit21", &Questionnaire::Edit21, Page, 131, 128, 217, 21, u"", 2, Shown, {}, {}, nullptr,
        u"e-mail для публикации в сборнике тезисов"},
    {u"Memo1", &Questionnaire::Memo1, Page, 360, 56, 217, 273, u"", 3, Shown, {}, {}},
};

} // namespace

// Inside GroupBox1 only CheckBox3 starts shown, so a new row there that depends on an answer
// should start Hidden too. Tab numbers count separately within each parent: GroupBox1 and
// CheckBox2 are 0 and 1 on the page, and the controls in the box run from 0 to 8 again. CheckBox2
// stands above the box, at y 35 against 72, yet comes after it in tab order.
Table attendancePage()
{
    return table(AttendanceRows);
}

// Every row here sits directly on the page and starts shown, and the four fields take tab numbers
// 0 to 3. Label28 covers y 128 to 140 and Label29 starts at 139, so the two lines read as one
// caption. Edit21's own name repeats their joined text, with Label28's trailing space as the gap
// between them; a change to either label has to be made in that name as well.
Table additionalPage()
{
    return table(AdditionalRows);
}

} // namespace FormTable
