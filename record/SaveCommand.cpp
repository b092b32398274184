// "Файл" > "Сохранить": the form into the record buffer, then the buffer into a file.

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

// Writes line block.line(k) with the flag of item k, and adds a ticked item's text to the summary.
void writeItem(LineText &me, const CheckListBox *list, FlagBlock block, int k, Summary &summary)
{
    const bool ticked = list->checked(k);
    if (ticked)
        summary.append(list->itemText(k));
    // Set for unticked items as well, so that no flag of an earlier Load survives.
    me.setLine(block.line(k), flag(ticked));
}

void writeList(LineText &me, const CheckListBox *list, FlagBlock block, Summary &summary)
{
    // The count comes from the layout's item list, not from the widget, so the widget must show
    // the same items in the same order.
    for (int k = 0; k < block.count; ++k)
        writeItem(me, list, block, k, summary);
}

} // namespace

// Characters are replaced one for one: "A/B:C" becomes "A_B_C". ".." becomes "_", while "A..B" and
// an empty surname come back unchanged.
QString TForm1::proposedFileName(const QString &surname)
{
    // The surname becomes a bare name in the dialog's folder: nothing in it may name another
    // folder or a character that file names cannot hold.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = surname;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            c = u'_';
    // A name of dots alone, such as "." or "..", would mean a folder. The empty name needs its own
    // test, since its zero dots equal its zero length.
    if (!name.isEmpty() && name.count(u'.') == name.size())
        name = QStringLiteral("_");
    return name;
}

// The buffer is filled before the dialog opens, so after a cancelled dialog Me still holds the
// form's values and only the file is not written. A failed save leaves here as a PlatformError.
void TForm1::N2Click()
{
    writeRecord();
    SaveDialog1()->setFileName(proposedFileName(Edit1->text()));
    if (!SaveDialog1()->execute(QStringLiteral("Сохранить заявку в файл")))
        return;
    RecordFile::save(Me, SaveDialog1()->fileName());
}

