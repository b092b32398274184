#include "support/QuestionnaireHost.h"

#include "form/WindowFont.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

QuestionnaireHost::QuestionnaireHost(QWidget *parent)
    : QWidget(parent)
{
    // Before any control exists, so that each lays its text out in the face it will show.
    QApplication::setFont(windowFont());
    setFont(windowFont());
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(setUp(this));
    resize(NotebookWidth, NotebookHeight);
}
