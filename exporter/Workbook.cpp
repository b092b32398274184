/*
 * Writes the exported records as a workbook of eight sheets: two tables with every record, then
 * lists and counts in which superseded records are left out. Workbook::write has the book built in
 * a work folder by writeInCLocale and then copied into the target's replacement by copyInto. One
 * pass over the records fills both tables and gathers a Person and the Counts for the later
 * sheets. All sheets share one Stop and one success flag, so a refused cell or a stop on any of
 * them makes the whole result false. Rows must be written from the top down, which Sheet's row
 * counter sees to.
 */
#include "exporter/Workbook.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/CLocaleScope.h"
#include "exporter/CheckLists.h"
#include "exporter/ExportColumns.h"
#include "exporter/Normalise.h"
#include "exporter/RecordChecks.h"
#include "exporter/RecordDates.h"
#include "record/RecordLayout.h"
#include "record/WholeFile.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

namespace RL = RecordLayout;

namespace {

// A string cell holds at most this many characters.
constexpr qsizetype MaxCellText = 32767;

// The formats belong to the workbook and are gone once it is closed; the sheets only refer to this
// struct, so it has to outlive their last write.
struct Formats
{
    lxw_format *header;
    lxw_format *date;
    lxw_format *dateTime;
    lxw_format *text;
    lxw_format *heading;
};

// Whether the caller still wants the workbook, asked at each row; once it does not, nothing
// more is written and the workbook is not kept.
class Stop
{
public:
    // Only a reference is kept, so the function must outlive this object; in Workbook::write it is
    // the caller's argument and does.
    explicit Stop(const std::function<bool()> &goOn)
        : m_goOn(goOn)
    { }
    bool stopped()
    {
        // The answer is kept: after the first refusal the function is not called again, and every
        // sheet that asks gets the same answer. An empty function means that nobody can stop the
        // work.
        if (!m_stopped && m_goOn)
            m_stopped = !m_goOn();
        return m_stopped;
    }

private:
    const std::function<bool()> &m_goOn;
    bool m_stopped = false;
};

// One sheet, filled row by row; every write's result is kept.
class Sheet
{
public:
    // The flag is shared by all sheets of the book and only ever goes from true to false here.
    // When the library gives no worksheet, the pointer stays null and the methods below write
    // nothing, so callers need no test of their own.
    Sheet(lxw_workbook *book, const char *name, const Formats &formats, Stop &stop, bool &ok)
        : m_sheet(workbook_add_worksheet(book, name))
        , m_formats(formats)
        , m_stop(stop)
        , m_ok(ok)
    {
        m_ok = m_ok && m_sheet;
    }

