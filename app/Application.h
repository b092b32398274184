#pragma once

class QApplication;
class QFont;
class QString;

namespace Application {

// The application title, "Заявка участника": the caption of every error box and the name of the
// desktop entry. It is not Qt's application display name, which Qt on X11 appends to every
// window's caption, the main window's and the file dialogs' too.
QString title();

// Sets the application's name, version, icon and font, loads Qt's translation for the standard
// dialogs, guards boxes against the wheel and fields against Alt with a letter, as start-up does
// before creating the window.
void setUp(QApplication &app);

// The font of the file dialogs and the error box: the desktop's, where the application's font
// is the window's.
QFont dialogFont();

} // namespace Application
