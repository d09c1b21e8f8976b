#pragma once

#include <QGroupBox>

class LcdLink;
class OnScreenKeyboard;

// The "Virtual Keyboard" group: every character key goes to the LCD at once,
// at the tracked cursor, with a new row first when the row is full.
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
