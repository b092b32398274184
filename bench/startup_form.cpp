// Start-up as the program does it: the application's set-up, then the main window with the
// page shown at start, shown and painted once (the other pages follow the first frame).

#include "app/Application.h"
#include "app/Unit1.h"
#include "bench/StartupRun.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp(app);
    TForm1 Form1(nullptr, TForm1::Building::ShownPageFirst);
    return runShown(app, Form1);
}
