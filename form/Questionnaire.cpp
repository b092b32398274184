#include "form/Questionnaire.h"

#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/DatePickerAccessible.h"
#include "form/FieldText.h"
#include "form/FormBuilder.h"
#include "form/FrameStyle.h"
#include "form/LineEditAccessible.h"
#include "form/MemoBox.h"
#include "form/NotebookAccessibility.h"
#include "form/RadioGroup.h"
#include "record/RecordCodec.h"
#include "record/RecordLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <type_traits>
#include <variant>

using RecordCodec::Field;

namespace {

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

QList<bool> ticks(const CheckListBox *list)
{
    QList<bool> ticked;
    ticked.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        ticked.append(list->checked(i));
    return ticked;
}

void setTicks(CheckListBox *list, const QList<bool> &ticked)
{
    for (int i = 0; i < ticked.size(); ++i)
        list->setChecked(i, ticked.at(i));
}

// A text set from a record highlights its item in the box's list, or none when it is no item.
// Setting the index again would put the item's text, or none, into the field before the text.
void setComboText(QComboBox *combo, const QString &text)
{
    const int item = combo->findText(text);
    if (item != combo->currentIndex())
        combo->setCurrentIndex(item);
    setFieldText(combo, text);
}

// A notebook; its tab strip is announced by `strip`.
QTabWidget *makeNotebook(const QString &name, const QString &strip, QWidget *parent)
{
    auto *notebook = new QTabWidget(parent);
    notebook->setObjectName(name);
    notebook->tabBar()->setAccessibleName(strip);
    notebook->setStyle(FrameStyle::instance());
    return notebook;
}

QList<QWidget *> addPages(QTabWidget *notebook, std::initializer_list<QString> tabs)
{
    QList<QWidget *> pages;
    for (const QString &tab : tabs) {
        auto *page = new NotebookPage(tab, notebook);
        notebook->addTab(page, tab);
        pages.append(page);
    }
    return pages;
}

// Builds one page from its table, hands each control to its field of the questionnaire and
// appends the page's focus order to `focus`.
void buildPage(Questionnaire &form, QWidget *page, const FormTable::Table &table, QList<QWidget *> &focus)
{
    const FormBuilder::Page built = FormBuilder::build(page, table);
    auto widget = built.widgets.cbegin();
    for (const FormTable::Row &row : table) {
        std::visit(
            [&](auto field) {
                using Control = std::remove_reference_t<decltype(form.*field)>;
                form.*field = static_cast<Control>(*widget);
            },
            row.target);
        ++widget;
    }
    focus += built.focus;
}

} // namespace

QTabWidget *Questionnaire::setUp(QWidget *parent)
{
    NotebookAccessibility::install();
    LineEditAccessible::install();
    DatePickerAccessible::install();
    TabbedNotebook1 = makeNotebook(QStringLiteral("TabbedNotebook1"), QStringLiteral("Разделы анкеты"), parent);
    const QList<QWidget *> top = addPages(TabbedNotebook1,
        {QStringLiteral("О себе"), QStringLiteral("О работе"), QStringLiteral("Выступление/приезд"),
            QStringLiteral("Дополнительно")});
    TabbedNotebook1->setMinimumSize(NotebookWidth, NotebookHeight);

    // The nested notebook fills the work page.
    TabbedNotebook2 = makeNotebook(QStringLiteral("TabbedNotebook2"), QStringLiteral("Разделы о работе"), top.at(1));
    auto *fill = new QVBoxLayout(top.at(1));
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(TabbedNotebook2);
    const QList<QWidget *> work = addPages(TabbedNotebook2,
        {QStringLiteral("Основное"), QStringLiteral("Рубрика"), QStringLiteral("Жанр и методы"),
            QStringLiteral("Тесты и методики"), QStringLiteral("Персоналии")});

    // One focus order: the top tab strip, the personal page, then the nested notebook as a whole
    // (its strip is its focus proxy), so that the notebook itself is not met a second time after
    // the last page, then the work pages, the attendance and the additional page.
    QList<QWidget *> focus {TabbedNotebook1->tabBar()};
    buildPage(*this, top.at(0), FormTable::personalPage(), focus);
    focus.append(TabbedNotebook2);
    for (int i = 0; i < work.size(); ++i)
        buildPage(*this, work.at(i), FormTable::workPage(i), focus);
    buildPage(*this, top.at(2), FormTable::attendancePage(), focus);
    buildPage(*this, top.at(3), FormTable::additionalPage(), focus);
    for (qsizetype i = 1; i < focus.size(); ++i)
        QWidget::setTabOrder(focus.at(i - 1), focus.at(i));
    // The tab strip has the focus when the window first becomes active.
    TabbedNotebook1->tabBar()->setFocus();

    QObject::connect(RadioGroup2, &RadioGroup::itemClicked, RadioGroup2, [this] { RadioGroup2Click(); });
    // toggled() follows every change of the tick, a click's or the program's, and nothing else.
    QObject::connect(CheckBox3, &QCheckBox::toggled, CheckBox3, [this] { CheckBox3Click(); });
    QObject::connect(CheckBox4, &QCheckBox::toggled, CheckBox4, [this] { CheckBox4Click(); });
    QObject::connect(CheckBox5, &QCheckBox::toggled, CheckBox5, [this] { CheckBox5Click(); });
    m_initial = answers();
    return TabbedNotebook1;
}

