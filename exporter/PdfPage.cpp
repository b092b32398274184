#include "exporter/PdfPage.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/CheckLists.h"
#include "exporter/ExportedRecord.h"
#include "exporter/FreeText.h"
#include "record/RecordLayout.h"
#include "record/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>

namespace RL = RecordLayout;

namespace {

// What a page shows, in order: the title with the record's file, then headings, rows of a label
// and its answer, and paragraphs of free text.
struct Block
{
    enum Kind { Title, Heading, Row, Paragraph };
    Kind kind;
    QString text;
    QString value; // a row's answer; the title's file
};

// The blocks of a page, their text as a reader takes it in: each run of spaces, tabs and the
// like one space, none at either end; an empty answer a dash.
class Content
{
public:
    void title(const QString &text, const QString &file)
    {
        add(Block::Title, text, QStringLiteral("Файл заявки: %1").arg(file));
    }
    void heading(const QString &text) { add(Block::Heading, text, QString()); }
    void row(const QString &label, const QString &value)
    {
        add(Block::Row, label, value.trimmed().isEmpty() ? QStringLiteral("—") : value);
    }
    void paragraph(const QString &text) { add(Block::Paragraph, text, QString()); }
    std::vector<Block> take() { return std::move(m_blocks); }

private:
    void add(Block::Kind kind, const QString &text, const QString &value)
    {
        m_blocks.push_back({kind, text.simplified(), value.simplified()});
    }

    std::vector<Block> m_blocks;
};

QString joinedNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p);
    return kept.join(QStringLiteral(", "));
}

std::vector<Block> blocks(const ApplicationRecord &r, const QString &sourcePath, const QStringList &remarks)
{
    Content page;
    page.title(PdfPage::title(r), sourcePath);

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
            page.paragraph(paragraph);
    }

    if (!remarks.isEmpty()) {
        page.heading(QStringLiteral("Замечания"));
        for (const QString &remark : remarks)
            page.paragraph(remark);
    }
    return page.take();
}

