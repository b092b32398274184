#pragma once

#include "record/LineText.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QTabWidget;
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

    RecordFileDialog *SaveDialog1 = nullptr;
    RecordFileDialog *OpenDialog1 = nullptr;

    // The record buffer: the in-memory form of a record file, never shown.
    LineText Me;

    // Event handlers; each runs inside the error display's guard.
    void N2Click();
    void CheckBox3Click();
    void RadioGroup2Click();
    void N3Click();
    void CheckBox5Click();
    void CheckBox4Click();

private:
    void createMenu();
    void createNotebooks();
    // Connects a signal to a handler that runs inside the error display's guard.
    template<typename Sender, typename Signal>
    void handle(Sender *sender, Signal signal, void (TForm1::*handler)());
};