Answers Questionnaire::answers() const
{
    Answers a;
    a.surname = Edit1->text();
    a.firstName = Edit2->text();
    a.patronymic = Edit3->text();
    a.sex = RadioGroup1->itemIndex();
    a.cityChoice = ComboBox1->currentText();
    a.otherCity = Edit4->text();
    a.birthDate = DateTimePicker1->date();
    a.university = Edit10->text();
    a.universityAbbreviation = Edit11->text();
    a.faculty = Edit12->text();
    a.department = Edit13->text();
    a.noDepartment = CheckBox1->isChecked();
    a.citizenship = ComboBox5->currentText();
    a.status = RadioGroup2->itemIndex();
    a.yearOfStudy = ComboBox6->currentText();
    a.ownStatus = Edit18->text();

    a.workTitle = Edit5->text();
    a.firstCoAuthor = Edit6->text();
    a.secondCoAuthor = Edit7->text();
    a.supervisor = Edit8->text();
    a.supervisorPosition = Edit9->text();
    a.rubrics = ticks(CheckListBox8);
    a.genre = RadioGroup3->itemIndex();
    a.mathMethods = ticks(CheckListBox6);
    a.otherMathMethod = Edit16->text();
    a.researchMethods = ticks(CheckListBox7);
    a.personalityTests = ticks(CheckListBox2);
    a.intelligenceTests = ticks(CheckListBox3);
    a.projectiveTests = ticks(CheckListBox4);
    a.socialTests = ticks(CheckListBox5);
    a.otherTests = Edit17->text();
    a.citedAuthors = ticks(CheckListBox1);
    a.otherAuthors = Edit22->text();

    a.talk = CheckBox2->isChecked();
    a.arrival = CheckBox3->isChecked();
    a.meetMe = CheckBox4->isChecked();
    a.dormitory = CheckBox5->isChecked();
    a.arrivalDate = ComboBox2->currentText();
    a.departureDate = ComboBox3->currentText();
    a.station = ComboBox4->currentText();
    a.departureCity = Edit14->text();
    a.passport = Edit15->text();
    a.passportIssued = Edit23->text();

    a.contactEmail = Edit19->text();
    a.emailOwner = Edit20->text();
    a.publicationEmail = Edit21->text();
    a.freeText = Memo1->freeText();
    return a;
}

