#pragma once

#include "record/LineText.h"

#include <QMainWindow>

class CheckListBox;
class DatePicker;
class MemoBox;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class RadioGroup;
class RecordFileDialog;

// The program's one main window: the menu "Файл", the two levels of tabbed pages that carry the
// questionnaire, the two file dialogs and the hidden record buffer.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The size of the page area below the menu bar at start, which is also its least size.
    static constexpr int ClientWidth = 632;
    static constexpr int ClientHeight = 394;

    // Menu "Файл" and its two commands.
    QMenu *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;

    QTabWidget *TabbedNotebook1 = nullptr;
    QTabWidget *TabbedNotebook2 = nullptr;

    // The two file dialogs, built on first use and then kept for the rest of the run: building a
    // file dialog takes longer than building the whole form.
    RecordFileDialog *SaveDialog1();
    RecordFileDialog *OpenDialog1();

    // The record buffer: the in-memory form of a record file, never shown.
    LineText Me;

    // The questionnaire's controls, by their form names; the pages' tables create them.
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
              *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *ComboBox3 = nullptr, *ComboBox4 = nullptr,
              *ComboBox5 = nullptr, *ComboBox6 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr;
    CheckListBox *CheckListBox1 = nullptr, *CheckListBox2 = nullptr, *CheckListBox3 = nullptr,
                 *CheckListBox4 = nullptr, *CheckListBox5 = nullptr, *CheckListBox6 = nullptr,
                 *CheckListBox7 = nullptr, *CheckListBox8 = nullptr;
    RadioGroup *RadioGroup1 = nullptr, *RadioGroup2 = nullptr, *RadioGroup3 = nullptr;
    DatePicker *DateTimePicker1 = nullptr;
    MemoBox *Memo1 = nullptr;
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

    // Event handlers; each runs inside the error display's guard.
    void N2Click();
    void CheckBox3Click();
    void RadioGroup2Click();
    void N3Click();
    void CheckBox5Click();
    void CheckBox4Click();

    // Save without its dialog: every value of the form into its line of the record buffer.
    void writeRecord();
    // Load without its dialog: the controls from the record buffer's lines, in Load's order.
    void loadForm();

    // The surname as the save dialog proposes it: a bare file name.
    static QString proposedFileName(const QString &surname);

private:
    void createMenu();
    void createNotebooks();
    // Builds the controls of every page from the pages' tables, with one focus order that runs
    // from the top tab strip through each page in turn.
    void createPages();
    // Binds the four visibility rules to their controls' change events.
    void connectRules();
    // Connects a signal to a handler that runs inside the error display's guard.
    template<typename Sender, typename Signal>
    void handle(Sender *sender, Signal signal, void (TForm1::*handler)());

    RecordFileDialog *m_saveDialog = nullptr;
    RecordFileDialog *m_openDialog = nullptr;
};
