#include "app/Unit1.h"

#include "app/ErrorDisplay.h"
#include "app/MenuBarKeys.h"
#include "app/RecordFileDialog.h"
#include "form/MemoBox.h"
#include "form/WaitCursor.h"
#include "form/WindowFont.h"
#include "record/RecordCodec.h"
#include "record/RecordFile.h"
#include "record/RecordLayout.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace {

// How long after showing the window may still be moved onto the screen, at most, and how often its
// place is looked at meanwhile.
constexpr int PlacingTime = 5000;
constexpr int PlacingStep = 20;

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
    , Me(LineText::emptyLines(RecordLayout::TemplateLineCount))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Заявка участника конференции \"Корвелин\" - 2002"));
    setFont(windowFont());

    createMenu();
    setCentralWidget(setUp(this));

    // The page area is the designed client size and the least the user can shrink it to; the
    // window manager adds its frame around that.
    resize(NotebookWidth, NotebookHeight + menuBar()->sizeHint().height());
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
    // native window's: the widget's copy follows it only as the window moves.
    QWindow *window = windowHandle();
    const QRect frame = window->frameGeometry();
    const QPoint place = placeWithin(QRect(DesignedPosition, frame.size()), available);
    if (place == frame.topLeft()) {
        if (frame != window->geometry())
            m_placed = true; // framed and in its place: from now on the place is the user's
    } else if (!window->isVisible()) {
        // Not shown yet: through the widget, whose geometry the native window is shown with.
        move(place);
    } else {
        // The client area where the frame's place puts it, through the native window: a move
        // through the widget's outdated copy of the frame would come to the place the client
        // area already has, and be dropped.
        window->setPosition(place + (window->geometry().topLeft() - frame.topLeft()));
    }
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
    MenuBarKeys::install(menuBar());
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
    RecordCodec::write(answers(), Me);
    RecordCodec::checkSavedAgain(Me, MemoBox::InitialLines);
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
    // A record of millions of lines takes seconds, with the wait cursor from half a second on.
    const WaitCursor wait;
    RecordFile::load(Me, fileName);
    WaitCursor::check();
    const RecordCodec::Reading reading = RecordCodec::read(Me);
    WaitCursor::check();
    apply(reading);
}