QFont pageFont()
{
    QFont font;
    font.setPointSizeF(10);
    // No ligatures: e-mail addresses and names must copy out of the page letter for letter.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// One line of text, laid out: its glyphs, drawn from its top-left corner moved by `origin`.
struct Line
{
    QList<QGlyphRun> runs;
    QPointF origin;
    qreal height = 0;
};

// The text of one size and weight, laid out in lines of a given width. Text in the face's own
// characters is laid out from the face's glyphs alone, with no shaping: the page's fonts are
// loaded once for many pages, and the font database's lock, which every text layout takes and
// all drawing threads share, is not taken again. Text with a character the face lacks, or one
// that is not a glyph of its own (a control character, a soft hyphen, a mark), goes through
// QTextLayout, which finds another font for it.
class Face
{
public:
    Face(const QFont &font, QPaintDevice *device)
        : m_font(font, device)
        , m_raw(QRawFont::fromFont(m_font))
        , m_lineHeight(m_raw.ascent() + m_raw.descent())
    { }

    qreal lineHeight() const { return m_lineHeight; }

    std::vector<Line> lines(const QString &text, qreal width)
    {
        if (!glyphs(text))
            return laidOut(text, width);
        std::vector<Line> out;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype lineStart = 0;
        qreal lineWidth = 0; // up to the segment, with its spaces at the end
        qsizetype segmentStart = 0;
        while (breaks.toNextBoundary() >= 0) {
            const qsizetype segmentEnd = breaks.position();
            if (segmentEnd == 0)
                continue;
            qsizetype inkEnd = segmentEnd;
            while (inkEnd > segmentStart && text.at(inkEnd - 1).isSpace())
                --inkEnd;
            qreal ink = widthOf(segmentStart, inkEnd);
            if (segmentStart > lineStart && lineWidth + ink > width) {
                out.push_back(line(text, lineStart, segmentStart));
                lineStart = segmentStart;
                lineWidth = 0;
            }
            // A word longer than the line on its own is cut where the line ends.
            while (lineStart == segmentStart && ink > width) {
                qsizetype cut = segmentStart + 1;
                for (qreal w = m_advances[segmentStart]; cut < inkEnd && w + m_advances[cut] <= width; ++cut)
                    w += m_advances[cut];
                out.push_back(line(text, lineStart, cut));
                lineStart = segmentStart = cut;
                ink = widthOf(segmentStart, inkEnd);
            }
            lineWidth += widthOf(segmentStart, segmentEnd);
            segmentStart = segmentEnd;
        }
        if (lineStart < text.size() || out.empty())
            out.push_back(line(text, lineStart, text.size()));
        return out;
    }

private:
    struct Glyph
    {
        quint32 index;
        qreal advance;
    };

    // The text's glyphs and advances into m_indexes and m_advances; false when the face alone
    // cannot show it.
    bool glyphs(const QString &text)
    {
        m_indexes.resize(text.size());
        m_advances.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            auto known = m_glyphs.constFind(c.unicode());
            if (known == m_glyphs.cend()) {
                Glyph glyph {0, 0};
                if (c.isPrint() && !c.isSurrogate() && c.category() != QChar::Mark_NonSpacing
                    && c.category() != QChar::Mark_Enclosing && c.category() != QChar::Mark_SpacingCombining) {
                    quint32 index = 0;
                    int count = 1;
                    if (m_raw.glyphIndexesForChars(&c, 1, &index, &count) && count == 1 && index != 0) {
                        QPointF advance;
                        if (m_raw.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::SeparateAdvances))
                            glyph = {index, advance.x()};
                    }
                }
                known = m_glyphs.insert(c.unicode(), glyph);
            }
            if (known->index == 0)
                return false;
            m_indexes[i] = known->index;
            m_advances[i] = known->advance;
        }
        return true;
    }

    qreal widthOf(qsizetype from, qsizetype to) const
    {
        qreal w = 0;
        for (qsizetype i = from; i < to; ++i)
            w += m_advances[i];
        return w;
    }

    // The glyphs from `from` to `to`, without the spaces at the end.
    Line line(const QString &text, qsizetype from, qsizetype to) const
    {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        Line out;
        out.origin = QPointF(0, m_raw.ascent());
        out.height = m_lineHeight;
        if (to == from)
            return out;
        QList<quint32> indexes(m_indexes.cbegin() + from, m_indexes.cbegin() + to);
        QList<QPointF> positions;
        positions.reserve(to - from);
        qreal x = 0;
        for (qsizetype i = from; i < to; ++i) {
            positions.append(QPointF(x, 0));
            x += m_advances[i];
        }
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        out.runs.append(run);
        return out;
    }

    std::vector<Line> laidOut(const QString &text, qreal width) const
    {
        std::vector<Line> out;
        QTextLayout layout(text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(width);
            l.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine l = layout.lineAt(i);
            out.push_back({l.glyphRuns(), QPointF(0, 0), l.height()});
        }
        return out;
    }

    QFont m_font;
    QRawFont m_raw;
    qreal m_lineHeight;
    QHash<char16_t, Glyph> m_glyphs;
    QList<quint32> m_indexes;
    QList<qreal> m_advances;
};

// Draws records' pages on a PDF writer, in the writer's paint rectangle; a page that is full
// goes on to the next.
class PageDrawer
{
public:
    PageDrawer(QPdfWriter &writer, QPainter &painter)
        : m_writer(writer)
        , m_painter(painter)
        , m_area(writer.pageLayout().paintRectPixels(writer.resolution()).size())
        , m_point(writer.resolution() / 72.0)
        , m_text(font(10, false), &writer)
        , m_heading(font(12, true), &writer)
        , m_title(font(18, true), &writer)
    { }

