#include "app/Unit1.h"

#include "app/ErrorDisplay.h"
#include "app/NotebookAccessibility.h"
#include "app/RecordFileDialog.h"
#include "form/FrameStyle.h"
#include "record/RecordCodec.h"
#include "record/RecordFile.h"
#include "record/RecordLayout.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

QWidget *addPage(QTabWidget *notebook, const QString &tab)
{
    auto *page = new QWidget(notebook);
    // A page is announced by its tab.
    page->setAccessibleName(tab);
    notebook->addTab(page, tab);
    return page;
}

// How long after showing the window may still be moved onto the screen, at most, and how often its
// place is looked at meanwhile.
constexpr int PlacingTime = 5000;
constexpr int PlacingStep = 20;

// Debian's fonts-wine installs its faces outside fontconfig's folders.
constexpr auto WineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

} // namespace

QFont TForm1::windowFont()
{
    // Tahoma comes closest to the designed widths: measured at the designed sizes, every caption
    // but two fits in it (those two check boxes grow to their captions), more than in any other face
    // Debian has. Where fontconfig does not list it, the copy from fonts-wine is registered.
    static const bool tahoma = [] {
        if (QFontDatabase::families().contains(QLatin1String("Tahoma")))
            return true;
        if (!QFile::exists(QLatin1String(WineTahoma)))
            return false;
        const int id = QFontDatabase::addApplicationFont(QLatin1String(WineTahoma));
        return QFontDatabase::applicationFontFamilies(id).contains(QLatin1String("Tahoma"));
    }();
    // Tahoma alone: a list of families would have every font resolved against each of them, and
    // fontconfig asked for the fallbacks of each, for every size and weight the window uses.
    QFont font(QStringLiteral("Tahoma"), 8);
    // The form holds Windows-1251 text alone, Cyrillic and Latin, which needs no shaping: its
    // glyphs are the font's own, side by side.
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (tahoma)
        return font;
    // Without it, the designed face and its successor come next, then faces of about their width
    // before the platform's own fallback, which is often much wider.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    return font;
}

TForm1::TForm1(QWidget *parent, Building building)
    : QMainWindow(parent)
    , Me(LineText::emptyLines(RecordLayout::TemplateLineCount))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002"));
    setFont(windowFont());

    createMenu();
    createNotebooks();
    createPersonalPage();
    if (building == Building::AllPages)
        buildOtherPages();
    else
        connect(TabbedNotebook1, &QTabWidget::currentChanged, this, &TForm1::buildOtherPages);

    // The page area is the designed client size and the least the user can shrink it to; the
    // window manager adds its frame around that.
    TabbedNotebook1->setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(DesignedPosition);
}

TForm1::~TForm1() = default;

QPoint TForm1::placeWithin(const QRect &frame, const QRect &available)
{
    auto axis = [](int start, int length, int areaStart, int areaLength) {
        const int overhang = start + length - (areaStart + areaLength);
        if (overhang > 0)
            start -= overhang;
        return qMax(start, areaStart);
    };
    if (available.contains(frame))
        return frame.topLeft();
    return {axis(frame.x(), frame.width(), available.x(), available.width()),
        axis(frame.y(), frame.height(), available.y(), available.height())};
}

