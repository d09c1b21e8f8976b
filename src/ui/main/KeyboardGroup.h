#pragma once

#include <QGroupBox>

#include <functional>

class LcdLink;
class OnScreenKeyboard;

// The "Virtual Keyboard" group: every character key goes to the LCD at once,
// at the tracked cursor, with a new row first when the row is full, unless a
// client of the display server asked for the key.
class KeyboardGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit KeyboardGroup(LcdLink &link, QWidget *parent = nullptr);

    OnScreenKeyboard *keyboard() const { return m_keyboard; }

    void Keyboard1Key(quint8 character);

    // Offered every key first, by its name ("A", "Enter"); a key it takes
    // is not written to the LCD.
    using KeyTaker = std::function<bool(const QString &key)>;
    void setKeyTaker(KeyTaker taker) { m_keyTaker = std::move(taker); }

private:
    LcdLink &m_link;
    KeyTaker m_keyTaker;
    OnScreenKeyboard *m_keyboard;
};
