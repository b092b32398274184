#pragma once

class QApplication;

namespace Application {

// Sets the application's title, version and icon, loads Qt's translation for the standard dialogs
// and guards boxes against the wheel, as start-up does before creating the window.
void setUp(QApplication &app);

} // namespace Application
