#include "exporter/ExportColumns.h"

#include "exporter/ApplicationRecord.h"
#include "record/ItemLists.h"
#include "record/RecordLayout.h"

#include <functional>
#include <vector>

namespace RL = RecordLayout;

namespace {

struct Column
{
    QString title;
    std::function<QString(const ApplicationRecord &)> value;
};

// Builds the column list, one kind of column per method.
class Table
{
public:
    void text(const char16_t *title, int line)
    {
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
    void summary(const char16_t *title, int line)
    {
        add(title, [line](const ApplicationRecord &r) { return r.summary(line); });
    }
    // One column per item of a list, in the list's order, named by the list and the item.
    template<size_t N> void flags(const char16_t *stem, RL::FlagBlock block, const char16_t *const (&items)[N])
    {
        for (int k = 0; k < block.count; ++k)
            list.push_back({QStringLiteral("%1: %2").arg(QString::fromUtf16(stem), QString::fromUtf16(items[k])),
                [line = block.line(k)](const ApplicationRecord &r) { return yesNo(r.ticked(line)); }});
    }
    void add(const char16_t *title, std::function<QString(const ApplicationRecord &)> value)
    {
        list.push_back({QString::fromUtf16(title), std::move(value)});
    }

    std::vector<Column> list;
};

const std::vector<Column> &columns()
{
    static const std::vector<Column> table = [] {
        Table t;
        t.text(u"Фамилия", RL::Surname);
        t.text(u"Имя", RL::FirstName);
        t.text(u"Отчество", RL::Patronymic);
        t.add(u"Пол", [](const ApplicationRecord &r) { return r.isMale() ? RL::Male : RL::Female; });
        t.text(u"Город", RL::City);
        t.text(u"Дата рождения", RL::BirthDate);
        t.text(u"Гражданство", RL::Citizenship);
        t.text(u"Статус", RL::Status);
        t.text(u"Номер статуса", RL::StatusIndex);
        t.text(u"Свой статус", RL::OwnStatus);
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
        t.summary(u"Рубрики", RL::RubricsSummary);
        t.flags(u"Рубрика", RL::Rubrics, ItemLists::Rubrics);
        t.text(u"Жанр", RL::Genre);
        t.text(u"Номер жанра", RL::GenreIndex);
        t.summary(u"Математические методы", RL::MathSummary);
        t.flags(u"Математический метод", RL::MathMethods, ItemLists::MathMethods);
        t.text(u"Другой математический метод", RL::OtherMathMethod);
        t.summary(u"Методы исследования", RL::MethodsSummary);
        t.flags(u"Метод исследования", RL::ResearchMethods, ItemLists::ResearchMethods);
        t.summary(u"Тесты и методики", RL::TestsSummary);
        t.flags(u"Личностная методика", RL::PersonalityTests, ItemLists::PersonalityTests);
        t.flags(u"Тест интеллекта", RL::IntelligenceTests, ItemLists::IntelligenceTests);
        t.flags(u"Проективная или семантическая методика", RL::ProjectiveTests, ItemLists::ProjectiveTests);
        t.flags(u"Социально-психологическая методика", RL::SocialTests, ItemLists::SocialTests);
        t.text(u"Другие методики", RL::OtherTests);
        t.summary(u"Цитируемые авторы", RL::AuthorsSummary);
        t.flags(u"Цитируемый автор", RL::CitedAuthors, ItemLists::Authors);
        t.text(u"Другие цитируемые авторы", RL::OtherAuthors);

        t.answer(u"Выступит с докладом", &ApplicationRecord::speaks);
        t.answer(u"Приедет", &ApplicationRecord::arrives);
        t.text(u"Дата приезда", RL::ArrivalDate);
        t.text(u"Дата отъезда", RL::DepartureDate);
        t.answer(u"Нужно общежитие", &ApplicationRecord::needsDormitory);
        t.text(u"Серия и номер паспорта", RL::Passport);
        t.text(u"Кем и когда выдан паспорт", RL::PassportIssued);
        t.answer(u"Встретить", &ApplicationRecord::wantsMeeting);
        t.text(u"Вокзал", RL::Station);
        t.text(u"Город отправления", RL::DepartureCity);

        t.text(u"Контактный e-mail", RL::ContactEmail);
        t.text(u"Чей e-mail", RL::EmailOwner);
        t.text(u"E-mail для сборника тезисов", RL::PublicationEmail);
        t.add(u"О себе", [](const ApplicationRecord &r) { return r.freeText().join(u'\n'); });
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
    t.append(QStringLiteral("Файл"));
    return t;
}

QStringList row(const ApplicationRecord &record, const QString &path)
{
    QStringList cells;
    cells.reserve(qsizetype(columns().size()) + 1);
    for (const Column &c : columns())
        cells.append(c.value(record));
    cells.append(path);
    return cells;
}

} // namespace ExportColumns