    // Draws the record's pages, the first on the writer's current page, each further one on a
    // new page; returns the count of pages drawn.
    int draw(const ApplicationRecord &record, const PdfPage::BookEntry &entry)
    {
        m_y = 0;
        m_pages = 1;
        m_name = PdfPage::title(record);
        const qreal width = m_area.width();
        const qreal labelWidth = width * 0.35;
        const qreal padding = 1.5 * m_point;
        for (const Block &block : blocks(record, entry.sourcePath, entry.remarks)) {
            switch (block.kind) {
            case Block::Title:
                place(m_title.lines(block.text, width), 0);
                place(m_text.lines(block.value, width), 0);
                m_y += 7.5 * m_point;
                break;
            case Block::Heading: {
                const std::vector<Line> lines = m_heading.lines(block.text, width);
                // A heading stays with the first row below it.
                const qreal below = m_text.lineHeight() + 2 * padding;
                m_y += padding;
                room(lines.front().height + below);
                place(lines, 0);
                break;
            }
            case Block::Row: {
                const std::vector<Line> label = m_text.lines(block.text, labelWidth - 2 * padding);
                const std::vector<Line> value = m_text.lines(block.value, width - labelWidth - 2 * padding);
                const size_t count = std::max(label.size(), value.size());
                std::vector<qreal> heights(count, 0);
                for (const std::vector<Line> *cell : {&label, &value})
                    for (size_t i = 0; i < cell->size(); ++i)
                        heights[i] = std::max(heights[i], cell->at(i).height);
                // A row is kept on one page, unless it is longer than a page.
                const qreal height = std::accumulate(heights.cbegin(), heights.cend(), 2 * padding);
                if (height <= m_area.height())
                    room(height);
                m_y += padding;
                for (size_t i = 0; i < count; ++i) {
                    room(heights[i]);
                    if (i < label.size())
                        draw(label[i], padding);
                    if (i < value.size())
                        draw(value[i], labelWidth + padding);
                    m_y += heights[i];
                }
                m_y += padding;
                break;
            }
            case Block::Paragraph:
                if (block.text.isEmpty())
                    m_y += m_text.lineHeight();
                else
                    place(m_text.lines(block.text, width), 0);
                m_y += m_text.lineHeight() / 2;
                break;
            }
        }
        flush();
        return m_pages;
    }

private:
    static QFont font(qreal points, bool bold)
    {
        QFont f = pageFont();
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }

    // Goes on to a new page unless this much is left on this one.
    void room(qreal height)
    {
        if (m_y > 0 && m_y + height > m_area.height()) {
            flush();
            m_writer.newPage();
            ++m_pages;
            m_y = 0;
            // Each further page says whose it is.
            for (const Line &line : m_text.lines(
                     QStringLiteral("%1 (продолжение, страница %2)").arg(m_name).arg(m_pages), m_area.width())) {
                draw(line, 0);
                m_y += line.height;
            }
            m_y += 4.5 * m_point;
        }
    }

    // The line at the current height, `x` from the left. The page's glyphs of a face are drawn
    // together, once the page is full: one text object a face is shorter to write and to
    // compress than one a line.
    void draw(const Line &line, qreal x)
    {
        const QPointF at = QPointF(x, m_y) + line.origin;
        for (const QGlyphRun &run : line.runs) {
            const QRawFont font = run.rawFont();
            auto drawn = std::find_if(m_drawn.begin(), m_drawn.end(), [&](const Drawn &d) { return d.font == font; });
            if (drawn == m_drawn.end())
                drawn = m_drawn.insert(m_drawn.end(), {font, {}, {}});
            drawn->indexes.append(run.glyphIndexes());
            for (const QPointF &position : run.positions())
                drawn->positions.append(at + position);
        }
    }

    void flush()
    {
        for (Drawn &drawn : m_drawn) {
            QGlyphRun run;
            run.setRawFont(drawn.font);
            run.setGlyphIndexes(drawn.indexes);
            run.setPositions(drawn.positions);
            m_painter.drawGlyphRun(QPointF(), run);
        }
        m_drawn.clear();
    }

