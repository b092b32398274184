#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QFileDialog;
class QMessageBox;
class QWidget;

// Answers the modal dialogs and message boxes that a command opens, in order, from inside
// their event loops, and records what they showed. A modal window nobody expected is
// recorded and closed, so a test never hangs.
class ModalScript : public QObject
{
    Q_OBJECT

public:
    ModalScript();
    ~ModalScript() override;

    // The next modal window is a file dialog: type this name into it and confirm.
    ModalScript &acceptFile(const QString &name);
    // The next modal window is a file dialog: cancel it.
    ModalScript &cancelFile();
    // The next modal window is a message box: record it and press OK.
    ModalScript &closeMessageBox();
    // Any step of your own on the next modal window.
    ModalScript &then(std::function<void(QWidget *)> step);

    bool finished() const { return m_steps.empty(); }

    // What the windows showed, in the order they opened.
    QStringList dialogTitles; // file dialogs' titles
    QStringList dialogProposedNames; // the name in the dialog's name field as it opened
    QStringList boxTexts; // message boxes' texts
    QStringList boxTitles; // message boxes' captions
    QList<int> boxIcons; // message boxes' icons (QMessageBox::Icon)
    QStringList unexpected; // class names of windows that nobody expected

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();

    std::deque<std::function<void(QWidget *)>> m_steps;
    QTimer m_timer;
    QWidget *m_last = nullptr;
};

// The text a file dialog's name field shows.
QString fileDialogNameField(QFileDialog *dialog);

// Triggers the named action of the window after checking that it exists and is enabled.
bool triggerAction(QWidget *window, const QString &name);