// Copies the form's widgets into Me at the layout's lines. Order matters where a line is set twice
// and where a summary is gathered: its line may be set only after the last append.
void TForm1::writeRecord()
{
    // A record always has every field's line, whatever shape the buffer took from a Load.
    Me.ensureLineCount(TemplateLines);

    const QString sexCode = RadioGroup1->itemIndex() == 0 ? Male : Female;
    QString city;
    if (ComboBox1->currentText() == OtherCity) {
        city = Edit4->text().left(MaxValueLength);
        Me.setLine(CityTyped, Ticked);
    } else {
        city = ComboBox1->currentText().left(MaxValueLength);
    }

    Me.setLine(Surname, Edit1->text());
    Me.setLine(FirstName, Edit2->text());
    Me.setLine(Patronymic, Edit3->text());
    Me.setLine(SexCode, sexCode);
    Me.setLine(City, city);
    Me.setLine(BirthDate, Conversions::formatDate(DateTimePicker1->date()));
    Me.setLine(University, Edit10->text());
    Me.setLine(UniversityAbbreviation, Edit11->text());
    Me.setLine(Faculty, Edit12->text());
    Me.setLine(Department, Edit13->text());
    // Follows the typed department on purpose: the later write to the same line wins.
    if (CheckBox1->isChecked())
        Me.setLine(Department, NoDepartment);

    Me.setLine(WorkTitle, Edit5->text());
    Me.setLine(CoAuthors, Edit6->text() + u' ' + Edit7->text());
    Me.setLine(FirstCoAuthor, Edit6->text());
    Me.setLine(SecondCoAuthor, Edit7->text());
    Me.setLine(Supervisor, Edit8->text());
    Me.setLine(SupervisorPosition, Edit9->text());

    // With no status or genre selected the line is empty and the index line holds -1.
    QString status = RadioGroup2->selectedText();
    // With "X" in the edit the line reads "Другое: X"; OwnStatus further down gets "X" alone.
    if (RadioGroup2->itemIndex() == OtherStatusIndex)
        status += QStringLiteral(": ") + Edit18->text();
    Me.setLine(Status, status);
    Me.setLine(YearOfStudy, ComboBox6->currentText());
    Me.setLine(Citizenship, ComboBox5->currentText());
    Me.setLine(Genre, RadioGroup3->selectedText());

    // Every Save lists what is ticked now.
    Summary tests, math, methods, rubrics, authors;
    // The first list's count drives both lists, so they must stay equally long. The summary takes
    // the first item of each, then the second of each, and so on.
    for (int k = 0; k < PersonalityTests.count; ++k) {
        writeItem(Me, CheckListBox2, PersonalityTests, k, tests);
        writeItem(Me, CheckListBox3, IntelligenceTests, k, tests);
    }
    writeList(Me, CheckListBox5, SocialTests, tests);
    writeList(Me, CheckListBox4, ProjectiveTests, tests);
    writeList(Me, CheckListBox6, MathMethods, math);
    writeList(Me, CheckListBox7, ResearchMethods, methods);
    // Appended after the ticked methods, so these words are the first to be lost from a full
    // summary; their own line takes them uncut.
    if (!Edit16->text().isEmpty()) {
        math.append(Edit16->text());
        Me.setLine(OtherMathMethod, Edit16->text());
    }
    if (!Edit17->text().isEmpty()) {
        tests.append(Edit17->text());
        Me.setLine(OtherTests, Edit17->text());
    }
    Me.setLine(NoDepartmentFlag, flag(CheckBox1->isChecked()));
    Me.setLine(MeetMeFlag, flag(CheckBox4->isChecked()));
    Me.setLine(TestsSummary, tests.text());
    Me.setLine(Blank, QString());
    Me.setLine(Talk, TalkWords.word(CheckBox2->isChecked()));

    // MeetMeFlag was stored above, outside this block, so it is current for the host city too,
    // while MeetWord is then left alone.
    if (ComboBox1->currentText() != HostCity) {
        Me.setLine(Arrival, ArrivalWords.word(CheckBox3->isChecked()));
        Me.setLine(Dormitory, DormitoryWords.word(CheckBox5->isChecked()));
        Me.setLine(ArrivalDate, ComboBox2->currentText());
        Me.setLine(DepartureDate, ComboBox3->currentText());
        if (CheckBox5->isChecked())
            Me.setLine(Passport, Edit15->text());
        Me.setLine(MeetWord, MeetWords.word(CheckBox4->isChecked()));
        if (CheckBox4->isChecked()) {
            Me.setLine(DepartureCity, Edit14->text());
            Me.setLine(Station, ComboBox4->currentText());
        }
    }

    Me.setLine(MethodsSummary, methods.text());
    Me.setLine(MathSummary, math.text());
    Me.setLine(ContactEmail, Edit19->text());
    Me.setLine(EmailOwner, Edit20->text());
    Me.setLine(PublicationEmail, Edit21->text());
    Me.setLine(OwnStatus, Edit18->text());
    Me.setLine(PassportIssued, Edit23->text());

    writeList(Me, CheckListBox8, Rubrics, rubrics);
    Me.setLine(RubricsSummary, rubrics.text());
    writeList(Me, CheckListBox1, CitedAuthors, authors);

    Me.setLine(GenreIndex, QString::number(RadioGroup3->itemIndex()));
    Me.setLine(OtherAuthors, Edit22->text());
    Me.setLine(StatusIndex, QString::number(RadioGroup2->itemIndex()));
    // The last element of this summary, so it has to be in before the line below stores the text.
    if (!Edit22->text().isEmpty())
        authors.append(Edit22->text());
    Me.setLine(AuthorsSummary, authors.text());

    // The free text: its count, then its displayed lines, every one of them stored.
    const QStringList freeText = Memo1->lines();
    // The count and the lines come from the one list taken above, so they agree with each other.
    Me.setLine(FreeTextCount, QString::number(freeText.size()));
    // The lines must exist before they are set: 60 lines of text need 254 + 60 = 314.
    Me.ensureLineCount(FreeTextFirst + int(freeText.size()));
    for (int k = 0; k < freeText.size(); ++k)
        Me.setLine(FreeTextFirst + k, freeText.at(k));
}
