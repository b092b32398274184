// Random answers on every page, saved, loaded into a fresh window and saved again: every field comes
// back as it was shown, apart from the documented exceptions, and the second Save writes the first
// Save's record with only the documented lines changed.

#include "app/Application.h"
#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"
#include "record/Cp1251.h"
#include "record/LineText.h"
#include "record/PickerDates.h"
#include "record/RecordFile.h"
#include "record/RecordLayout.h"
#include "support/FormSnapshot.h"
#include "support/RecordCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace RecordLayout;

namespace {

constexpr int Cases = 300;
// The free-text box starts with this many empty lines; a Load writes only the lines it reads.
constexpr int FreshMemoLines = MemoBox::InitialLines;

// Texts that a user can type: Windows-1251 only, with quotes, semicolons, Latin letters, spaces at
// either end, and now and then a text longer than a line read returns.
class RandomTexts
{
public:
    explicit RandomTexts(quint32 seed)
        : m_rng(seed)
    {
        const QString all = Cp1251::decode([] {
            QByteArray b;
            for (int c = 0x20; c < 0x100; ++c)
                b.append(char(c));
            return b;
        }());
        m_any = all + u'\t';
    }

    int number(int below) { return int(m_rng.bounded(below)); }
    bool chance(int percent) { return number(100) < percent; }

    QChar character()
    {
        static const QString cyrillic
            = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        static const QString marks = QStringLiteral("\"';:,.-!?()№«»—–…$%&*+/<>=@[]^_{|}~\\ €‚„");
        const int kind = number(100);
        if (kind < 50)
            return cyrillic.at(number(int(cyrillic.size())));
        if (kind < 62)
            return latin.at(number(int(latin.size())));
        if (kind < 70)
            return QChar(u'0' + number(10));
        if (kind < 82)
            return QChar(u' ');
        if (kind < 94)
            return marks.at(number(int(marks.size())));
        return m_any.at(number(int(m_any.size())));
    }

    QString text(int length)
    {
        QString s;
        s.reserve(length);
        for (int i = 0; i < length; ++i)
            s.append(character());
        return s;
    }

    // A field's text: mostly short, sometimes empty, sometimes with spaces at its ends, and with
    // `longPercent` chance longer than a line read returns.
    QString field(int longPercent = 0)
    {
        if (chance(10))
            return QString();
        if (chance(longPercent))
            return text(LineText::MaxLineRead + 1 + number(1000));
        QString s = text(1 + (chance(85) ? number(30) : number(300)));
        if (chance(10))
            s.prepend(QString(1 + number(3), u' '));
        if (chance(10))
            s.append(QString(1 + number(3), u' '));
        return s;
    }

    // Free text: paragraphs of words, some longer than the box is wide, some with no word break.
    QString freeText()
    {
        if (chance(10))
            return QString();
        QStringList paragraphs;
        const int count = chance(80) ? number(12) : number(80);
        for (int p = 0; p < count; ++p) {
            QStringList words;
            const int n = chance(30) ? 0 : number(chance(80) ? 12 : 80);
            for (int k = 0; k < n; ++k)
                words << text(1 + (chance(95) ? number(12) : number(200))).simplified();
            QString paragraph = words.join(u' ');
            if (chance(10))
                paragraph.append(QString(1 + number(4), u' '));
            paragraphs << paragraph;
        }
        return paragraphs.join(u'\n');
    }

    QDate date()
    {
        qint64 first = PickerDates::First.toJulianDay();
        qint64 last = PickerDates::Last.toJulianDay();
        if (chance(70)) {
            first = QDate(1900, 1, 1).toJulianDay();
            last = QDate(2010, 12, 31).toJulianDay();
        }
        const QDate d = QDate::fromJulianDay(first + qint64(m_rng.bounded(quint64(last - first + 1))));
        return d == PickerDates::Zero ? d.addDays(1) : d;
    }

private:
    QRandomGenerator m_rng;
    QString m_any;
};

void fillIn(TForm1 &w, RandomTexts &a)
{
    // Fields whose line Load reads whole may be longer than a line read returns; the co-authors and
    // the own status also stand inside other lines, so they stay short.
    for (QLineEdit *e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit8, w.Edit9, w.Edit10, w.Edit11, w.Edit12,
             w.Edit13, w.Edit14, w.Edit15, w.Edit16, w.Edit17, w.Edit19, w.Edit20, w.Edit21, w.Edit22, w.Edit23})
        e->setText(a.field(3));
    for (QLineEdit *e : {w.Edit6, w.Edit7, w.Edit18})
        e->setText(a.field());

