#pragma once

#include <QWidget>

#include <vector>

class QToolButton;
struct KeyboardKey;

// A keyboard of buttons: four rows of character keys and a space bar, with
// Shift for one key press and Caps until pressed again. Each character key
// reports its character; Tab, Caps, Shift, Enter and "<---" report nothing.
class OnScreenKeyboard : public QWidget {
    Q_OBJECT

public:
    explicit OnScreenKeyboard(QWidget *parent = nullptr);

    bool shiftOn() const { return m_shift; }
    bool capsOn() const { return m_caps; }

signals:
    void Key(quint8 character);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *makeKey(const KeyboardKey &key);
    void keyClicked(const KeyboardKey &key);
    void setShift(bool on);
    void setCaps(bool on);
    // Shows on each key what it would send now, and Shift and Caps as held.
    void updateKeys();

    std::vector<QToolButton *> m_keys;
    bool m_shift = false;
    bool m_caps = false;
};
