#pragma once

#include "record/Answers.h"

#include <QList>

class CheckListBox;
class DatePicker;
class MemoBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class RadioGroup;

namespace RecordCodec {
struct Reading;
}

// The questionnaire: its two notebooks of pages, its controls by their form names, built from the
// pages' tables, the answers they show, and the four visibility rules. The window derives from it,
// as a window derives from the form its designer drew.
class Questionnaire
{
public:
    // The designed size of the page area, the top notebook's, which is also its least size.
    static constexpr int NotebookWidth = 632;
    static constexpr int NotebookHeight = 394;

    // Builds the two notebooks as children of `parent`, each on its first page, every control on
    // its page with its initial content, the rules bound, and one focus order from the top tab
    // strip through every page. Returns the top notebook, for its owner to lay out.
    QTabWidget *setUp(QWidget *parent);

    // The answers the controls hold now, visible or not.
    Answers answers() const;
    // Sets the controls from a record read, in Load's order: the status group and the three boxes
    // run their rules as they change. Stops with PlatformError at the first field the record
    // refuses, the controls set before it keeping their new values.
    void apply(const RecordCodec::Reading &reading);
    // Puts every control back to what setUp() gave it: its initial text, tick, item and date, the
    // free-text box's initial lines, and so what the rules show; the notebooks stay on their pages.
    void reset();

    // The visibility rules, run by their controls' changes.
    void CheckBox3Click();
    void RadioGroup2Click();
    void CheckBox5Click();
    void CheckBox4Click();

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
              *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr, *ComboBox6 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr;
    CheckListBox *CheckListBox1 = nullptr, *CheckListBox2 = nullptr, *CheckListBox3 = nullptr, *CheckListBox4 = nullptr,
                 *CheckListBox5 = nullptr, *CheckListBox6 = nullptr, *CheckListBox7 = nullptr, *CheckListBox8 = nullptr;
    RadioGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr;
    DatePicker *DateTimePicker1 = nullptr;
    MemoBox *Memo1 = nullptr;
    QTabWidget *TabbedNotebook1 = nullptr;
    QTabWidget *TabbedNotebook2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr,
           *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr,
           *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr,
           *Label32 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr,
              *GroupBox5 = nullptr, *GroupBox6 = nullptr, *GroupBox7 = nullptr, *GroupBox8 = nullptr,
              *GroupBox9 = nullptr, *GroupBox10 = nullptr;

private:
    Answers m_initial; // what the controls hold once set up
};