    // The header row, frozen, with each column's width in characters.
    void header(const QList<std::pair<QString, double>> &columns)
    {
        if (!m_sheet)
            return;
        // The titles go through text() and thus into the current row, which must be row 0: the
        // frozen pane here and the filter in finish() both take the header to be there.
        for (qsizetype c = 0; c < columns.size(); ++c) {
            text(c, columns.at(c).first, m_formats.header);
            check(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), columns.at(c).second, nullptr));
        }
        // Kept for finish(), which sets the filter over this many columns and sets none while it
        // is 0.
        m_columns = int(columns.size());
        worksheet_freeze_panes(m_sheet, 1, 0);
        ++m_row;
    }
    void text(qsizetype column, const QString &value, lxw_format *format = nullptr)
    {
        // An empty value leaves the cell unwritten. Callers still count the column, so the cells
        // after it stay in place.
        if (!m_sheet || value.isEmpty())
            return;
        // The ellipsis counts towards the limit: a text of 40000 characters is cut to 32766, and
        // with the "…" it has exactly 32767.
        const QString cut = value.size() > MaxCellText ? value.left(MaxCellText - 1) + u'…' : value;
        check(worksheet_write_string(
            m_sheet, m_row, lxw_col_t(column), cut.toUtf8().constData(), format ? format : m_formats.text));
    }
    void number(qsizetype column, double value, lxw_format *format = nullptr)
    {
        if (m_sheet)
            check(worksheet_write_number(m_sheet, m_row, lxw_col_t(column), value, format));
    }
    void date(qsizetype column, const QDate &value)
    {
        // An invalid date leaves the cell blank, so the result of RecordDates::travelDay or the
        // date of a birthDate reading can be passed on untested.
        if (!m_sheet || !value.isValid())
            return;
        // Spreadsheets count days from 1900 and take 1900 for a leap year: an earlier date is text.
        if (value < QDate(1900, 3, 1)) {
            text(column, value.toString(QStringLiteral("dd.MM.yyyy")));
            return;
        }
        lxw_datetime d = {value.year(), value.month(), value.day(), 0, 0, 0};
        check(worksheet_write_datetime(m_sheet, m_row, lxw_col_t(column), &d, m_formats.date));
    }
    // The local date and time of the moment, in milliseconds since the epoch.
    void dateTime(qsizetype column, qint64 ms)
    {
        // Zero or less stands for an unknown time and leaves the cell blank, where it would
        // otherwise show the beginning of 1970.
        if (!m_sheet || ms <= 0)
            return;
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms);
        lxw_datetime d = {at.date().year(), at.date().month(), at.date().day(), at.time().hour(), at.time().minute(),
            double(at.time().second())};
        check(worksheet_write_datetime(m_sheet, m_row, lxw_col_t(column), &d, m_formats.dateTime));
    }
    // The participant's number and when the application was received, as every list gives them.
    void received(qsizetype column, const ExportedRecord &e)
    {
        // Fills two columns but cannot move the caller's counter, which is why callers add 2 to it
        // afterwards.
        text(column, e.number);
        dateTime(column + 1, e.modifiedMs);
    }
    // A date cell where the text reads as one, the text otherwise.
    void dateOrText(qsizetype column, const QString &value, const QDate &date)
    {
        if (date.isValid())
            this->date(column, date);
        else
            text(column, value);
    }
    void nextRow()
    {
        ++m_row;
        // Dropping the pointer turns all later calls on this sheet into no-ops, so the loops that
        // fill it need no way out of their own. The other sheets do the same at their own next
        // row, since Stop keeps its answer. The cleared flag makes writeInCLocale return false,
        // and the workbook is not copied to the target.
        if (m_sheet && m_stop.stopped()) {
            m_sheet = nullptr;
            m_ok = false;
        }
    }
    // The filter over the header and the rows written.
    void finish()
    {
        // m_row is the next free row, so after the header and three rows it is 4 and the filter
        // ends at row 3. With the header alone it is 1, and the range still takes in row 1.
        // Anything that should stay outside the filter has to be written after this call.
        if (m_sheet && m_columns > 0)
            check(worksheet_autofilter(m_sheet, 0, 0, m_row > 1 ? m_row - 1 : 1, lxw_col_t(m_columns - 1)));
    }
    // For a sheet without a header row of its own; m_columns stays 0, so finish() would set no
    // filter on it.
    void setWidths(const QList<double> &widths)
    {
        for (qsizetype c = 0; m_sheet && c < widths.size(); ++c)
            check(worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr));
    }
    lxw_row_t row() const { return m_row; }

private:
    // A failure is remembered, not returned: writing goes on, and writeInCLocale looks at the flag
    // once, after the book is closed.
    void check(lxw_error error) { m_ok = m_ok && error == LXW_NO_ERROR; }

    lxw_worksheet *m_sheet;
    const Formats &m_formats;
    Stop &m_stop;
    bool &m_ok;
    lxw_row_t m_row = 0;
    int m_columns = 0;
};

// What the lists and the counts need of a participant, taken while the record is at hand; the
// lists read the record anew for their rows.
struct Person
{
    // Points into the vector of records given to Workbook::write, which has to stay unchanged
    // while the sheets are written.
    const ExportedRecord *entry;
    bool dormitory;
    bool met;
    bool speaks;
    bool male;
    QString citizenship;
    QString station;
    // Positions in CheckLists::rubricNames(), from 0; speakersSheet and Counts use them as indexes
    // without a check.
    QList<int> rubrics; // ticked
    // Valid only when the text names the day itself. For "Раньше 16 апреля" arrival is invalid and
    // its cell stays blank, while arrivalOrder holds the 16th with side -1 for sorting and for the
    // nights.
    QDate arrival;
    QDate departure;
    RecordDates::DayOrder arrivalOrder;
    RecordDates::DayOrder departureOrder;

    // The nights from the day of arrival to that of departure, -1 when either names no day. An
    // arrival "Раньше 16 апреля" counts from the 16th, a departure "Позднее 21 апреля" to the 21st:
    // the nights that are sure.
    qint64 nights() const
    {
        // From 17 to 21 April gives 4, and the same day twice gives 0. A departure before the
        // arrival gives -1 as well, so such a person gets no nights in any list.
        const QDate from = arrivalOrder.date, to = departureOrder.date;
        return from.isValid() && to.isValid() && from <= to ? from.daysTo(to) : -1;
    }
};

Person personOf(const ExportedRecord &e, const ApplicationRecord &r, const Attendance &a, int year)
{
    // The values follow the order of Person's fields. The four flags in a row are all bool, so two
    // of them swapped would still compile; change both places together.
    return {&e, a.dormitory(), a.met(), r.speaks(), r.isMale(), r.text(RL::Citizenship), r.text(RL::Station),
        CheckLists::tickedRubrics(r), RecordDates::travelDay(a.text(RL::ArrivalDate), year),
        RecordDates::travelDay(a.text(RL::DepartureDate), year), RecordDates::dayOrder(a.text(RL::ArrivalDate), year),
        RecordDates::dayOrder(a.text(RL::DepartureDate), year)};
}

