/*
 * Keeps one ordered list of columns, each a title with a function that works out its cell from a
 * record. The list is built on first use, and the headings, the rows and the comparison of two
 * records all walk it, so a column added there appears in each of them. The three closing columns
 * are not answers and have no such function: titles() and row() append them separately, and the
 * two must agree in number and order.
 */
#include "exporter/ExportColumns.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/CheckLists.h"
#include "record/ItemLists.h"
#include "record/RecordLayout.h"

#include <functional>
#include <vector>

namespace RL = RecordLayout;

namespace {

struct Column
{
    QString title;
    // Must depend on the record alone: differing() calls it on two records and compares the
    // results.
    std::function<QString(const ApplicationRecord &)> value;
    bool item = false; // one item of a check list, whose list has a column too
};

// Builds the column list, one kind of column per method.
class Table
{
public:
    void text(const char16_t *title, int line)
    {
        // The function outlives this call, so it captures the line number by value; the record
        // comes in only when a cell is asked for.
        add(title, [line](const ApplicationRecord &r) { return r.text(line); });
    }
    void flag(const char16_t *title, int line)
    {
        add(title, [line](const ApplicationRecord &r) { return yesNo(r.ticked(line)); });
    }
    void answer(const char16_t *title, bool (ApplicationRecord::*yes)() const)
    {
        add(title, [yes](const ApplicationRecord &r) { return yesNo((r.*yes)()); });
    }
    // A check list's answers from its flags, not from the record's cut summary line.
    void checkList(const char16_t *title, CheckLists::List which)
    {
        add(title, [which](const ApplicationRecord &r) { return CheckLists::joined(CheckLists::ticked(r, which)); });
    }
    // A line whose question applies only to some participants: "" for the others.
    void travel(const char16_t *title, int line)
    {
        // Attendance keeps a reference to the record, so it is made anew for each cell and dropped
        // at once, never stored in the column.
        add(title, [line](const ApplicationRecord &r) { return Attendance(r).text(line); });
    }
    void attendance(const char16_t *title, QString (Attendance::*answer)() const)
    {
        add(title, [answer](const ApplicationRecord &r) { return (Attendance(r).*answer)(); });
    }
    // One column per item of a list, in the list's order, named by the list and the item.
    template<size_t N> void flags(const char16_t *stem, RL::FlagBlock block, const char16_t *const (&items)[N])
    {
        // The block's count rules the loop, not N, so the array must name at least as many items
        // as the block has lines, and in the same order: item k is the title for line(k). Each
        // function captures its own line.
        for (int k = 0; k < block.count; ++k)
            list.push_back({QStringLiteral("%1: %2").arg(QString::fromUtf16(stem), QString::fromUtf16(items[k])),
                [line = block.line(k)](const ApplicationRecord &r) { return yesNo(r.ticked(line)); }, true});
    }
    void add(const char16_t *title, std::function<QString(const ApplicationRecord &)> value)
    {
        list.push_back({QString::fromUtf16(title), std::move(value)});
    }

