/*
 * Flattens the window's controls into one map of strings, so that two windows, or one window
 * before and after a command, can be compared with a single ==. Each kind of control is reduced to
 * text in its own loop and stored under its object name. The window is only read.
 */
#include "support/FormSnapshot.h"

#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/MemoBox.h"
#include "form/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

FormValues formValues(const TForm1 &w)
{
    FormValues v;
    // Object names must be set and distinct: a second control with the same name would replace the
    // first one's entry.
    for (const QLineEdit *e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7, w.Edit8, w.Edit9,
             w.Edit10, w.Edit11, w.Edit12, w.Edit13, w.Edit14, w.Edit15, w.Edit16, w.Edit17, w.Edit18, w.Edit19,
             w.Edit20, w.Edit21, w.Edit22, w.Edit23})
        v.insert(e->objectName(), e->text());
    for (const QComboBox *c : {w.ComboBox1, w.ComboBox2, w.ComboBox3, w.ComboBox4, w.ComboBox5, w.ComboBox6})
        v.insert(c->objectName(), c->currentText());
    for (const QCheckBox *c : {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5})
        v.insert(c->objectName(), QString::number(c->isChecked()));
    for (const RadioGroup *g : {w.RadioGroup1, w.RadioGroup2, w.RadioGroup3})
        v.insert(g->objectName(), QString::number(g->itemIndex()));
    for (const CheckListBox *l : {w.CheckListBox1, w.CheckListBox2, w.CheckListBox3, w.CheckListBox4, w.CheckListBox5,
             w.CheckListBox6, w.CheckListBox7, w.CheckListBox8}) {
        // One digit per item in list order: three items with only the second ticked give "010",
        // and an empty list gives an empty string.
        QString ticks;
        for (int i = 0; i < l->count(); ++i)
            ticks += l->checked(i) ? u'1' : u'0';
        v.insert(l->objectName(), ticks);
    }
    v.insert(w.DateTimePicker1->objectName(), w.DateTimePicker1->date().toString(Qt::ISODate));
    v.insert(w.Memo1->objectName(), w.Memo1->lines().join(u'\n'));
    return v;
}
