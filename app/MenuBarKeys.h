#pragma once

class QMenuBar;

namespace MenuBarKeys {

// F10 highlights the menu bar's first entry for the keyboard, as Alt pressed and released alone
// does, and as on other desktops; the arrows, Enter and Escape then work the menu, and a second
// F10 leaves it.
void install(QMenuBar *bar);

} // namespace MenuBarKeys