    const int city = a.number(100);
    if (city < 30)
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(OtherCity));
    else if (city < 45)
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(HostCity));
    else if (city < 80)
        w.ComboBox1->setCurrentIndex(a.number(w.ComboBox1->count()));
    else
        w.ComboBox1->setEditText(a.field());
    for (QComboBox *c : {w.ComboBox2, w.ComboBox3, w.ComboBox4, w.ComboBox5, w.ComboBox6}) {
        if (c->count() > 0 && a.chance(60))
            c->setCurrentIndex(a.number(c->count()));
        else
            c->setEditText(a.field(3));
    }

    w.RadioGroup1->setItemIndex(a.number(3) - 1);
    w.RadioGroup2->setItemIndex(a.chance(5) ? -1 : a.number(w.RadioGroup2->count()));
    w.RadioGroup3->setItemIndex(a.chance(5) ? -1 : a.number(w.RadioGroup3->count()));

    // Ticked as a user would, in any order: the arrival box's rule unticks the two boxes under it.
    QList<QCheckBox *> boxes {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5};
    for (int i = 0; i < 8; ++i)
        boxes.at(a.number(int(boxes.size())))->setChecked(a.chance(60));

    for (CheckListBox *l : {w.CheckListBox1, w.CheckListBox2, w.CheckListBox3, w.CheckListBox4, w.CheckListBox5,
             w.CheckListBox6, w.CheckListBox7, w.CheckListBox8}) {
        static const int densities[] = {0, 10, 50, 100};
        const int density = densities[a.number(4)];
        for (int i = 0; i < l->count(); ++i)
            l->setChecked(i, a.chance(density));
    }
    w.DateTimePicker1->setPickerDate(a.date());
    w.Memo1->setPlainText(a.freeText());
}

// What a fresh window shows after loading the record that a window showing `shown`, with these
// displayed lines of free text, saved.
FormValues expectedAfterLoad(FormValues e, QStringList memo)
{
    const bool host = e[QStringLiteral("ComboBox1")] == HostCity;
    const QString city
        = e[QStringLiteral("ComboBox1")] == OtherCity ? e[QStringLiteral("Edit4")] : e[QStringLiteral("ComboBox1")];
    e[QStringLiteral("Edit4")] = city.left(MaxValueLength);
    e[QStringLiteral("ComboBox1")] = OtherCity;
    if (e[QStringLiteral("CheckBox1")] == QStringLiteral("1"))
        e[QStringLiteral("Edit13")] = NoDepartment;
    e[QStringLiteral("RadioGroup1")]
        = e[QStringLiteral("RadioGroup1")] == QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1");
    // Lines that Save left alone come from the buffer, the template's empty lines here.
    const auto empty = [&e](std::initializer_list<const char16_t *> names) {
        for (const char16_t *name : names)
            e[QString::fromUtf16(name)] = QString();
    };
    if (host) {
        empty({u"ComboBox2", u"ComboBox3", u"ComboBox4", u"Edit14", u"Edit15"});
        e[QStringLiteral("CheckBox3")] = e[QStringLiteral("CheckBox5")] = QStringLiteral("0");
    } else {
        if (e[QStringLiteral("CheckBox5")] != QStringLiteral("1"))
            empty({u"Edit15"});
        if (e[QStringLiteral("CheckBox4")] != QStringLiteral("1"))
            empty({u"Edit14", u"ComboBox4"});
    }
    // A line read returns at most 4096 characters.
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != QStringLiteral("Memo1"))
            it.value() = it.value().left(LineText::MaxLineRead);
    // The free text fills the fresh box's first lines; the box's other lines stay.
    while (memo.size() < FreshMemoLines)
        memo.append(QString());
    e[QStringLiteral("Memo1")] = memo.join(u'\n');
    return e;
}

