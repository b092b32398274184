/*
 * Drives modal windows from a timer, because the command that opens them does not return until
 * they close. Steps are queued before the command is triggered; each poll that finds a new modal
 * window takes one step from the front and runs it on that window. The event filter notices when a
 * window hides, so that the same window can be answered again if it reopens.
 */
#include "support/ModalRunner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

ModalScript::ModalScript()
{
    // The timer keeps firing inside a dialog's own event loop, which is what lets a step run while
    // the caller is still blocked.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer.start();
}

ModalScript::~ModalScript() = default;

ModalScript &ModalScript::then(std::function<void(QWidget *)> step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

ModalScript &ModalScript::acceptFile(const QString &name)
{
    return then([this, name](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        // A window of the wrong kind still uses up this step; closing it lets the blocked command
        // go on.
        if (!dialog) {
            unexpected << QString::fromLatin1(w->metaObject()->className());
            w->close();
            return;
        }
        dialogTitles << dialog->windowTitle();
        dialogProposedNames << fileDialogNameField(dialog);
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        else
            dialog->selectFile(name);
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
}

ModalScript &ModalScript::cancelFile()
{
    return then([this](QWidget *w) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
            dialogTitles << dialog->windowTitle();
            dialogProposedNames << fileDialogNameField(dialog);
            dialog->reject();
        } else {
            unexpected << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
}

ModalScript &ModalScript::closeMessageBox()
{
    return then([this](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            boxTexts << box->text();
            boxTitles << box->windowTitle();
            boxIcons << int(box->icon());
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        } else {
            unexpected << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
}

void ModalScript::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Without the check against m_last, the next tick would spend another step on a window already
    // answered.
    if (!modal || modal == m_last || !modal->isVisible())
        return;
    m_last = modal;
    if (m_steps.empty()) {
        unexpected << QString::fromLatin1(modal->metaObject()->className());
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // A kept dialog may open again: forget it once it hides.
    modal->installEventFilter(this);
    // The step leaves the queue before it runs: it may open a nested event loop in which poll()
    // runs again, and that poll must see the following step.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
}

bool ModalScript::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_last && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
        watched->removeEventFilter(this);
        m_last = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

QString fileDialogNameField(QFileDialog *dialog)
{
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        return edit->text();
    // Empty also when the dialog has no such child widget, so this does not tell a missing field
    // from an empty one.
    return QString();
}

bool triggerAction(QWidget *window, const QString &name)
{
    auto *action = window->findChild<QAction *>(name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}
