#pragma once

#include <QWidget>

// What assistive technology is told of the window's notebooks: each tab a page tab that is
// selected while its page is current, and the focus claimed by the tab strip alone while it has
// it, not also by its notebook and by the current tab of every notebook. A page is a pane named
// by its tab, so that a reader says which page the focus enters, as when Ctrl+Tab turns the page.
namespace NotebookAccessibility {

// Makes Qt ask for these interfaces for every tab strip and notebook; once is enough.
void install();

} // namespace NotebookAccessibility

// A notebook's page, named by its tab. A class of its own, so that the interface is chosen by
// the class alone: Qt makes it as the page is made, before the notebook takes it in.
class NotebookPage : public QWidget
{
    Q_OBJECT

public:
    explicit NotebookPage(const QString &tab, QWidget *parent = nullptr);
};
