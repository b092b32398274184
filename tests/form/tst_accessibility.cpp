#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"
#include "support/QuestionnaireHost.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// A control itself, or one of a radio group's buttons by its item index.
constexpr int Self = -1;

struct Expected
{
    const char *control;
    int item;
    const char16_t *name;
};

// Every input of the questionnaire and the name it is announced by. Six fields carry names of
// their own that no single caption gives: Edit7, Edit15, Edit23, Edit21, Edit4 and Edit22.
constexpr Expected Names[] = {
    // "О себе"
    {"Edit1", Self, u"Фамилия"},
    {"Edit2", Self, u"Имя"},
    {"Edit3", Self, u"Отчество"},
    {"RadioGroup1", Self, u"Пол"},
    {"RadioGroup1", 0, u"Мужской"},
    {"RadioGroup1", 1, u"Женский"},
    {"ComboBox1", Self, u"Город"},
    {"Edit4", Self, u"Другой город"},
    {"DateTimePicker1", Self, u"Дата рождения"},
    {"Edit10", Self, u"Полное наименование вуза"},
    {"Edit11", Self, u"Аббревиатура вуза"},
    {"Edit12", Self, u"Наименование факультета"},
    {"Edit13", Self, u"Кафедра или специализация"},
    {"CheckBox1", Self, u"(Нет кафедры или специализации)"},
    {"ComboBox5", Self, u"Гражданство"},
    {"RadioGroup2", Self, u"Статус"},
    {"RadioGroup2", 0, u"Студент"},
    {"RadioGroup2", 1, u"Аспирант"},
    {"RadioGroup2", 2, u"Соискатель"},
    {"RadioGroup2", 3, u"Другое"},
    {"ComboBox6", Self, u"Курс/год обучения"},
    {"Edit18", Self, u"Кто же вы?"},
    // "О работе": "Основное"
    {"Edit5", Self, u"Название"},
    {"Edit6", Self, u"Соавторы"},
    {"Edit7", Self, u"Соавторы, второй"},
    {"Edit9", Self, u"Должность и научная степень"},
    {"Edit8", Self, u"Научный руководитель"},
    // "Рубрика"
    {"CheckListBox8", Self, u"Под какую рубрику подпадает тема вашего доклада?"},
    // "Жанр и методы"
    {"RadioGroup3", Self, u"Жанр"},
    {"RadioGroup3", 0, u"\"Есть идея...\"/Постановка проблемы"},
    {"RadioGroup3", 1, u"Пилотажное или эмпирическое исследование"},
    {"RadioGroup3", 2, u"Экспериментальная работа"},
    {"RadioGroup3", 3, u"Описание метода практической работы"},
    {"RadioGroup3", 4, u"Другое"},
    {"CheckListBox6", Self, u"Использованные математические методы"},
    {"Edit16", Self, u"Другой"},
    {"CheckListBox7", Self, u"Примененные методы исследования"},
    // "Тесты и методики"
    {"Edit17", Self, u"Другие методики:"},
    {"CheckListBox2", Self, u"Личностные методики"},
    {"CheckListBox3", Self, u"Тесты интеллекта"},
    {"CheckListBox4", Self, u"Проективные и семантические"},
    {"CheckListBox5", Self, u"Социально-психологические и ориентационные"},
    // "Персоналии"
    {"Edit22", Self, u"Другие авторы"},
    {"CheckListBox1", Self, u"Укажите, пожалуйста, на каких авторов вы ссылаетесь в своей работе:"},
    // "Выступление/приезд"
    {"CheckBox3", Self, u"Собираюсь приехать"},
    {"ComboBox2", Self, u"Ориентировочная дата приезда"},
    {"ComboBox3", Self, u"Ориентировочная дата отъезда"},
    {"ComboBox4", Self, u"Вокзал"},
    {"CheckBox4", Self, u"Хочу, чтобы меня встретили на вокзале (в аэропорту)"},
    {"Edit14", Self, u"Город отправления"},
    {"CheckBox5", Self, u"Нуждаюсь в предоставлении общежития"},
    {"Edit15", Self, u"Паспорт, серия и номер"},
    {"Edit23", Self, u"Паспорт, кем и когда выдан"},
    {"CheckBox2", Self, u"Я собираюсь выступить с докладом на конференции"},
    // "Дополнительно"
    {"Edit19", Self, u"Контактный e-mail"},
    {"Edit20", Self, u"Чей это е-mail"},
    {"Edit21", Self, u"e-mail для публикации в сборнике тезисов"},
    {"Memo1", Self, u"Что вы хотели бы рассказать о себе на нашем сайте? (Интересы и т.п.)"},
};