void Questionnaire::apply(const RecordCodec::Reading &reading)
{
    // Nothing here paints: each control only marks itself for repainting, and the event loop
    // paints what changed once Load has returned.
    const Answers &a = reading.answers;
    setFieldText(Edit1, a.surname);
    setFieldText(Edit2, a.firstName);
    setFieldText(Edit3, a.patronymic);
    setFieldText(Edit4, a.otherCity);
    setComboText(ComboBox1, a.cityChoice);
    RadioGroup1->setItemIndex(a.sex);
    reading.check(Field::BirthDate);
    DateTimePicker1->setPickerDate(a.birthDate);

    // Setting the status group and the boxes runs their visibility rules, box by box.
    reading.check(Field::Status);
    RadioGroup2->setItemIndex(a.status);
    reading.check(Field::Genre);
    RadioGroup3->setItemIndex(a.genre);
    CheckBox1->setChecked(a.noDepartment);
    CheckBox2->setChecked(a.talk);
    CheckBox3->setChecked(a.arrival);
    CheckBox4->setChecked(a.meetMe);
    CheckBox5->setChecked(a.dormitory);

    setTicks(CheckListBox1, a.citedAuthors);
    setTicks(CheckListBox8, a.rubrics);
    setTicks(CheckListBox2, a.personalityTests);
    setTicks(CheckListBox3, a.intelligenceTests);
    setTicks(CheckListBox4, a.projectiveTests);
    setTicks(CheckListBox5, a.socialTests);
    setTicks(CheckListBox6, a.mathMethods);
    setTicks(CheckListBox7, a.researchMethods);

    setComboText(ComboBox2, a.arrivalDate);
    setComboText(ComboBox3, a.departureDate);
    setComboText(ComboBox4, a.station);
    setComboText(ComboBox5, a.citizenship);
    setComboText(ComboBox6, a.yearOfStudy);
    setFieldText(Edit10, a.university);
    setFieldText(Edit11, a.universityAbbreviation);
    setFieldText(Edit12, a.faculty);
    setFieldText(Edit13, a.department);
    setFieldText(Edit14, a.departureCity);
    setFieldText(Edit15, a.passport);
    setFieldText(Edit16, a.otherMathMethod);
    setFieldText(Edit17, a.otherTests);
    setFieldText(Edit18, a.ownStatus);
    setFieldText(Edit19, a.contactEmail);
    setFieldText(Edit20, a.emailOwner);
    setFieldText(Edit21, a.publicationEmail);
    setFieldText(Edit22, a.otherAuthors);
    setFieldText(Edit23, a.passportIssued);
    setFieldText(Edit5, a.workTitle);
    setFieldText(Edit6, a.firstCoAuthor);
    setFieldText(Edit7, a.secondCoAuthor);
    setFieldText(Edit8, a.supervisor);
    setFieldText(Edit9, a.supervisorPosition);

    // Each free-text line on a line of its own; the box's lines beyond keep their text.
    reading.check(Field::FreeText);
    if (!a.freeText.isEmpty())
        Memo1->writeFreeText(a.freeText);
}

void Questionnaire::reset()
{
    RecordCodec::Reading initial;
    initial.answers = m_initial;
    apply(initial);
    Memo1->restoreInitialText();
}

// The arrival rule. Unticking the two boxes when the participant does not come runs their own
// rules at that point; then the passport and the station follow the boxes as they are.
void Questionnaire::CheckBox3Click()
{
    if (CheckBox3->isChecked()) {
        setShown({CheckBox5, Label17, Label18, ComboBox2, ComboBox3, CheckBox4}, true);
    } else {
        setShown({CheckBox5, Label17, Label18, ComboBox2, ComboBox3, CheckBox4, Edit15, Edit23}, false);
        CheckBox4->setChecked(false);
        CheckBox5->setChecked(false);
    }
    setShown({Edit15, Edit23}, CheckBox5->isChecked());
    setShown({Label19, Label20, ComboBox4, Edit14}, CheckBox4->isChecked());
}

// The meet-me rule; the two labels are left to the arrival rule.
void Questionnaire::CheckBox4Click()
{
    setShown({ComboBox4, Edit14}, CheckBox4->isChecked());
}

// The dormitory rule.
void Questionnaire::CheckBox5Click()
{
    setShown({Edit15, Edit23}, CheckBox5->isChecked());
}

// The status rule: "Другое" asks for the status in the participant's own words.
void Questionnaire::RadioGroup2Click()
{
    setShown({Label25, Edit18}, RadioGroup2->itemIndex() == RecordLayout::OtherStatusIndex);
}
