/*
 * Sets the application up before building its window, then runs the event loop.
 */
#include "app/Application.h"
#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::setUp(app);
    TForm1 Form1;
    Form1.show();
    QApplication::exec();
    return 0;
}
