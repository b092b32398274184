#include "exporter/PdfPage.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/CheckLists.h"
#include "exporter/FreeText.h"
#include "record/RecordLayout.h"
#include "record/WholeFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace RL = RecordLayout;

namespace {

class Page
{
public:
    void heading(const QString &text)
    {
        closeTable();
        // Smaller than a default heading, so that an ordinary application fits one page.
        m_html += QStringLiteral("<p style=\"font-size:12pt; font-weight:bold; margin-top:6pt; margin-bottom:2pt\">"
                                 "%1</p>")
                      .arg(text.toHtmlEscaped());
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
    using CheckLists::List;
    page.row(QStringLiteral("Рубрики"), CheckLists::joined(CheckLists::ticked(r, List::Rubrics)));
    page.row(QStringLiteral("Математические методы"), CheckLists::joined(CheckLists::ticked(r, List::MathMethods)));
    page.row(QStringLiteral("Методы исследования"), CheckLists::joined(CheckLists::ticked(r, List::ResearchMethods)));
    page.row(QStringLiteral("Тесты и методики"), CheckLists::joined(CheckLists::ticked(r, List::Tests)));
    page.row(QStringLiteral("Цитируемые авторы"), CheckLists::joined(CheckLists::ticked(r, List::Authors)));

    page.heading(QStringLiteral("Выступление и приезд"));
    page.row(QStringLiteral("Выступит с докладом"), yesNo(r.speaks()));
    const Attendance attendance(r);
    page.row(QStringLiteral("Местный или иногородний"), attendance.residence());
    if (!attendance.local())
        page.row(QStringLiteral("Приедет"), attendance.arrivalAnswer());
    if (attendance.travels()) {
        page.row(QStringLiteral("Дата приезда"), r.text(RL::ArrivalDate));
        page.row(QStringLiteral("Дата отъезда"), r.text(RL::DepartureDate));
        page.row(QStringLiteral("Нужно общежитие"), attendance.dormitoryAnswer());
        if (attendance.dormitory()) {
            page.row(QStringLiteral("Серия и номер паспорта"), r.text(RL::Passport));
            page.row(QStringLiteral("Кем и когда выдан паспорт"), r.text(RL::PassportIssued));
        }
        page.row(QStringLiteral("Встретить на вокзале"), attendance.meetingAnswer());
        if (attendance.met()) {
            page.row(QStringLiteral("Вокзал"), r.text(RL::Station));
            page.row(QStringLiteral("Город отправления"), r.text(RL::DepartureCity));
        }
    }

    page.heading(QStringLiteral("Контакты"));
    page.row(QStringLiteral("Контактный e-mail"), r.text(RL::ContactEmail));
    page.row(QStringLiteral("Чей e-mail"), r.text(RL::EmailOwner));
    page.row(QStringLiteral("E-mail для сборника тезисов"), r.text(RL::PublicationEmail));

    const QStringList about = FreeText::paragraphs(r.freeText());
    if (!about.isEmpty()) {
        page.heading(QStringLiteral("О себе"));
        for (const QString &paragraph : about)
            page.paragraph(paragraph.isEmpty() ? QStringLiteral("&nbsp;") : paragraph.toHtmlEscaped());
    }
    return page.finish();
}

namespace {

// Draws the record's pages, the first on the writer's current page, each further one on a new
// page; returns the count of pages drawn.
int drawRecord(const ApplicationRecord &record, const QString &sourcePath, QPdfWriter &writer, QPainter &painter)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(pageFont());
    document.setDocumentMargin(0);
    // The page's size first, so that the text is laid out once, in pages: a text longer than a
    // page goes on to the next one at the same size.
    const QSizeF area = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    document.setPageSize(area);
    document.setHtml(html(record, sourcePath));
    const int pages = document.pageCount();
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -p * area.height());
        document.drawContents(&painter, QRectF(QPointF(0, p * area.height()), area));
        painter.restore();
    }
    return pages;
}

void setUp(QPdfWriter &writer, const QString &title)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zayavka-export"));
}

} // namespace

std::vector<bool> writeEach(const std::vector<PageFile> &files)
{
    std::vector<bool> written(files.size(), false);
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    // The first page of each record, and one past the last page.
    std::vector<int> firstPages;
    {
        QPdfWriter writer(&drawn);
        setUp(writer, QString());
        QPainter painter;
        if (!painter.begin(&writer))
            return written;
        int pages = 0;
        for (const PageFile &file : files) {
            if (pages > 0)
                writer.newPage();
            firstPages.push_back(pages);
            pages += drawRecord(*file.entry.record, file.entry.sourcePath, writer, painter);
        }
        firstPages.push_back(pages);
        if (!painter.end())
            return written;
    }
    try {
        QPDF document;
        document.processMemoryFile("pages", drawn.data().constData(), size_t(drawn.data().size()));
        const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        const QPDFObjectHandle info = document.getTrailer().getKey("/Info");
        for (size_t k = 0; k < files.size(); ++k) {
            QPDF own;
            own.emptyPDF();
            QPDFPageDocumentHelper ownPages(own);
            for (int p = firstPages[k]; p < firstPages[k + 1]; ++p)
                ownPages.addPage(pages.at(size_t(p)), false);
            QPDFObjectHandle ownInfo = own.copyForeignObject(info);
            ownInfo.replaceKey(
                "/Title", QPDFObjectHandle::newUnicodeString(title(*files[k].entry.record).toStdString()));
            own.getTrailer().replaceKey("/Info", ownInfo);
            QPDFWriter out(own);
            out.setOutputMemory();
            // The streams as drawn: compressed once, copied as they are.
            out.setStreamDataMode(qpdf_s_preserve);
            out.setMinimumPDFVersion(document.getPDFVersion());
            out.write();
            const std::shared_ptr<Buffer> bytes = out.getBufferSharedPointer();
            written[k] = WholeFile::write(files[k].pdfPath,
                QByteArray::fromRawData(
                    reinterpret_cast<const char *>(bytes->getBuffer()), qsizetype(bytes->getSize())));
        }
    } catch (const std::exception &) {
        // qpdf could not read what was drawn or write a file: the files not yet written stay unwritten.
    }
    return written;
}

int writeBook(const std::vector<BookEntry> &entries, const QString &pdfPath)
{
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    int pages = 0;
    {
        QPdfWriter writer(&file);
        setUp(writer, QStringLiteral("Заявки участников"));
        QPainter painter;
        if (!painter.begin(&writer))
            return -1;
        for (const BookEntry &entry : entries) {
            if (pages > 0)
                writer.newPage();
            pages += drawRecord(*entry.record, entry.sourcePath, writer, painter);
        }
        if (!painter.end())
            return -1;
    }
    return WholeFile::commit(file) ? pages : -1;
}

} // namespace PdfPage
