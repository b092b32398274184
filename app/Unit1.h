#pragma once

#include "form/Questionnaire.h"
#include "record/LineText.h"

#include <QMainWindow>
#include <QPoint>

class QAction;
class QMenu;
class QTimer;
class RecordFileDialog;

// The program's one main window: the menu "Файл", the two levels of tabbed pages that carry the
// questionnaire, the two file dialogs and the hidden record buffer.
class TForm1 : public QMainWindow, public Questionnaire
{
    Q_OBJECT

public:
    // Builds the whole window: the menu, the notebooks and every control of every page.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Where the window is placed at start, on the screen: its frame's top left corner.
    static constexpr QPoint DesignedPosition {301, 368};
    // Where a window whose frame is `frame` goes within a screen's available area: where it is
    // when it lies wholly inside, else moved just enough to lie inside; a frame larger than the
    // area keeps its top left corner (the title bar) inside. Returns the frame's top left.
    static QPoint placeWithin(const QRect &frame, const QRect &available);

    // Menu "Файл" and its two commands.
    QMenu *N1 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;

    // The two file dialogs, built on first use and then kept for the rest of the run: building a
    // file dialog takes longer than building the whole form.
    RecordFileDialog *SaveDialog1();
    RecordFileDialog *OpenDialog1();

    // The record buffer: the in-memory form of a record file, never shown.
    LineText Me;

    // "Сохранить" and "Загрузить": each runs its dialog, then saveTo() or loadFrom(). They run
    // inside the error display's guard.
    void N2Click();
    void N3Click();

    // The answers into the record buffer, as Save does before its dialog.
    void storeAnswers();
    // Save without its dialog: the answers into the record buffer, then the buffer into the file.
    void saveTo(const QString &fileName);
    // Load without its dialog: the file into the record buffer, then the buffer into the form.
    void loadFrom(const QString &fileName);

    // The surname as the save dialog proposes it: a bare file name.
    static QString proposedFileName(const QString &surname);

protected:
    bool event(QEvent *event) override;

private:
    // Moves the window onto its screen's available area where its designed place would put part
    // of it off the screen. Runs as the window is shown and again as the window manager frames
    // it, until the framed window stands in its place (or for five seconds at most, as without a
    // window manager); after that the place is the user's. A window maximised, minimised or full
    // screen first does so once it is back in the normal state.
    void keepOnScreen();
    void startPlacing();
    void stopPlacing();
    // The available area of the screen the designed place lies on; empty without a screen.
    QRect placingArea() const;

    void createMenu();
    // Connects a signal to a handler that runs inside the error display's guard.
    template<typename Sender, typename Signal> void handle(Sender *sender, Signal signal, void (TForm1::*handler)());

    RecordFileDialog *m_saveDialog = nullptr;
    RecordFileDialog *m_openDialog = nullptr;
    bool m_placed = false;
    bool m_placeWhenResized = false;
    QTimer *m_placing = nullptr;
};