// Counts of texts that read alike (Normalise), under their most frequent spelling (the first met
// of those as frequent), most frequent first.
class Tally
{
public:
    void add(const QString &text)
    {
        // The normalised text decides which count a text goes to; the text as typed only competes
        // for the label.
        const QString key = Normalise::words(text);
        auto it = m_index.constFind(key);
        if (it == m_index.cend()) {
            // The new position is the size before the two vectors grow. Both get their entry here,
            // so one index always serves m_counts and m_spellings alike.
            it = m_index.insert(key, m_counts.size());
            m_counts.push_back({QString(), 0});
            m_spellings.emplace_back();
        }
        const QString spelling = text.trimmed().isEmpty() ? QStringLiteral("(не указано)") : text.trimmed();
        std::vector<std::pair<QString, int>> &spellings = m_spellings[*it];
        auto same
            = std::find_if(spellings.begin(), spellings.end(), [&](const auto &s) { return s.first == spelling; });
        if (same == spellings.end())
            same = spellings.insert(spellings.end(), {spelling, 0});
        ++same->second;
        auto &[label, count] = m_counts[*it];
        ++count;
        // The label is chosen anew at each addition. max_element gives the first of equal counts,
        // so a later spelling takes over only when it is strictly more frequent: after "Москва",
        // "МОСКВА", "МОСКВА", if they share a key, the label is "МОСКВА" and the count 3.
        label = std::max_element(spellings.cbegin(), spellings.cend(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first;
    }
    std::vector<std::pair<QString, int>> byCount(const QCollator &collator) const
    {
        // Sorts a copy, so inOrder() keeps the order in which the texts were first met. Equal
        // counts go by the collator's alphabet.
        std::vector<std::pair<QString, int>> out = m_counts;
        std::stable_sort(out.begin(), out.end(), [&](const auto &a, const auto &b) {
            return a.second != b.second ? a.second > b.second : collator.compare(a.first, b.first) < 0;
        });
        return out;
    }
    const std::vector<std::pair<QString, int>> &inOrder() const { return m_counts; }

private:
    QHash<QString, size_t> m_index;
    std::vector<std::pair<QString, int>> m_counts;
    std::vector<std::vector<std::pair<QString, int>>> m_spellings; // of each text, with their counts
};

void compactHeader(Sheet &s)
{
    // The titles stand in the order in which compactRow writes its cells; a column added or moved
    // in one has to be added or moved in the other.
    s.header({{QStringLiteral("ФИО"), 30}, {QStringLiteral("Город"), 16},
        {QStringLiteral("Местный или иногородний"), 13}, {QStringLiteral("Статус"), 14}, {QStringLiteral("Вуз"), 30},
        {QStringLiteral("Название работы"), 40}, {QStringLiteral("Выступит"), 9}, {QStringLiteral("Рубрики"), 30},
        {QStringLiteral("Приедет"), 8}, {QStringLiteral("Дата приезда"), 16}, {QStringLiteral("День приезда"), 11},
        {QStringLiteral("Дата отъезда"), 16}, {QStringLiteral("День отъезда"), 11},
        {QStringLiteral("Нужно общежитие"), 10}, {QStringLiteral("Паспорт"), 16}, {QStringLiteral("Встретить"), 9},
        {QStringLiteral("Вокзал"), 13}, {QStringLiteral("Город отправления"), 16},
        {QStringLiteral("Контактный e-mail"), 24}, {QStringLiteral("Дата рождения"), 11},
        {QStringLiteral("О себе"), 40}, {QStringLiteral("Замечания"), 40}, {QStringLiteral("Повтор"), 30},
        {QStringLiteral("Участник №"), 10}, {QStringLiteral("Получена"), 16}, {QStringLiteral("Файл"), 30}});
}

void compactRow(Sheet &s, const ExportedRecord &e, const ApplicationRecord &r, const Attendance &a, int year)
{
    int c = 0;
    s.text(c++, r.fullName());
    s.text(c++, r.text(RL::City));
    s.text(c++, a.residence());
    s.text(c++, r.statusText());
    s.text(c++, r.text(RL::University));
    s.text(c++, r.text(RL::WorkTitle));
    s.text(c++, yesNo(r.speaks()));
    s.text(c++, CheckLists::joined(CheckLists::ticked(r, CheckLists::List::Rubrics)));
    s.text(c++, a.arrivalAnswer());
    s.text(c++, a.text(RL::ArrivalDate));
    // The day stands beside the text as typed: "17.04" gives a real date that sorts and filters,
    // while for "на днях" this cell is blank and the text next to it still shows the answer.
    s.date(c++, RecordDates::travelDay(a.text(RL::ArrivalDate), year));
    s.text(c++, a.text(RL::DepartureDate));
    s.date(c++, RecordDates::travelDay(a.text(RL::DepartureDate), year));
    s.text(c++, a.dormitoryAnswer());
    s.text(c++, a.text(RL::Passport));
    s.text(c++, a.meetingAnswer());
    s.text(c++, a.text(RL::Station));
    s.text(c++, a.text(RL::DepartureCity));
    s.text(c++, r.text(RL::ContactEmail));
    // Blank for a birth date that is unreadable, ambiguous or out of range. fullRow keeps the text
    // in that case.
    s.date(c++, RecordDates::birthDate(r.text(RL::BirthDate)).date);
    s.text(c++, r.freeText().join(u'\n'));
    s.text(c++, e.problems.join(u'\n'));
    s.text(c++, e.duplicate);
    s.received(c, e);
    c += 2;
    s.text(c++, e.shown);
    s.nextRow();
}

void fullHeader(Sheet &s)
{
    QList<std::pair<QString, double>> columns;
    // Width grows with the title within limits: 20 characters give 18, while 5 give the least
    // width, 10, and 50 the greatest, 30.
    for (const QString &title : ExportColumns::titles())
        columns.append({title, qBound(10.0, title.size() * 0.9, 30.0)});
    s.header(columns);
}

void fullRow(Sheet &s, const ExportedRecord &e, const ApplicationRecord &r)
{
    // Found by its title, once for the run, so the column may move in ExportColumns as long as the
    // title stays the same.
    static const int birth = ExportColumns::column(QStringLiteral("Дата рождения"));
    const QStringList row = ExportColumns::row(r, e.shown, e.duplicate, e.problems);
    for (qsizetype c = 0; c < row.size(); ++c) {
        if (c == birth)
            s.dateOrText(c, row.at(c), RecordDates::birthDate(row.at(c)).date);
        else
            s.text(c, row.at(c));
    }
    s.nextRow();
}

void dormitorySheet(Sheet &s, const std::vector<const Person *> &people)
{
    s.header({{QStringLiteral("ФИО"), 30}, {QStringLiteral("Пол"), 5}, {QStringLiteral("Город"), 16},
        {QStringLiteral("Дата приезда"), 16}, {QStringLiteral("День приезда"), 11},
        {QStringLiteral("Дата отъезда"), 16}, {QStringLiteral("День отъезда"), 11}, {QStringLiteral("Ночей"), 7},
        {QStringLiteral("Гражданство"), 12}, {QStringLiteral("Серия и номер паспорта"), 18},
        {QStringLiteral("Кем и когда выдан паспорт"), 30}, {QStringLiteral("Контактный e-mail"), 24},
        {QStringLiteral("Замечания"), 40}, {QStringLiteral("Участник №"), 10}, {QStringLiteral("Получена"), 16},
        {QStringLiteral("Файл"), 30}});
    for (const Person *p : people) {
        if (!p->dormitory)
            continue;
        // The record is read again for its row, and only for those listed, so that the records'
        // texts need not all be held in memory at once.
        const ApplicationRecord r = p->entry->read();
        int c = 0;
        s.text(c++, r.fullName());
        s.text(c++, r.isMale() ? RL::Male : RL::Female);
        s.text(c++, r.text(RL::City));
        s.text(c++, r.text(RL::ArrivalDate));
        s.date(c++, p->arrival);
        s.text(c++, r.text(RL::DepartureDate));
        s.date(c++, p->departure);
        // The counter moves on outside the condition: an unknown number of nights leaves its cell
        // blank without shifting the cells that follow.
        if (p->nights() >= 0)
            s.number(c, p->nights());
        ++c;
        s.text(c++, r.text(RL::Citizenship));
        s.text(c++, r.text(RL::Passport));
        s.text(c++, r.text(RL::PassportIssued));
        s.text(c++, r.text(RL::ContactEmail));
        s.text(c++, p->entry->problems.join(u'\n'));
        s.received(c, *p->entry);
        c += 2;
        s.text(c++, p->entry->shown);
        s.nextRow();
    }
    s.finish();
}

// The dormitory's beds night by night (Person::nights): all, by sex and by citizenship, for those
// whose days of arrival and departure name a day; those whose do not are counted below.
void bedsSheet(Sheet &s, const std::vector<const Person *> &people)
{
    // The map keeps the nights in date order whatever the order of the people. A night on which
    // nobody stays has no entry and so no row.
    std::map<QDate, std::vector<const Person *>> byNight;
    Tally citizenships;
    int unknown = 0;
    for (const Person *p : people) {
        if (!p->dormitory)
            continue;
        if (p->nights() < 0) {
            ++unknown;
            continue;
        }
        citizenships.add(p->citizenship);
        // The day of departure is not a night: arrival on the 17th and departure on the 21st add
        // the nights of the 17th, 18th, 19th and 20th, the same 4 that nights() gives.
        for (QDate night = p->arrivalOrder.date; night < p->departureOrder.date; night = night.addDays(1))
            byNight[night].push_back(p);
    }
    // Taken after the loop, when the labels and the number of citizenships are final; the header
    // and the cells of each row both follow this order.
    const std::vector<std::pair<QString, int>> countries = citizenships.inOrder();
    QList<std::pair<QString, double>> columns = {{QStringLiteral("Ночь на"), 11}, {QStringLiteral("Мест"), 7},
        {QStringLiteral("Мужчин"), 8}, {QStringLiteral("Женщин"), 8}};
    for (const auto &[country, count] : countries)
        columns.append({QStringLiteral("Гражданство: ") + country, 14});
    s.header(columns);
    for (const auto &[night, guests] : byNight) {
        s.date(0, night);
        s.number(1, double(guests.size()));
        const auto men = std::count_if(guests.cbegin(), guests.cend(), [](const Person *p) { return p->male; });
        s.number(2, double(men));
        s.number(3, double(qsizetype(guests.size()) - men));
        for (size_t k = 0; k < countries.size(); ++k) {
            // A tally gives only labels, so the key is made again from the label. The label for a
            // blank answer is turned back into an empty text first, or it would match none of the
            // people who left the answer blank.
            const QString key = Normalise::words(
                countries[k].first == QStringLiteral("(не указано)") ? QString() : countries[k].first);
            // The first four columns hold the night, the total, the men and the women, so
            // citizenship k stands in column 4 + k.
            s.number(qsizetype(4 + k), double(std::count_if(guests.cbegin(), guests.cend(), [&](const Person *p) {
                return Normalise::words(p->citizenship) == key;
            })));
        }
        s.nextRow();
    }
    s.finish();
    // Written after finish() and one empty row lower, so that the filter takes in only the nights
    // and cannot hide or sort this note.
    if (unknown > 0) {
        s.nextRow();
        s.text(0, QStringLiteral("Дни приезда или отъезда не прочитаны, мест: %1 (см. «Общежитие»)").arg(unknown));
    }
}

// One row a person, by name: the address to write to (the contact e-mail, else the one for the
// book, when well formed; empty when neither is).
void mailingSheet(Sheet &s, const std::vector<const Person *> &people)
{
    s.header({{QStringLiteral("ФИО"), 30}, {QStringLiteral("E-mail"), 28}, {QStringLiteral("Город"), 16},
        {QStringLiteral("Выступит"), 9}, {QStringLiteral("Участник №"), 10}, {QStringLiteral("Получена"), 16},
        {QStringLiteral("Файл"), 30}});
    for (const Person *p : people) {
        const ApplicationRecord r = p->entry->read();
        QString address;
        // The order of the two lines is the order of preference, and the loop stops at the first
        // well-formed address. A person with neither still gets a row, so that the gap can be
        // seen.
        for (const int line : {RL::ContactEmail, RL::PublicationEmail}) {
            if (RecordChecks::wellFormedEmail(r.text(line))) {
                address = r.text(line).trimmed();
                break;
            }
        }
        int c = 0;
        s.text(c++, r.fullName());
        s.text(c++, address);
        s.text(c++, r.text(RL::City));
        s.text(c++, yesNo(r.speaks()));
        s.received(c, *p->entry);
        c += 2;
        s.text(c++, p->entry->shown);
        s.nextRow();
    }
    s.finish();
}

// The list is taken by value because it is sorted here, while the caller's stays by name for the
// sheets that follow. The stable sort keeps that order by name among people with the same day and
// station.
void meetingSheet(Sheet &s, std::vector<const Person *> people, const QCollator &collator)
{
    // By the day of arrival ("Раньше 16 апреля" first, days that cannot be read last), then the
    // station.
    std::stable_sort(people.begin(), people.end(), [&](const Person *a, const Person *b) {
        const RecordDates::DayOrder &x = a->arrivalOrder, &y = b->arrivalOrder;
        if (!(x == y)) {
            if (!x.date.isValid() || !y.date.isValid())
                return x.date.isValid();
            return x < y;
        }
        return collator.compare(a->station, b->station) < 0;
    });
    s.header({{QStringLiteral("ФИО"), 30}, {QStringLiteral("Дата приезда"), 16}, {QStringLiteral("День приезда"), 11},
        {QStringLiteral("Вокзал"), 13}, {QStringLiteral("Город отправления"), 18},
        {QStringLiteral("Контактный e-mail"), 24}, {QStringLiteral("Участник №"), 10}, {QStringLiteral("Получена"), 16},
        {QStringLiteral("Файл"), 30}});
    for (const Person *p : people) {
        if (!p->met)
            continue;
        const ApplicationRecord r = p->entry->read();
        int c = 0;
        s.text(c++, r.fullName());
        s.text(c++, r.text(RL::ArrivalDate));
        s.date(c++, p->arrival);
        s.text(c++, r.text(RL::Station));
        s.text(c++, r.text(RL::DepartureCity));
        s.text(c++, r.text(RL::ContactEmail));
        s.received(c, *p->entry);
        c += 2;
        s.text(c++, p->entry->shown);
        s.nextRow();
    }
    s.finish();
}

void speakersSheet(Sheet &s, const std::vector<const Person *> &people)
{
    s.header({{QStringLiteral("Рубрика"), 36}, {QStringLiteral("ФИО"), 30}, {QStringLiteral("Название работы"), 40},
        {QStringLiteral("Жанр"), 24}, {QStringLiteral("Вуз"), 30}, {QStringLiteral("Город"), 16},
        {QStringLiteral("Контактный e-mail"), 24}, {QStringLiteral("Участник №"), 10}, {QStringLiteral("Получена"), 16},
        {QStringLiteral("Файл"), 30}});
    const QStringList rubrics = CheckLists::rubricNames();
    // One group for each rubric and a last one for speakers who ticked none. Someone who ticked
    // two rubrics stands in both groups, so this sheet may have more rows than there are speakers.
    std::vector<std::vector<const Person *>> byRubric(size_t(rubrics.size()) + 1);
    for (const Person *p : people) {
        if (!p->speaks)
            continue;
        if (p->rubrics.isEmpty())
            byRubric.back().push_back(p);
        for (int k : p->rubrics)
            byRubric[size_t(k)].push_back(p);
    }
    for (size_t k = 0; k < byRubric.size(); ++k) {
        // Only the last group has an index equal to the number of rubrics, and it gets the words
        // in brackets. The rubric is repeated in every row, so a row still tells it after the
        // sheet is filtered or sorted.
        const QString rubric
            = k < size_t(rubrics.size()) ? rubrics.at(qsizetype(k)) : QStringLiteral("(рубрика не выбрана)");
        for (const Person *p : byRubric[k]) {
            const ApplicationRecord r = p->entry->read();
            int c = 0;
            s.text(c++, rubric);
            s.text(c++, r.fullName());
            s.text(c++, r.text(RL::WorkTitle));
            s.text(c++, r.text(RL::Genre));
            s.text(c++, r.text(RL::University));
            s.text(c++, r.text(RL::City));
            s.text(c++, r.text(RL::ContactEmail));
            s.received(c, *p->entry);
            c += 2;
            s.text(c++, p->entry->shown);
            s.nextRow();
        }
    }
    s.finish();
}

// The counts over the participants, each added while its record is at hand.
struct Counts
{
    // Set by the caller to the number of all records, superseded ones included; add() counts only
    // the people it is given, so the two may differ.
    int records = 0;
    int people = 0;
    int local = 0, travels = 0, dormitory = 0, met = 0, speakers = 0;
    Tally cities, statuses, forms;
    // Keyed by the day and the side, not by the text: "17.04" and "17 апреля" share one count,
    // while "Раньше 17 апреля" has its own just before it.
    std::map<RecordDates::DayOrder, int> arrivalDays;
    Tally unreadDays;
    // One pair for each rubric, starting at zero: first the applications that ticked it, then
    // those of them that give a talk.
    std::vector<std::pair<int, int>> byRubric
        = std::vector<std::pair<int, int>>(size_t(CheckLists::rubricNames().size()));

    // The person has to be the one made from the same record, since the day and the rubrics are
    // taken from it and the rest from the record.
    void add(const ApplicationRecord &r, const Attendance &a, const Person &p)
    {
        ++people;
        local += a.local();
        travels += a.travels();
        dormitory += a.dormitory();
        met += a.met();
        speakers += r.speaks();
        // The host city however spelt is one city.
        cities.add(Attendance::namesHostCity(r.text(RL::City)) ? RL::HostCity : r.text(RL::City));
        if (r.speaks())
            forms.add(r.text(RL::Genre));
        statuses.add(r.statusText());
        // Each person who travels adds one to either the days or the unread texts, so the section
        // by day of arrival sums to the number of those who travel.
        if (a.travels()) {
            if (p.arrivalOrder.date.isValid())
                ++arrivalDays[p.arrivalOrder];
            else
                unreadDays.add(r.text(RL::ArrivalDate));
        }
        // A person counts under each ticked rubric, so the sum over the rubrics may exceed the
        // number of people.
        for (int k : p.rubrics) {
            ++byRubric[size_t(k)].first;
            byRubric[size_t(k)].second += r.speaks();
        }
    }
};

void countsSheet(Sheet &s, const Counts &counts, const QCollator &collator, const Formats &formats, int year)
{
    s.setWidths({40, 12, 12});
    const auto line = [&](const QString &label, int count) {
        s.text(0, label);
        s.number(1, count);
        s.nextRow();
    };
    // Leaves an empty row above the title, and puts the column names in the title's row, beside
    // it.
    const auto heading = [&](const QString &title, const QStringList &columns) {
        s.nextRow();
        s.text(0, title, formats.heading);
        for (qsizetype c = 0; c < columns.size(); ++c)
            s.text(c + 1, columns.at(c), formats.header);
        s.nextRow();
    };
    const QStringList rubrics = CheckLists::rubricNames();
    // The names are bound by position to the fields of Counts. Fields of the same type that change
    // places there would swap their numbers here without a compile error, so keep both lists in
    // one order.
    const auto &[records, people, local, travels, dormitory, met, speakers, cities, statuses, forms, arrivalDays,
        unreadDays, byRubric]
        = counts;
    s.text(0, QStringLiteral("Заявки"), formats.heading);
    s.nextRow();
    line(QStringLiteral("Прочитано заявок"), records);
    line(QStringLiteral("Участников (без повторов)"), people);
    line(QStringLiteral("Местных"), local);
    line(QStringLiteral("Иногородних, которые приедут"), travels);
    line(QStringLiteral("Нужно место в общежитии"), dormitory);
    line(QStringLiteral("Встретить на вокзале"), met);
    line(QStringLiteral("Выступят с докладом"), speakers);

    heading(QStringLiteral("По рубрикам"), {QStringLiteral("Заявок"), QStringLiteral("Докладов")});
    // Goes over all rubrics, so one that nobody ticked is shown with zeros; the tallies below have
    // only what was met at least once.
    for (size_t k = 0; k < byRubric.size(); ++k) {
        s.text(0, rubrics.at(qsizetype(k)));
        s.number(1, byRubric[k].first);
        s.number(2, byRubric[k].second);
        s.nextRow();
    }
    heading(QStringLiteral("По городам"), {QStringLiteral("Участников")});
    for (const auto &[city, count] : cities.byCount(collator))
        line(city, count);
    heading(QStringLiteral("По форме доклада"), {QStringLiteral("Докладов")});
    for (const auto &[form, count] : forms.byCount(collator))
        line(form, count);
    heading(QStringLiteral("По статусам"), {QStringLiteral("Участников")});
    for (const auto &[status, count] : statuses.byCount(collator))
        line(status, count);
    heading(QStringLiteral("По дню приезда"), {QStringLiteral("Приедут")});
    // The days in their order, "17.04" with "17 апреля" and "Раньше 16 апреля" first; the texts
    // that name no day after them, as typed.
    for (const auto &[day, count] : arrivalDays)
        line(day.text(year), count);
    for (const auto &[text, count] : unreadDays.inOrder())
        line(text, count);
}

// Copies the finished workbook into the target's replacement a piece at a time (it may be larger
// than what the run keeps in memory), and commits it unless the caller does.
bool copyInto(const QString &from, WholeFile::Replacement &out, bool commit, QString *error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // Opened only once the source is open, so a missing workbook leaves the replacement untouched.
    if (out.open() != WholeFile::Result::Written) {
        *error = out.errorString();
        return false;
    }
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(piece.data(), piece.size());
        if (n < 0) {
            *error = in.errorString();
            return false;
        }
        if (n == 0)
            break;
        // A write that takes fewer bytes than given counts as a failure. Every early return leaves
        // the replacement uncommitted.
        if (out.device()->write(piece.constData(), n) != n) {
            *error = out.errorString();
            return false;
        }
    }
    if (commit && out.commit() != WholeFile::Result::Written) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// Writes the workbook to the file, in the C locale: libxlsxwriter prints widths, heights and
// margins with printf, which must write points. False when it cannot, with the library's words
// in *error and the system's error, if any, in *system (worded by the caller, in the user's
// language).
bool writeInCLocale(const QByteArray &file, const QByteArray &tmpdir, const std::vector<ExportedRecord> &records,
    int year, Stop &stop, QString *error, int *system)
{
    // Lives until the function returns and so covers workbook_close too, which writes out much of
    // the book's XML.
    const CLocaleScope cLocale;
    if (!cLocale.active()) {
        *error = QStringLiteral("не удалось перейти в локаль C, в которой числа книги пишутся с точкой");
        return false;
    }
    lxw_workbook_options options = {};
    // In this mode a row is written out when a later one begins and cannot be changed afterwards,
    // so each sheet has to be filled from the top down.
    options.constant_memory = LXW_TRUE;
    // The library's field is not const. The array is the caller's and outlives the book, which
    // uses the folder until it is closed.
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    options.use_zip64 = LXW_TRUE;
    // Cleared so that a value found after the call is not left from an earlier one; 0 then tells
    // the caller that the system gave no reason.
    errno = 0;
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        *system = errno;
        return false;
    }

    Formats formats;
    formats.header = workbook_add_format(book);
    format_set_bold(formats.header);
    format_set_text_wrap(formats.header);
    format_set_align(formats.header, LXW_ALIGN_VERTICAL_TOP);
    formats.heading = workbook_add_format(book);
    format_set_bold(formats.heading);
    formats.date = workbook_add_format(book);
    format_set_num_format(formats.date, "dd.mm.yyyy");
    formats.dateTime = workbook_add_format(book);
    format_set_num_format(formats.dateTime, "dd.mm.yyyy hh:mm");
    formats.text = workbook_add_format(book);
    // The text format: a value that looks like a number, such as a passport number with leading
    // zeros, stays text when someone edits the cell.
    format_set_num_format(formats.text, "@");

    // Rows go out in order, each sheet's to its own file in the work folder: libxlsxwriter keeps
    // one row in memory, not the sheet. The two tables take the records in the files' order, each
    // read once for both; the lists read again those they list, in their own orders.
    QCollator collator {QLocale(QLocale::Russian, QLocale::Russia)};
    // Declared before the sheets, as each of them keeps a reference to it.
    bool ok = true;
    // The worksheets appear in the book in the order in which they are added here, whatever the
    // order in which they are filled.
    Sheet compact(book, "Главное", formats, stop, ok);
    Sheet full(book, "Все ответы", formats, stop, ok);
    Sheet dormitory(book, "Общежитие", formats, stop, ok);
    Sheet beds(book, "Места по ночам", formats, stop, ok);
    Sheet meeting(book, "Встреча", formats, stop, ok);
    Sheet speakers(book, "Доклады по рубрикам", formats, stop, ok);
    Sheet mailing(book, "Рассылка", formats, stop, ok);
    Sheet totals(book, "Итоги", formats, stop, ok);
    compactHeader(compact);
    fullHeader(full);
    std::vector<Person> people;
    Counts counts;
    counts.records = int(records.size());
    for (const ExportedRecord &e : records) {
        const ApplicationRecord r = e.read();
        const Attendance a(r);
        compactRow(compact, e, r, a, year);
        fullRow(full, e, r);
        // A superseded record is kept in the two tables above, where its row shows the repeat, but
        // goes into no list and no count except the total of records.
        if (e.superseded)
            continue;
        people.push_back(personOf(e, r, a, year));
        counts.add(r, a, people.back());
    }
    compact.finish();
    full.finish();
    // The pointers are taken only now that people is complete: an earlier push_back could have
    // moved its elements and left them dangling.
    std::vector<const Person *> byName;
    byName.reserve(people.size());
    for (const Person &p : people)
        byName.push_back(&p);
    // People with the same name keep the order of their files.
    std::stable_sort(byName.begin(), byName.end(),
        [&](const Person *a, const Person *b) { return collator.compare(a->entry->fullName, b->entry->fullName) < 0; });
    dormitorySheet(dormitory, byName);
    bedsSheet(beds, byName);
    meetingSheet(meeting, byName, collator);
    speakersSheet(speakers, byName);
    mailingSheet(mailing, byName);
    countsSheet(totals, counts, collator, formats, year);

    errno = 0;
    // Called whether or not a cell failed or the work was stopped, because it also frees the book.
    // From here on the worksheets and formats must not be used.
    const lxw_error closed = workbook_close(book);
    // The library's own error comes first in the message; a failure noted only in the flag has no
    // code left to word.
    if (closed != LXW_NO_ERROR || !ok) {
        *system = errno;
        *error = closed != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(closed))
                                        : QStringLiteral("библиотека рабочей книги не приняла ячейку");
        return false;
    }
    return true;
}

} // namespace

