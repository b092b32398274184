// The floor of start-up: a main window with the menu "Файл" and two empty notebooks, one nested
// in the other's page, and nothing of the questionnaire.

#include "bench/StartupRun.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Сохранить"));
    file->addAction(QStringLiteral("Загрузить"));
    auto *outer = new QTabWidget(&window);
    window.setCentralWidget(outer);
    auto *page = new QWidget(outer);
    outer->addTab(page, QStringLiteral("О работе"));
    auto *inner = new QTabWidget(page);
    (new QVBoxLayout(page))->addWidget(inner);
    window.resize(632, 420);
    return runShown(app, window);
}
