#pragma once

// Lets a screen reader announce each of the program's top-level windows as a
// window, by its title: Qt takes a plain widget for a panel, even on its own
// on the screen. Installed once, before the first window is asked about.
void exposeWindowsToAccessibility();
