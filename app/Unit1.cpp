#include "app/Unit1.h"

#include "app/ErrorDisplay.h"
#include "app/RecordFileDialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The record buffer's template: 307 empty lines, each ended by CR LF.
constexpr int TemplateLines = 307;

QWidget *addPage(QTabWidget *notebook, const QString &tab)
{
    auto *page = new QWidget(notebook);
    notebook->addTab(page, tab);
    return page;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , Me(LineText::emptyLines(TemplateLines))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    createMenu();
    createNotebooks();

    SaveDialog1 = new RecordFileDialog(QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"), this);
    OpenDialog1 = new RecordFileDialog(QFileDialog::AcceptOpen, QStringLiteral("OpenDialog1"), this);

    // The page area is the designed client size and the least the user can shrink it to; the
    // window manager adds its frame around that.
    TabbedNotebook1->setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(301, 368);
}

TForm1::~TForm1() = default;

template<typename Sender, typename Signal>
void TForm1::handle(Sender *sender, Signal signal, void (TForm1::*handler)())
{
    connect(sender, signal, this, [this, handler] { ErrorDisplay::guard([this, handler] { (this->*handler)(); }, this); });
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

void TForm1::CheckBox3Click()
{
}

void TForm1::CheckBox4Click()
{
}

void TForm1::CheckBox5Click()
{
}

void TForm1::RadioGroup2Click()
{
}
