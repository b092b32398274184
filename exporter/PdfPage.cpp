#include "exporter/PdfPage.h"

#include "exporter/ApplicationRecord.h"
#include "record/RecordLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace RL = RecordLayout;

namespace {

class Page
{
public:
    void heading(const QString &text)
    {
        closeTable();
        m_html += QStringLiteral("<h2>%1</h2>").arg(text.toHtmlEscaped());
    }
    void row(const QString &label, const QString &value)
    {
        if (!m_inTable) {
            m_html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
            m_inTable = true;
        }
        const QString shown = value.trimmed().isEmpty() ? QStringLiteral("—") : value.toHtmlEscaped();
        m_html += QStringLiteral("<tr><td width=\"35%\">%1</td><td>%2</td></tr>").arg(label.toHtmlEscaped(), shown);
    }
    void paragraph(const QString &html)
    {
        closeTable();
        m_html += QStringLiteral("<p>%1</p>").arg(html);
    }
    QString finish()
    {
        closeTable();
        return m_html;
    }

private:
    void closeTable()
    {
        if (m_inTable)
            m_html += QStringLiteral("</table>");
        m_inTable = false;
    }

    QString m_html;
    bool m_inTable = false;
};

QString joinedNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p);
    return kept.join(QStringLiteral(", "));
}

QFont pageFont()
{
    QFont font;
    font.setPointSizeF(10);
    // No ligatures: e-mail addresses and names must copy out of the page letter for letter.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

namespace PdfPage {

void prepareFonts()
{
    QFontDatabase::families();
    QFontInfo(pageFont()).family();
}

QString title(const ApplicationRecord &record)
{
    const QString name = record.fullName();
    return name.isEmpty() ? QStringLiteral("Заявка без имени") : name;
}

QString html(const ApplicationRecord &r, const QString &sourcePath)
{
    Page page;
    page.paragraph(QStringLiteral("<span style=\"font-size:18pt; font-weight:bold\">%1</span><br>Файл заявки: %2")
                       .arg(title(r).toHtmlEscaped(), sourcePath.toHtmlEscaped()));

    page.heading(QStringLiteral("Личные данные"));
    page.row(QStringLiteral("Пол"), r.isMale() ? QStringLiteral("мужской") : QStringLiteral("женский"));
    page.row(QStringLiteral("Дата рождения"), r.text(RL::BirthDate));
    page.row(QStringLiteral("Город"), r.text(RL::City));
    page.row(QStringLiteral("Гражданство"), r.text(RL::Citizenship));
    page.row(QStringLiteral("Статус"), r.text(RL::Status));
    if (r.hasOwnStatus())
        page.row(QStringLiteral("Свой статус"), r.text(RL::OwnStatus));
    page.row(QStringLiteral("Курс"), r.text(RL::YearOfStudy));

    page.heading(QStringLiteral("Место учёбы"));
    page.row(QStringLiteral("Вуз"), r.text(RL::University));
    page.row(QStringLiteral("Сокращённое название"), r.text(RL::UniversityAbbreviation));
    page.row(QStringLiteral("Факультет"), r.text(RL::Faculty));
    page.row(QStringLiteral("Кафедра или специализация"), r.text(RL::Department));

    page.heading(QStringLiteral("Работа"));
    page.row(QStringLiteral("Название"), r.text(RL::WorkTitle));
    page.row(QStringLiteral("Соавторы"), joinedNonEmpty({r.text(RL::FirstCoAuthor), r.text(RL::SecondCoAuthor)}));
    page.row(QStringLiteral("Научный руководитель"), r.text(RL::Supervisor));
    page.row(QStringLiteral("Должность и степень руководителя"), r.text(RL::SupervisorPosition));
    page.row(QStringLiteral("Жанр"), r.text(RL::Genre));
    page.row(QStringLiteral("Рубрики"), r.summary(RL::RubricsSummary));
    page.row(QStringLiteral("Математические методы"), r.summary(RL::MathSummary));
    page.row(QStringLiteral("Методы исследования"), r.summary(RL::MethodsSummary));
    page.row(QStringLiteral("Тесты и методики"), r.summary(RL::TestsSummary));
    page.row(QStringLiteral("Цитируемые авторы"), r.summary(RL::AuthorsSummary));

    page.heading(QStringLiteral("Выступление и приезд"));
    page.row(QStringLiteral("Выступит с докладом"), yesNo(r.speaks()));
    page.row(QStringLiteral("Приедет"), yesNo(r.arrives()));
    if (r.arrives()) {
        page.row(QStringLiteral("Дата приезда"), r.text(RL::ArrivalDate));
        page.row(QStringLiteral("Дата отъезда"), r.text(RL::DepartureDate));
        page.row(QStringLiteral("Нужно общежитие"), yesNo(r.needsDormitory()));
        if (r.needsDormitory()) {
            page.row(QStringLiteral("Серия и номер паспорта"), r.text(RL::Passport));
            page.row(QStringLiteral("Кем и когда выдан паспорт"), r.text(RL::PassportIssued));
        }
        page.row(QStringLiteral("Встретить на вокзале"), yesNo(r.wantsMeeting()));
        if (r.wantsMeeting()) {
            page.row(QStringLiteral("Вокзал"), r.text(RL::Station));
            page.row(QStringLiteral("Город отправления"), r.text(RL::DepartureCity));
        }
    }

    page.heading(QStringLiteral("Контакты"));
    page.row(QStringLiteral("Контактный e-mail"), r.text(RL::ContactEmail));
    page.row(QStringLiteral("Чей e-mail"), r.text(RL::EmailOwner));
    page.row(QStringLiteral("E-mail для сборника тезисов"), r.text(RL::PublicationEmail));

    const QStringList about = r.freeText();
    if (!about.isEmpty()) {
        page.heading(QStringLiteral("О себе"));
        QStringList escaped;
        for (const QString &line : about)
            escaped.append(line.toHtmlEscaped());
        page.paragraph(escaped.join(QStringLiteral("<br>")));
    }
    return page.finish();
}

bool write(const ApplicationRecord &record, const QString &sourcePath, const QString &pdfPath)
{
    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(title(record));
    writer.setCreator(QStringLiteral("zayavka-export"));

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(pageFont());
    // The width first, so that the text is laid out once.
    const QSizeF area = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    document.setTextWidth(area.width());
    document.setHtml(html(record, sourcePath));
    qreal scale = 1;
    if (document.size().height() > area.height()) {
        // Drawn smaller, the text is laid out wider and wraps less. Laid out at the page's width
        // and scaled to its height it surely fits; search for the largest scale that still does.
        const auto fits = [&](qreal s) {
            document.setTextWidth(area.width() / s);
            return document.size().height() * s <= area.height();
        };
        qreal low = area.height() / document.size().height();
        qreal high = 1;
        for (int step = 0; step < 12; ++step) {
            const qreal middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        scale = low;
        document.setTextWidth(area.width() / scale);
    }
    painter.scale(scale, scale);
    document.drawContents(&painter);
    return painter.end();
}

} // namespace PdfPage
