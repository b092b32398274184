/*
 * Holds the contents of five notebook pages as constant tables, one row per control, and hands out
 * the table for a page number. A row ties a control's form name to the Questionnaire member that
 * stands for it, then gives its parent, position and size, text, place in the focus order, and its
 * items and look where it has them. The members are given as pointers to members, which belong to
 * no particular object, so the tables can be compile-time constants. Parents and label targets are
 * given by name as text, so renaming a control means changing each row that mentions it.
 */
#include "form/FormTable.h"
#include "form/Questionnaire.h"
#include "record/InitialTexts.h"
#include "record/ItemLists.h"

namespace FormTable {
namespace {

using namespace ItemLists;

// Page 0, "Основное": title, co-authors, supervisor and the supervisor's position. Edit9 below
// comes before Edit8 above it in the focus order. Edit7, the second co-author, has no label of its
// own: its name continues Label8's.
constexpr Row MainRows[] = {
    {u"Label7", &Questionnaire::Label7, Page, 8, 18, 50, 13, u"Название", NoTab, Shown, {}, {}, u"Edit5"},
    {u"Label8", &Questionnaire::Label8, Page, 8, 56, 50, 13, u"Соавторы", NoTab, Shown, {}, {}, u"Edit6"},
    {u"Label9", &Questionnaire::Label9, Page, 8, 120, 117, 13, u"Научный руководитель", NoTab, Shown, {}, {}, u"Edit8"},
    {u"Label10", &Questionnaire::Label10, Page, 8, 176, 154, 13, u"Должность и научная степень", NoTab, Shown, {}, {},
        u"Edit9"},
    {u"Edit5", &Questionnaire::Edit5, Page, 72, 16, 265, 21, InitialTexts::WorkTitle, 0, Shown, {}, {}},
    {u"Edit6", &Questionnaire::Edit6, Page, 72, 56, 353, 21, u"", 1, Shown, {}, {}},
    {u"Edit7", &Questionnaire::Edit7, Page, 72, 82, 353, 21, u"", 2, Shown, {}, {}, nullptr, u"Соавторы, второй"},
    {u"Edit9", &Questionnaire::Edit9, Page, 76, 202, 349, 21, u"", 3, Shown, {}, {}},
    {u"Edit8", &Questionnaire::Edit8, Page, 74, 146, 350, 21, u"", 4, Shown, {}, {}},
};

// Page 1, "Рубрика".
constexpr Row RubricRows[] = {
    {u"GroupBox10", &Questionnaire::GroupBox10, Page, 8, 8, 593, 328,
        u"Под какую рубрику подпадает тема вашего доклада?", 0, Shown, {}, {}},
    {u"CheckListBox8", &Questionnaire::CheckListBox8, u"GroupBox10", 7, 16, 583, 306, u"", 0, Shown, items(Rubrics),
        columns(2, WindowColour)},
};

// Page 2, "Жанр и методы".
constexpr Row GenreRows[] = {
    {u"RadioGroup3", &Questionnaire::RadioGroup3, Page, 8, 8, 289, 121, u"Жанр", 0, Shown, items(Genres), selected(4)},
    {u"GroupBox7", &Questionnaire::GroupBox7, Page, 328, 8, 257, 121, u"Использованные математические методы", 1, Shown,
        {}, {}},
    {u"Label32", &Questionnaire::Label32, u"GroupBox7", 24, 84, 37, 13, u"Другой", NoTab, Shown, {}, {}, u"Edit16"},
    {u"CheckListBox6", &Questionnaire::CheckListBox6, u"GroupBox7", 24, 17, 201, 57, u"", 0, Shown, items(MathMethods),
        {NoBorder | MenuColour}},
    {u"Edit16", &Questionnaire::Edit16, u"GroupBox7", 85, 80, 161, 21, u"", 1, Shown, {}, {}},
    {u"GroupBox8", &Questionnaire::GroupBox8, Page, 164, 151, 294, 107, u"Примененные методы исследования", 2, Shown,
        {}, {}},
    {u"CheckListBox7", &Questionnaire::CheckListBox7, u"GroupBox8", 34, 23, 231, 72, u"", 0, Shown,
        items(ResearchMethods), columns(1, NoBorder | MenuColour)},
};

// Page 3, "Тесты и методики". Inside GroupBox4 the focus goes to Edit17 at the bottom first.
constexpr Row TestRows[] = {
    {u"GroupBox4", &Questionnaire::GroupBox4, Page, 13, 12, 593, 313,
        u"Какими  стандартными диагностическими средствами  Вы пользовались?", 0, Shown, {}, {}},
    {u"Label23", &Questionnaire::Label23, u"GroupBox4", 8, 280, 92, 13, u"Другие методики:", NoTab, Shown, {}, {},
        u"Edit17"},
    {u"Edit17", &Questionnaire::Edit17, u"GroupBox4", 120, 277, 457, 21, u"", 0, Shown, {}, {}},
    {u"GroupBox2", &Questionnaire::GroupBox2, u"GroupBox4", 8, 19, 216, 134, u"Личностные методики", 1, Shown, {}, {}},
    {u"CheckListBox2", &Questionnaire::CheckListBox2, u"GroupBox2", 8, 22, 193, 97, u"", 0, Shown,
        items(PersonalityTests), {NoBorder | InactiveBorderColour}},
    {u"GroupBox3", &Questionnaire::GroupBox3, u"GroupBox4", 242, 16, 120, 136, u"Тесты интеллекта", 2, Shown, {}, {}},
    {u"CheckListBox3", &Questionnaire::CheckListBox3, u"GroupBox3", 9, 25, 102, 96, u"", 0, Shown,
        items(IntelligenceTests), {NoBorder | MenuColour}},
    {u"GroupBox5", &Questionnaire::GroupBox5, u"GroupBox4", 380, 16, 185, 161, u"Проективные и семантические", 3, Shown,
        {}, {}},
    {u"CheckListBox4", &Questionnaire::CheckListBox4, u"GroupBox5", 12, 19, 161, 125, u"", 0, Shown,
        items(ProjectiveTests), {NoBorder | MenuColour}},
    {u"GroupBox6", &Questionnaire::GroupBox6, u"GroupBox4", 117, 189, 353, 70,
        u"Социально-психологические и ориентационные", 4, Shown, {}, {ButtonFaceColour}},
    {u"CheckListBox5", &Questionnaire::CheckListBox5, u"GroupBox6", 16, 16, 301, 41, u"", 0, Shown, items(SocialTests),
        columns(2, NoBorder | MenuColour)},
};

// Page 4, "Персоналии". The focus goes to Edit22 at the bottom before the list. Edit22's caption
// "Другие" alone does not say of what: its name does, and the label does not speak for it.
constexpr Row PeopleRows[] = {
    {u"Label30", &Questionnaire::Label30, Page, 104, 4, 369, 13,
        u"Укажите, пожалуйста, на каких авторов вы ссылаетесь в своей работе:", NoTab, Shown, {}, {}, u"CheckListBox1"},
    {u"Label31", &Questionnaire::Label31, Page, 18, 311, 37, 13, u"Другие", NoTab, Shown, {}, {}},
    {u"Edit22", &Questionnaire::Edit22, Page, 74, 307, 509, 21, u"", 0, Shown, {}, {}, nullptr, u"Другие авторы"},
    {u"CheckListBox1", &Questionnaire::CheckListBox1, Page, 4, 21, 606, 273, u"", 1, Shown, items(Authors),
        columns(4, MenuColour)},
};

} // namespace

// The one way to these rows from outside, since the arrays sit in an unnamed namespace. The arrays
// have static storage, so the rows outlive every call.
Table workPage(int index)
{
    // The arrays differ in length, from 2 rows to 11, and so in type; table() turns each into the
    // common return type, which is why every branch goes through it.
    switch (index) {
    // Here labels refer forward: Label7 names Edit5 four rows before Edit5's own row, so the name
    // can be matched to a control only once that later row has been reached.
    case 0:
        return table(MainRows);
    // Focus numbers restart at 0 inside each parent: GroupBox10 is 0 on the page and CheckListBox8
    // is 0 within GroupBox10, with no clash. A control added to a group box takes the next number
    // of that box, not of the page.
    case 1:
        return table(RubricRows);
    // The page's own order is RadioGroup3, GroupBox7, GroupBox8 (0, 1, 2), and GroupBox7 puts
    // CheckListBox6 before Edit16. Label32 carries NoTab and so takes no number between them.
    case 2:
        return table(GenreRows);
    // The deepest nesting: positions count from the direct parent, so CheckListBox2 at 8, 22 in
    // GroupBox2 at 8, 19 in GroupBox4 at 13, 12 lands at 29, 53 on the page. Moving a group box
    // therefore moves all it holds. Each box's row stands above the rows that name it as parent,
    // so a pass from top to bottom meets the parent first.
    case 3:
        return table(TestRows);
    // Takes index 4 and also any number outside 0 to 4, such as -1 or 5, so a wrong index yields
    // this page's rows instead of an error. A further page needs a case of its own above.
    default:
        return table(PeopleRows);
    }
}

} // namespace FormTable
