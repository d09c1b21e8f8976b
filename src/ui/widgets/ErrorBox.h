#pragma once

class QString;
class QWidget;

// The program's error box: an error icon, the program's name as its title,
// one OK button; waits until the user closes it.
void showErrorBox(QWidget *parent, const QString &message);
