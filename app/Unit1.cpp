#include "app/Unit1.h"

#include "app/ErrorDisplay.h"
#include "app/RecordFileDialog.h"
#include "form/FormBuilder.h"
#include "form/RadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The record buffer's template: 307 empty lines, each ended by CR LF.
constexpr int TemplateLines = 307;

QWidget *addPage(QTabWidget *notebook, const QString &tab)
{
    auto *page = new QWidget(notebook);
    notebook->addTab(page, tab);
    return page;
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , Me(LineText::emptyLines(TemplateLines))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002"));
    // The pages are laid out for this font's metrics; where it is missing, faces of about its width
    // come before the platform's own fallback, which is often much wider.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
        QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    setFont(font);

    createMenu();
    createNotebooks();
    createPages();
    connectRules();

    // The page area is the designed client size and the least the user can shrink it to; the
    // window manager adds its frame around that.
    TabbedNotebook1->setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(301, 368);
}

TForm1::~TForm1() = default;

RecordFileDialog *TForm1::SaveDialog1()
{
    if (!m_saveDialog)
        m_saveDialog = new RecordFileDialog(QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"), this);
    return m_saveDialog;
}

RecordFileDialog *TForm1::OpenDialog1()
{
    if (!m_openDialog)
        m_openDialog = new RecordFileDialog(QFileDialog::AcceptOpen, QStringLiteral("OpenDialog1"), this);
    return m_openDialog;
}

template<typename Sender, typename Signal> void TForm1::handle(Sender *sender, Signal signal, void (TForm1::*handler)())
{
    connect(
        sender, signal, this, [this, handler] { ErrorDisplay::guard([this, handler] { (this->*handler)(); }, this); });
}

void TForm1::createMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    N1 = menuBar()->addMenu(QStringLiteral("Файл"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = N1->addAction(QStringLiteral("Сохранить"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = N1->addAction(QStringLiteral("Загрузить"));
    N3->setObjectName(QStringLiteral("N3"));
    handle(N2, &QAction::triggered, &TForm1::N2Click);
    handle(N3, &QAction::triggered, &TForm1::N3Click);
}

void TForm1::createNotebooks()
{
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    setCentralWidget(TabbedNotebook1);
    for (const QString &tab : {QStringLiteral("О себе"), QStringLiteral("О работе"),
             QStringLiteral("Выступление/приезд"), QStringLiteral("Дополнительно")})
        addPage(TabbedNotebook1, tab);

    QWidget *workPage = TabbedNotebook1->widget(1);
    TabbedNotebook2 = new QTabWidget(workPage);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    auto *fill = new QVBoxLayout(workPage);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(TabbedNotebook2);
    for (const QString &tab : {QStringLiteral("Основное"), QStringLiteral("Рубрика"), QStringLiteral("Жанр и методы"),
             QStringLiteral("Тесты и методики"), QStringLiteral("Персоналии")})
        addPage(TabbedNotebook2, tab);

    TabbedNotebook1->setCurrentIndex(0);
    TabbedNotebook2->setCurrentIndex(0);
}

void TForm1::createPages()
{
    // The top notebook and its tab strip start the window's focus chain already. The nested
    // notebook moves as a whole, its strip (its focus proxy) with it, so that the notebook
    // itself is not met a second time after the last page.
    QList<QWidget *> focus {TabbedNotebook1->tabBar()};
    focus += FormBuilder::build(*this, TabbedNotebook1->widget(0), FormTable::personalPage());
    focus.append(TabbedNotebook2);
    for (int i = 0; i < FormTable::WorkPageCount; ++i)
        focus += FormBuilder::build(*this, TabbedNotebook2->widget(i), FormTable::workPage(i));
    focus += FormBuilder::build(*this, TabbedNotebook1->widget(2), FormTable::attendancePage());
    focus += FormBuilder::build(*this, TabbedNotebook1->widget(3), FormTable::additionalPage());
    for (qsizetype i = 1; i < focus.size(); ++i)
        setTabOrder(focus.at(i - 1), focus.at(i));
    // The tab strip has the focus when the window first becomes active.
    TabbedNotebook1->tabBar()->setFocus();
}

void TForm1::connectRules()
{
    // toggled() follows every change of the tick, a click's or the program's, and nothing else.
    handle(CheckBox3, &QCheckBox::toggled, &TForm1::CheckBox3Click);
    handle(CheckBox4, &QCheckBox::toggled, &TForm1::CheckBox4Click);
    handle(CheckBox5, &QCheckBox::toggled, &TForm1::CheckBox5Click);
    handle(RadioGroup2, &RadioGroup::clicked, &TForm1::RadioGroup2Click);
}

// The arrival rule. Unticking the two boxes in step 2 runs their own rules at that point.
void TForm1::CheckBox3Click()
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
void TForm1::CheckBox4Click()
{
    setShown({ComboBox4, Edit14}, CheckBox4->isChecked());
}

// The dormitory rule.
void TForm1::CheckBox5Click()
{
    setShown({Edit15, Edit23}, CheckBox5->isChecked());
}

// The status rule: "Другое" asks for the status in the participant's own words.
void TForm1::RadioGroup2Click()
{
    setShown({Label25, Edit18}, RadioGroup2->itemIndex() == 3);
}