    // The lines one below the other from the current height, on as many pages as they take.
    void place(const std::vector<Line> &lines, qreal x)
    {
        for (const Line &line : lines) {
            room(line.height);
            draw(line, x);
            m_y += line.height;
        }
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    const QSizeF m_area;
    const qreal m_point; // a typographic point in the writer's units
    Face m_text;
    Face m_heading;
    Face m_title;
    qreal m_y = 0;
    int m_pages = 1;
    QString m_name; // the title of the record being drawn
    struct Drawn
    {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<Drawn> m_drawn; // on this page, not yet drawn
};

// Why pages are not written when the painter fails, which it does without saying why.
QString notDrawn()
{
    return QStringLiteral("страницы не удалось нарисовать");
}

void setUp(QPdfWriter &writer, const QString &title)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zayavka-export"));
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

std::vector<QString> writeEach(const std::vector<PageFile> &files)
{
    std::vector<QString> written(files.size(), notDrawn());
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    // The first page of each record, and one past the last page; each record's title.
    std::vector<int> firstPages;
    std::vector<QString> titles;
    {
        QPdfWriter writer(&drawn);
        setUp(writer, QString());
        QPainter painter;
        if (!painter.begin(&writer))
            return written;
        PageDrawer drawer(writer, painter);
        int pages = 0;
        for (const PageFile &file : files) {
            if (pages > 0)
                writer.newPage();
            firstPages.push_back(pages);
            const ApplicationRecord record = file.entry.record->read();
            titles.push_back(title(record));
            pages += drawer.draw(record, file.entry);
        }
        firstPages.push_back(pages);
        if (!painter.end())
            return written;
    }
    try {
        QPDF document;
        document.processMemoryFile("pages", drawn.data().constData(), size_t(drawn.data().size()));
        // Each file is the drawn document written out with the record's pages alone in its page
        // tree: what no page of the file uses is not written, and nothing is copied.
        QPDFPageDocumentHelper helper(document);
        helper.pushInheritedAttributesToPage();
        std::vector<QPDFObjectHandle> pages;
        for (const QPDFPageObjectHelper &page : helper.getAllPages())
            pages.push_back(page.getObjectHandle());
        QPDFObjectHandle tree = document.getRoot().getKey("/Pages");
        for (QPDFObjectHandle &page : pages)
            page.replaceKey("/Parent", tree);
        QPDFObjectHandle info = document.getTrailer().getKey("/Info");
        for (size_t k = 0; k < files.size(); ++k) {
            tree.replaceKey("/Kids",
                QPDFObjectHandle::newArray(
                    std::vector<QPDFObjectHandle>(pages.begin() + firstPages[k], pages.begin() + firstPages[k + 1])));
            tree.replaceKey("/Count", QPDFObjectHandle::newInteger(firstPages[k + 1] - firstPages[k]));
            document.updateAllPagesCache();
            info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(titles[k].toStdString()));
            QPDFWriter out(document);
            out.setOutputMemory();
            // The streams as drawn: compressed once, copied as they are.
            out.setStreamDataMode(qpdf_s_preserve);
            out.write();
            const std::shared_ptr<Buffer> bytes = out.getBufferSharedPointer();
            // The page folder removes the leftovers of killed runs, once for all its pages.
            QString error;
            WholeFile::write(files[k].pdfPath,
                QByteArray::fromRawData(
                    reinterpret_cast<const char *>(bytes->getBuffer()), qsizetype(bytes->getSize())),
                WholeFile::Leftovers::LeftToFolder, &error);
            written[k] = error;
        }
    } catch (const std::exception &e) {
        // qpdf could not read what was drawn or write a file: the files not yet written stay unwritten.
        for (QString &error : written)
            if (error == notDrawn())
                error = QString::fromLocal8Bit(e.what());
    }
    return written;
}

int writeBook(const std::vector<BookEntry> &entries, const QString &pdfPath, QString *error,
    const std::function<bool()> &goOn, WholeFile::Replacement *pending)
{
    WholeFile::Replacement own(pdfPath);
    WholeFile::Replacement &file = pending ? *pending : own;
    if (file.open() != WholeFile::Result::Written) {
        *error = file.errorString();
        return -1;
    }
    int pages = 0;
    {
        QPdfWriter writer(file.device());
        setUp(writer, QStringLiteral("Заявки участников"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *error = notDrawn();
            return -1;
        }
        PageDrawer drawer(writer, painter);
        for (const BookEntry &entry : entries) {
            if (goOn && !goOn()) {
                painter.end();
                return -1;
            }
            if (pages > 0)
                writer.newPage();
            pages += drawer.draw(entry.record->read(), entry);
        }
        if (!painter.end()) {
            *error = file.device()->errorString() != QFile().errorString() ? file.errorString() : notDrawn();
            return -1;
        }
    }
    if (!pending && file.commit() != WholeFile::Result::Written) {
        *error = file.errorString();
        return -1;
    }
    return pages;
}

} // namespace PdfPage
