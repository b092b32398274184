// Start-up as the program does it: the application's set-up, then the main window with every
// page and control, shown and painted once.

#include "app/Application.h"
#include "app/Unit1.h"
#include "bench/StartupRun.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp(app);
    TForm1 Form1;
    return runShown(app, Form1);
}
