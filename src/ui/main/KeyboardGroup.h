#pragma once

#include <QGroupBox>

class LcdLink;
class OnScreenKeyboard;

// The "Virtual Keyboard" group: every character key goes straight to the LCD
// at the controller's own cursor, past the tracked cursor and the status bar.
class KeyboardGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit KeyboardGroup(LcdLink &link, QWidget *parent = nullptr);

    OnScreenKeyboard *keyboard() const { return m_keyboard; }

    void Keyboard1Key(quint8 character);

private:
    LcdLink &m_link;
    OnScreenKeyboard *m_keyboard;
};