namespace {

// The states in which the window manager, not the window, decides where the window lies.
constexpr Qt::WindowStates NotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

QRect TForm1::placingArea() const
{
    QScreen *screen = QGuiApplication::screenAt(DesignedPosition);
    if (!screen)
        screen = this->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void TForm1::keepOnScreen()
{
    const QRect available = placingArea();
    if (available.isEmpty() || (windowState() & NotNormal))
        return;
    // From the designed place each time: the frame's size is known only once the window manager
    // has framed the window, and on the way the window may be reported anywhere. The frame is the
    // native window's, and so is the move: the widget's copy of the frame follows only as the
    // window moves, and a move by it would be taken for none.
    QWindow *window = windowHandle();
    const QRect frame = window->frameGeometry();
    const QPoint place = placeWithin(QRect(DesignedPosition, frame.size()), available);
    if (place != frame.topLeft())
        window->setFramePosition(place);
    else if (frame != window->geometry())
        m_placed = true; // framed and in its place: from now on the place is the user's
}

void TForm1::startPlacing()
{
    if (m_placed || m_placing || !isVisible() || (windowState() & NotNormal))
        return;
    // The window manager frames the window some time after it shows, and Qt learns the frame's
    // size without a move of its own: the place is looked at again until the framed window stands
    // in it, or for a while at most, as without a window manager.
    m_placing = new QTimer(this);
    m_placing->setInterval(PlacingStep);
    connect(m_placing, &QTimer::timeout, this, [this, tries = 0]() mutable {
        keepOnScreen();
        if (m_placed || ++tries * PlacingStep >= PlacingTime) {
            m_placed = true;
            stopPlacing();
        }
    });
    m_placing->start();
    keepOnScreen();
}

void TForm1::stopPlacing()
{
    if (m_placing)
        m_placing->deleteLater();
    m_placing = nullptr;
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_otherPagesBuilt && !m_otherPagesQueued) {
        // The first frame is being painted: the other pages follow once it is on screen.
        m_otherPagesQueued = true;
        QMetaObject::invokeMethod(this, &TForm1::buildOtherPages, Qt::QueuedConnection);
    }
    switch (event->type()) {
    case QEvent::Show:
        startPlacing();
        break;
    case QEvent::WindowStateChange:
        // Maximised, minimised or full screen, the window is where the window manager puts it, and
        // it takes its place once back in the normal state, with its normal size: the window
        // manager may give that back before or after it reports the state.
        if (windowState() & NotNormal)
            stopPlacing();
        else if (windowHandle() && windowHandle()->frameGeometry().contains(placingArea()))
            m_placeWhenResized = true;
        else
            startPlacing();
        break;
    case QEvent::Resize:
        if (m_placeWhenResized && !(windowState() & NotNormal)) {
            m_placeWhenResized = false;
            startPlacing();
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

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
    NotebookAccessibility::install();
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setStyle(FrameStyle::instance());
    setCentralWidget(TabbedNotebook1);
    for (const QString &tab : {QStringLiteral("О себе"), QStringLiteral("О работе"),
             QStringLiteral("Выступление/приезд"), QStringLiteral("Дополнительно")})
        addPage(TabbedNotebook1, tab);

    QWidget *workPage = TabbedNotebook1->widget(1);
    TabbedNotebook2 = new QTabWidget(workPage);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    TabbedNotebook2->setStyle(FrameStyle::instance());
    auto *fill = new QVBoxLayout(workPage);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(TabbedNotebook2);
    for (const QString &tab : {QStringLiteral("Основное"), QStringLiteral("Рубрика"), QStringLiteral("Жанр и методы"),
             QStringLiteral("Тесты и методики"), QStringLiteral("Персоналии")})
        addPage(TabbedNotebook2, tab);

    TabbedNotebook1->setCurrentIndex(0);
    TabbedNotebook2->setCurrentIndex(0);
}

void TForm1::createPersonalPage()
{
    m_personalFocus = setUpPersonalPage(TabbedNotebook1->widget(0));
    chainFocus({});
    // The tab strip has the focus when the window first becomes active.
    TabbedNotebook1->tabBar()->setFocus();
}

void TForm1::buildOtherPages()
{
    if (m_otherPagesBuilt)
        return;
    m_otherPagesBuilt = true;
    Pages pages;
    for (int i = 0; i < TabbedNotebook2->count(); ++i)
        pages.work.append(TabbedNotebook2->widget(i));
    pages.attendance = TabbedNotebook1->widget(2);
    pages.additional = TabbedNotebook1->widget(3);
    const QList<QList<QWidget *>> others = setUpOtherPages(pages);

    // A page already on screen shows the controls put on it now, as it shows its controls when
    // it appears; those built hidden stay hidden.
    QList<QWidget *> built = pages.work;
    built << pages.attendance << pages.additional;
    for (QWidget *page : std::as_const(built)) {
        if (!page->isVisible())
            continue;
        for (QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
        }
    }
    chainFocus(others);
}

void TForm1::chainFocus(const QList<QList<QWidget *>> &others)
{
    // The top notebook and its tab strip start the window's focus chain already. The nested
    // notebook moves as a whole, its strip (its focus proxy) with it, so that the notebook
    // itself is not met a second time after the last page; it comes before the work pages.
    QList<QWidget *> focus {TabbedNotebook1->tabBar()};
    focus += m_personalFocus;
    if (!others.isEmpty())
        focus.append(TabbedNotebook2);
    for (const QList<QWidget *> &page : others)
        focus += page;
    for (qsizetype i = 1; i < focus.size(); ++i)
        setTabOrder(focus.at(i - 1), focus.at(i));
}

QString TForm1::proposedFileName(const QString &surname)
{
    // The surname becomes a bare name in the dialog's folder: nothing in it may name another
    // folder or a character that file names cannot hold.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = surname;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            c = u'_';
    if (!name.isEmpty() && name.count(u'.') == name.size())
        name = QStringLiteral("_");
    return name;
}

void TForm1::storeAnswers()
{
    buildOtherPages();
    RecordCodec::write(answers(), Me);
}

void TForm1::N2Click()
{
    storeAnswers();
    SaveDialog1()->setFileName(proposedFileName(Edit1->text()));
    if (!SaveDialog1()->execute(QStringLiteral("Сохранить заявку в файл")))
        return;
    RecordFile::save(Me, SaveDialog1()->fileName());
}

void TForm1::saveTo(const QString &fileName)
{
    storeAnswers();
    RecordFile::save(Me, fileName);
}

void TForm1::N3Click()
{
    // A cancelled dialog changes nothing: no line is read and no control is set.
    if (!OpenDialog1()->execute(QStringLiteral("Открыть файл заявки")))
        return;
    loadFrom(OpenDialog1()->fileName());
}

void TForm1::loadFrom(const QString &fileName)
{
    buildOtherPages();
    RecordFile::load(Me, fileName);
    apply(RecordCodec::read(Me));
}
