#pragma once

class QApplication;

class QString;

namespace Application {

// The application title, "Заявка участника": the caption of every error box and the name of the
// desktop entry. It is not Qt's application display name, which Qt on X11 appends to every
// window's caption, the main window's and the file dialogs' too.
QString title();

// Sets the application's name, version and icon, loads Qt's translation for the standard dialogs
// and guards boxes against the wheel, as start-up does before creating the window.
void setUp(QApplication &app);

} // namespace Application
