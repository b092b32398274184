#pragma once

class QApplication;

namespace Application {

// Sets the application's title, version and icon, as start-up does before creating the window.
void setUp(QApplication &app);

} // namespace Application