// The questionnaire's inputs by their form names: edits, combo boxes, check boxes, lists, radio
// groups, the date picker and Memo1. The edits inside a combo box or the date picker are parts
// of those, without form names.
bool isInput(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return w->objectName().startsWith(u"Edit");
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QCheckBox *>(w)
        || qobject_cast<const CheckListBox *>(w) || qobject_cast<const RadioGroup *>(w)
        || qobject_cast<const DatePicker *>(w) || qobject_cast<const MemoBox *>(w);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;

private Q_SLOTS:
    void initTestCase() { w = std::make_unique<QuestionnaireHost>(); }
    void cleanupTestCase() { w.reset(); }

    // The name each input is announced by, read through its accessible interface. Qt on Linux
    // gives an editable combo box its text as its name, as the desktop's combo boxes do there,
    // and its caption through the "labelled by" relation, which screen readers speak first; every
    // other input carries its caption as its name. Hidden fields are named like shown ones.
    void names_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        for (const Expected &e : Names) {
            const QByteArray row = e.item == Self ? QByteArray(e.control) : e.control + QByteArray::number(e.item);
            QTest::newRow(row.constData()) << QString::fromLatin1(e.control) << e.item << QString::fromUtf16(e.name);
        }
    }
    void names()
    {
        QFETCH(QString, control);
        QFETCH(int, item);
        QFETCH(QString, name);
        QWidget *widget = w->findChild<QWidget *>(control);
        QVERIFY(widget);
        if (item != Self) {
            auto *group = qobject_cast<RadioGroup *>(widget);
            QVERIFY(group && item < group->count());
            widget = group->button(item);
        }
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        if (iface->role() == QAccessible::ComboBox) {
            const auto labels = iface->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name), name);
        } else {
            QCOMPARE(iface->text(QAccessible::Name), name);
        }
    }

    // The table above names every input of every page, each once, so that no field added to a
    // page goes unnamed.
    void everyInputIsListed()
    {
        QSet<QString> inputs;
        const auto widgets = w->TabbedNotebook1->findChildren<QWidget *>();
        for (const QWidget *widget : widgets) {
            if (isInput(widget))
                inputs.insert(widget->objectName());
        }
        QSet<QString> listed;
        for (const Expected &e : Names) {
            if (e.item == Self)
                QVERIFY2(!listed.contains(QString::fromLatin1(e.control)), e.control);
            listed.insert(QString::fromLatin1(e.control));
        }
        QCOMPARE(inputs.size(), 23 + 6 + 5 + 8 + 3 + 1 + 1);
        QCOMPARE(listed, inputs);
        // And every button of every radio group.
        const auto groups = w->findChildren<RadioGroup *>();
        QCOMPARE(groups.size(), 3);
        for (auto *group : groups) {
            int buttons = 0;
            for (const Expected &e : Names)
                buttons += e.item != Self && group->objectName() == QLatin1String(e.control);
            QCOMPARE(buttons, group->count());
        }
    }

    // A frame inside a frame is announced by its own title, not by the outer frame's.
    void framesAreAnnouncedByTheirOwnTitles_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("GroupBox2") << QStringLiteral("GroupBox2");
        QTest::newRow("GroupBox6") << QStringLiteral("GroupBox6");
        QTest::newRow("GroupBox1") << QStringLiteral("GroupBox1");
    }
    void framesAreAnnouncedByTheirOwnTitles()
    {
        QFETCH(QString, frame);
        auto *box = w->findChild<QGroupBox *>(frame);
        QVERIFY(box);
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), box->title());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
