#pragma once

// What assistive technology is told of the window's notebooks: each tab a page tab that is
// selected while its page is current, and the focus claimed by the tab strip alone while it has
// it, not also by its notebook and by the current tab of every notebook.
namespace NotebookAccessibility {

// Makes Qt ask for these interfaces for every tab strip and notebook; once is enough.
void install();

} // namespace NotebookAccessibility