    std::vector<Column> list;
};

const std::vector<Column> &columns()
{
    // A local static is initialised once, even if several threads ask at the same moment; after
    // that the list is only read.
    static const std::vector<Column> table = [] {
        Table t;
        t.text(u"Фамилия", RL::Surname);
        t.text(u"Имя", RL::FirstName);
        t.text(u"Отчество", RL::Patronymic);
        t.add(u"Пол", [](const ApplicationRecord &r) { return r.isMale() ? RL::Male : RL::Female; });
        t.text(u"Город", RL::City);
        t.attendance(u"Местный или иногородний", &Attendance::residence);
        t.text(u"Дата рождения", RL::BirthDate);
        t.text(u"Гражданство", RL::Citizenship);
        t.text(u"Статус", RL::Status);
        t.text(u"Номер статуса", RL::StatusIndex);
        // The line is shown only when the record's status is the applicant's own; otherwise the
        // cell is empty, whatever the line holds.
        t.add(u"Свой статус",
            [](const ApplicationRecord &r) { return r.hasOwnStatus() ? r.text(RL::OwnStatus) : QString(); });
        t.text(u"Курс", RL::YearOfStudy);
        t.text(u"Вуз", RL::University);
        t.text(u"Сокращённое название вуза", RL::UniversityAbbreviation);
        t.text(u"Факультет", RL::Faculty);
        t.text(u"Кафедра или специализация", RL::Department);
        t.flag(u"Без кафедры", RL::NoDepartmentFlag);

        t.text(u"Название работы", RL::WorkTitle);
        t.text(u"Первый соавтор", RL::FirstCoAuthor);
        t.text(u"Второй соавтор", RL::SecondCoAuthor);
        t.text(u"Научный руководитель", RL::Supervisor);
        t.text(u"Должность и степень руководителя", RL::SupervisorPosition);
        // A check list appears twice: as one cell of joined items, then as a yes or no column for
        // each item. Only the first takes part in differing().
        t.checkList(u"Рубрики", CheckLists::List::Rubrics);
        t.flags(u"Рубрика", RL::Rubrics, ItemLists::Rubrics);
        t.text(u"Жанр", RL::Genre);
        t.text(u"Номер жанра", RL::GenreIndex);
        t.checkList(u"Математические методы", CheckLists::List::MathMethods);
        t.flags(u"Математический метод", RL::MathMethods, ItemLists::MathMethods);
        t.text(u"Другой математический метод", RL::OtherMathMethod);
        t.checkList(u"Методы исследования", CheckLists::List::ResearchMethods);
        t.flags(u"Метод исследования", RL::ResearchMethods, ItemLists::ResearchMethods);
        // One list column covers the four blocks of flags that follow, so a change in any of them
        // is reported under this title.
        t.checkList(u"Тесты и методики", CheckLists::List::Tests);
        t.flags(u"Личностная методика", RL::PersonalityTests, ItemLists::PersonalityTests);
        t.flags(u"Тест интеллекта", RL::IntelligenceTests, ItemLists::IntelligenceTests);
        t.flags(u"Проективная или семантическая методика", RL::ProjectiveTests, ItemLists::ProjectiveTests);
        t.flags(u"Социально-психологическая методика", RL::SocialTests, ItemLists::SocialTests);
        t.text(u"Другие методики", RL::OtherTests);
        t.checkList(u"Цитируемые авторы", CheckLists::List::Authors);
        t.flags(u"Цитируемый автор", RL::CitedAuthors, ItemLists::Authors);
        t.text(u"Другие цитируемые авторы", RL::OtherAuthors);

        t.answer(u"Выступит с докладом", &ApplicationRecord::speaks);
        // From here to the departure city each cell goes through Attendance, not straight to the
        // record, so that stale answers do not reach the table.
        t.attendance(u"Приедет", &Attendance::arrivalAnswer);
        t.travel(u"Дата приезда", RL::ArrivalDate);
        t.travel(u"Дата отъезда", RL::DepartureDate);
        t.attendance(u"Нужно общежитие", &Attendance::dormitoryAnswer);
        t.travel(u"Серия и номер паспорта", RL::Passport);
        t.travel(u"Кем и когда выдан паспорт", RL::PassportIssued);
        t.attendance(u"Встретить", &Attendance::meetingAnswer);
        t.travel(u"Вокзал", RL::Station);
        t.travel(u"Город отправления", RL::DepartureCity);

        t.text(u"Контактный e-mail", RL::ContactEmail);
        t.text(u"Чей e-mail", RL::EmailOwner);
        t.text(u"E-mail для сборника тезисов", RL::PublicationEmail);
        // The lines stay apart within one cell, so this cell may hold line breaks.
        t.add(u"О себе", [](const ApplicationRecord &r) { return r.freeText().join(u'\n'); });
        // A member of a local object is not moved on return by itself; without std::move the whole
        // list would be copied.
        return std::move(t.list);
    }();
    return table;
}

} // namespace

namespace ExportColumns {

QStringList titles()
{
    QStringList t;
    for (const Column &c : columns())
        t.append(c.title);
    // These three follow the order in which row() appends the duplicate mark, the problems and the
    // path; changing one side alone would put cells under the wrong headings.
    t.append(QStringLiteral("Повтор"));
    t.append(QStringLiteral("Замечания"));
    t.append(QStringLiteral("Файл"));
    return t;
}

QStringList row(
    const ApplicationRecord &record, const QString &path, const QString &duplicate, const QStringList &problems)
{
    QStringList cells;
    // Three more for the cells that follow the answers.
    cells.reserve(qsizetype(columns().size()) + 3);
    for (const Column &c : columns())
        cells.append(c.value(record));
    cells.append(duplicate);
    cells.append(problems.join(u'\n'));
    cells.append(path);
    return cells;
}

int column(const QString &title)
{
    // The whole title must match, case included; an item's column is found by its full "list:
    // item" title. The titles are put together anew on each call, so a caller with many rows does
    // better to keep the index.
    return int(titles().indexOf(title));
}

QStringList differing(const ApplicationRecord &a, const ApplicationRecord &b)
{
    QStringList titles;
    // Cells are compared as the table shows them, not as the raw lines: if both participants are
    // local, different leftover arrival dates both give "" and do not count. Records whose bytes
    // differ can therefore yield an empty list. The item test comes first, which spares working
    // out those cells.
    for (const Column &c : columns())
        if (!c.item && c.value(a) != c.value(b))
            titles.append(c.title);
    return titles;
}

} // namespace ExportColumns