namespace Workbook {

bool write(const QString &path, const std::vector<ExportedRecord> &records, int year, QString *error,
    const std::function<bool()> &goOn, WholeFile::Replacement *pending)
{
    Stop stop(goOn);
    // libxlsxwriter writes to a named file: it writes into a private folder beside the target,
    // and the finished file replaces the target only once complete.
    const WholeFile::WorkFolder work(path);
    if (!work.isValid()) {
        *error = work.errorString();
        return false;
    }
    // The file's name inside the work folder does not matter to the result: only its content
    // reaches the target.
    const QString file = work.filePath(QStringLiteral("workbook.xlsx"));
    int system = 0;
    if (!writeInCLocale(QFile::encodeName(file), QFile::encodeName(work.path()), records, year, stop, error, &system)) {
        // The system's reason first, in the user's language, then the library's words.
        if (system != 0)
            *error = error->isEmpty() ? qt_error_string(system)
                                      : QStringLiteral("%1; %2").arg(qt_error_string(system), *error);
        return false;
    }
    // Without a pending replacement this one is filled and committed at once. With one, the
    // content goes there uncommitted and the caller has to commit it, so it can hold the workbook
    // back until other work has succeeded.
    WholeFile::Replacement own(path);
    return copyInto(file, pending ? *pending : own, !pending, error);
}

} // namespace Workbook