// The record a Save of that fresh window writes, from the first Save's record.
QStringList expectedSecondSave(QStringList lines, const FormValues &shown, int freeTextLines)
{
    for (QString &line : lines)
        line = line.left(LineText::MaxLineRead);
    // The city now comes from Edit4, and the travel block is written, as the city is not the host's.
    lines[CityTyped] = Ticked;
    if (shown[QStringLiteral("ComboBox1")] == HostCity) {
        lines[Arrival] = ArrivalWords.word(false);
        lines[Dormitory] = DormitoryWords.word(false);
        lines[MeetWord] = MeetWords.word(shown[QStringLiteral("CheckBox4")] == QStringLiteral("1"));
    }
    lines[FreeTextCount] = QString::number(std::max(freeTextLines, FreshMemoLines));
    return lines;
}

QStringList recordLines(const QByteArray &bytes)
{
    return Cp1251::decode(bytes).split(QStringLiteral("\r\n"));
}

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Creating a window costs more than a whole case, so two windows serve every case: one shows
    // the answers, the other loads them. Each is first set back to what a fresh window holds where
    // the case does not set every value itself: the record buffer of the one that saves, the free
    // text of the one that loads (a Load writes only the lines it reads).
    std::unique_ptr<TForm1> m_shown;
    std::unique_ptr<TForm1> m_loader;
    LineText m_freshBuffer;
    QString m_freshMemo;

private Q_SLOTS:
    void initTestCase()
    {
        Application::setUp(*qApp);
        m_shown = std::make_unique<TForm1>();
        m_loader = std::make_unique<TForm1>();
        m_freshBuffer = m_loader->Me;
        m_freshMemo = m_loader->Memo1->toPlainText();
        QCOMPARE(m_loader->Memo1->count(), FreshMemoLines);
    }
    void cleanupTestCase()
    {
        m_shown.reset();
        m_loader.reset();
    }

    void randomAnswersComeBack_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= Cases; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void randomAnswersComeBack()
    {
        QFETCH(quint32, seed);
        const QString first = m_dir.filePath(QStringLiteral("first.zay"));
        const QString second = m_dir.filePath(QStringLiteral("second.zay"));
        const QString third = m_dir.filePath(QStringLiteral("third.zay"));

        RandomTexts answers(seed);
        m_shown->Me = m_freshBuffer;
        fillIn(*m_shown, answers);
        const FormValues shown = formValues(*m_shown);
        const QStringList freeText = m_shown->Memo1->lines();
        m_shown->saveTo(first);

        TForm1 &w = *m_loader;
        w.Memo1->setPlainText(m_freshMemo);
        w.loadFrom(first);
        const FormValues loaded = formValues(w);
        const FormValues expected = expectedAfterLoad(shown, freeText);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (it.key() != QStringLiteral("Memo1"))
                QVERIFY2(loaded.value(it.key()) == it.value(),
                    qPrintable(QStringLiteral("%1: shown \"%2\", loaded \"%3\", expected \"%4\"")
                                   .arg(it.key(), shown.value(it.key()).left(300), loaded.value(it.key()).left(300),
                                       it.value().left(300))));
        QCOMPARE(loaded.value(QStringLiteral("Memo1")), expected.value(QStringLiteral("Memo1")));

        w.saveTo(second);
        const QStringList expectedLines
            = expectedSecondSave(recordLines(fileBytes(first)), shown, int(freeText.size()));
        const QStringList secondLines = recordLines(fileBytes(second));
        QCOMPARE(secondLines.size(), expectedLines.size());
        for (int i = 0; i < expectedLines.size(); ++i)
            QVERIFY2(secondLines.at(i) == expectedLines.at(i),
                qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                               .arg(i)
                               .arg(secondLines.at(i).left(300), expectedLines.at(i).left(300))));

        // From then on the record and the form agree: a Load and a Save give the same bytes.
        w.loadFrom(second);
        w.saveTo(third);
        QCOMPARE(fileBytes(third), fileBytes(second));
    }
};

QTEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
