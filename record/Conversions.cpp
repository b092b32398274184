#include "record/Conversions.h"

#include <limits>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// The order of the fields and the separator of a numeric short date format such as "dd.MM.yyyy".
struct DateShape
{
    Order order = Order::DayMonthYear;
    QChar separator = u'.';
    QString format; // numeric, with a four-digit year
};

// Some locales' short formats name the month ("d MMM yyyy"): a record needs numbers only, so
// such a format keeps its order and its day field, with the month as two digits, the year as
// four, and "." between them unless the format has a separator of its own. A record holds ASCII
// alone, so the separator is the format's first ASCII punctuation (marks of writing direction and
// other scripts' signs are passed over).
DateShape shapeOf(const QString &localeFormat)
{
    DateShape shape;
    QString order;
    QString dayField = QStringLiteral("dd");
    QString monthField = QStringLiteral("MM");
    bool separatorFound = false;
    for (qsizetype i = 0; i < localeFormat.size(); ++i) {
        const QChar c = localeFormat.at(i);
        if (c == u'\'') { // quoted text is not a field
            const qsizetype close = localeFormat.indexOf(u'\'', i + 1);
            i = close < 0 ? localeFormat.size() : close;
            continue;
        }
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype run = 1;
            while (i + run < localeFormat.size() && localeFormat.at(i + run) == c)
                ++run;
            i += run - 1;
            if (c == u'd' && run > 2)
                continue; // a weekday name
            if (order.contains(c))
                continue;
            order.append(c);
            if (c == u'd')
                dayField = QString(run, u'd');
            else if (c == u'M')
                monthField = run > 2 ? QStringLiteral("MM") : QString(run, u'M');
        } else if (!separatorFound && !order.isEmpty() && c.unicode() < 0x80 && c.isPunct()) {
            shape.separator = c;
            separatorFound = true;
        }
    }
    for (QChar field : {QChar(u'd'), QChar(u'M'), QChar(u'y')})
        if (!order.contains(field))
            order.append(field);
    if (order.startsWith(u'M'))
        shape.order = Order::MonthDayYear;
    else if (order.startsWith(u'y'))
        shape.order = Order::YearMonthDay;
    QStringList fields;
    for (QChar field : order)
        fields << (field == u'd' ? dayField : field == u'M' ? monthField : QStringLiteral("yyyy"));
    shape.format = fields.join(shape.separator);
    return shape;
}

// The shape of the locale's short date format. Records are read and written in one locale at a
// time, so the last shape made is kept, for each thread.
const DateShape &shapeFor(const QLocale &locale)
{
    thread_local QString lastFormat;
    thread_local DateShape last = shapeOf(lastFormat);
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format != lastFormat) {
        last = shapeOf(format);
        lastFormat = std::move(format);
    }
    return last;
}

// Reads up to four digits after optional spaces; the count of digits read goes to *digits.
bool scanNumber(QStringView s, qsizetype &pos, int *value, int *digits)
{
    while (pos < s.size() && s.at(pos) == u' ')
        ++pos;
    int n = 0;
    int count = 0;
    while (pos < s.size() && isDigit(s.at(pos))) {
        if (count == 4)
            return false;
        n = n * 10 + (s.at(pos).unicode() - u'0');
        ++count;
        ++pos;
    }
    *value = n;
    *digits = count;
    return count > 0;
}

bool scanChar(QStringView s, qsizetype &pos, QChar c)
{
    while (pos < s.size() && s.at(pos) == u' ')
        ++pos;
    if (pos < s.size() && s.at(pos) == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

namespace Conversions {

bool tryToInt(QStringView text, int *value)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    const QStringView s = text.mid(i);
    if (s.isEmpty())
        return false;

    qsizetype digitsFrom = -1;
    if (s.startsWith(u'$') || s.startsWith(u'x') || s.startsWith(u'X'))
        digitsFrom = 1;
    else if (s.startsWith(u"0x") || s.startsWith(u"0X"))
        digitsFrom = 2;

    if (digitsFrom > 0) {
        if (digitsFrom >= s.size())
            return false;
        quint64 n = 0;
        for (qsizetype k = digitsFrom; k < s.size(); ++k) {
            const int d = hexDigit(s.at(k));
            if (d < 0)
                return false;
            n = n * 16 + quint64(d);
            if (n > 0xFFFFFFFFu)
                return false;
        }
        *value = int(qint32(quint32(n)));
        return true;
    }

    qsizetype k = 0;
    bool negative = false;
    if (s.at(0) == u'-' || s.at(0) == u'+') {
        negative = s.at(0) == u'-';
        k = 1;
    }
    if (k >= s.size())
        return false;
    qint64 n = 0;
    constexpr qint64 Limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; k < s.size(); ++k) {
        if (!isDigit(s.at(k)))
            return false;
        n = n * 10 + (s.at(k).unicode() - u'0');
        if (n > Limit)
            return false;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<qint32>::max())
        return false;
    *value = int(n);
    return true;
}

QString formatDate(const QDate &date, const QLocale &locale)
{
    // A two-digit year would load into another century: always write all four digits. The digits
    // are ASCII whatever the locale writes: the code page has no others.
    return QLocale::c().toString(date, dateFormat(locale));
}

QString dateFormat(const QLocale &locale)
{
    return shapeFor(locale).format;
}

bool tryToDate(QStringView text, QDate *date, const QLocale &locale, const QDate &today)
{
    const DateShape &shape = shapeFor(locale);
    qsizetype pos = 0;
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!scanNumber(text, pos, &n1, &l1) || !scanChar(text, pos, shape.separator) || !scanNumber(text, pos, &n2, &l2))
        return false;
    int day = 0, month = 0, year = 0, yearDigits = 0;
    if (scanChar(text, pos, shape.separator)) {
        if (!scanNumber(text, pos, &n3, &l3))
            return false;
        switch (shape.order) {
        case Order::DayMonthYear:
            day = n1, month = n2, year = n3, yearDigits = l3;
            break;
        case Order::MonthDayYear:
            month = n1, day = n2, year = n3, yearDigits = l3;
            break;
        case Order::YearMonthDay:
            year = n1, yearDigits = l1, month = n2, day = n3;
            break;
        }
    } else {
        // Without a year the two numbers are the day and month in the format's order.
        year = today.year();
        yearDigits = 4;
        if (shape.order == Order::DayMonthYear)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    if (pos != text.size())
        return false;
    if (yearDigits <= 2) {
        const int windowStart = today.year() - 50;
        year += windowStart / 100 * 100;
        if (year < windowStart)
            year += 100;
    }
    if (year < 1 || year > 9999)
        return false;
    const QDate result(year, month, day);
    if (!result.isValid())
        return false;
    *date = result;
    return true;
}

} // namespace Conversions
