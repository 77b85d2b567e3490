#pragma once

class QWidget;

// Creates the program's windows once, hidden, in the order of the window list (each may rely on
// the ones before it); returns the main window.
QWidget *CreateWindows();
