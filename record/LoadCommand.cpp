// "Файл" > "Загрузить": a file into the record buffer, then the buffer's lines into the form.

#include "app/RecordFileDialog.h"
#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"
#include "record/Conversions.h"
#include "record/RecordFile.h"
#include "record/RecordLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace RecordLayout;

namespace {

void readList(const LineText &me, CheckListBox *list, FlagBlock block)
{
    for (int k = 0; k < block.count; ++k)
        list->setChecked(k, isTicked(me.line(block.line(k))));
}

} // namespace

void TForm1::N3Click()
{
    // A cancelled dialog changes nothing: no line is read and no control is set.
    if (!OpenDialog1()->execute(QStringLiteral("Открыть файл заявки")))
        return;
    RecordFile::load(Me, OpenDialog1()->fileName());
    loadForm();
}

void TForm1::loadForm()
{
    // Nothing here paints: each control only marks itself for repainting, and the event loop
    // paints what changed once Load has returned. Holding back updates on the whole window would
    // cost a walk over every widget and a repaint of all of them afterwards.

    Edit1->setText(Me.line(Surname));
    Edit2->setText(Me.line(FirstName));
    Edit3->setText(Me.line(Patronymic));
    Edit4->setText(Me.line(City));
    ComboBox1->setEditText(OtherCity);
    RadioGroup1->setItemIndex(Me.line(SexCode) == Male ? 0 : 1);
    DateTimePicker1->setPickerDate(Conversions::toDate(Me.line(BirthDate)));

    // Setting the status group and the boxes runs their visibility rules, box by box.
    RadioGroup2->setItemIndex(Conversions::toInt(Me.line(StatusIndex)));
    RadioGroup3->setItemIndex(Conversions::toInt(Me.line(GenreIndex)));
    CheckBox1->setChecked(isTicked(Me.line(NoDepartmentFlag)));
    CheckBox2->setChecked(TalkWords.isYes(Me.line(Talk)));
    CheckBox3->setChecked(ArrivalWords.isYes(Me.line(Arrival)));
    CheckBox4->setChecked(isTicked(Me.line(MeetMeFlag)));
    CheckBox5->setChecked(DormitoryWords.isYes(Me.line(Dormitory)));

    readList(Me, CheckListBox1, CitedAuthors);
    readList(Me, CheckListBox8, Rubrics);
    readList(Me, CheckListBox2, PersonalityTests);
    readList(Me, CheckListBox3, IntelligenceTests);
    readList(Me, CheckListBox4, ProjectiveTests);
    readList(Me, CheckListBox5, SocialTests);
    readList(Me, CheckListBox6, MathMethods);
    readList(Me, CheckListBox7, ResearchMethods);

    ComboBox2->setEditText(Me.line(ArrivalDate));
    ComboBox3->setEditText(Me.line(DepartureDate));
    ComboBox4->setEditText(Me.line(Station));
    ComboBox5->setEditText(Me.line(Citizenship));
    ComboBox6->setEditText(Me.line(YearOfStudy));
    Edit10->setText(Me.line(University));
    Edit11->setText(Me.line(UniversityAbbreviation));
    Edit12->setText(Me.line(Faculty));
    Edit13->setText(Me.line(Department));
    Edit14->setText(Me.line(DepartureCity));
    Edit15->setText(Me.line(Passport));
    Edit16->setText(Me.line(OtherMathMethod));
    Edit17->setText(Me.line(OtherTests));
    Edit18->setText(Me.line(OwnStatus));
    Edit19->setText(Me.line(ContactEmail));
    Edit20->setText(Me.line(EmailOwner));
    Edit21->setText(Me.line(PublicationEmail));
    Edit22->setText(Me.line(OtherAuthors));
    Edit23->setText(Me.line(PassportIssued));
    Edit5->setText(Me.line(WorkTitle));
    Edit6->setText(Me.line(FirstCoAuthor));
    Edit7->setText(Me.line(SecondCoAuthor));
    Edit8->setText(Me.line(Supervisor));
    Edit9->setText(Me.line(SupervisorPosition));

    // The free text: as many of its N lines as the buffer holds, each on a line of its own;
    // a huge N costs nothing beyond the buffer's end.
    const int n = Conversions::toInt(Me.line(FreeTextCount));
    if (n <= 0)
        return;
    const int available = qMax(0, Me.lineCount() - FreeTextFirst);
    const int take = qMin(n, available);
    QStringList lines;
    lines.reserve(take);
    for (int k = 0; k < take; ++k)
        lines.append(Me.line(FreeTextFirst + k));
    Memo1->writeLines(lines);
}
