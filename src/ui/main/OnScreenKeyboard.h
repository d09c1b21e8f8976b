#pragma once

#include <QWidget>

#include <vector>

class FocusMarker;
class QToolButton;
struct KeyboardKey;

// A keyboard of buttons: four rows of character keys and a space bar, with
// Shift for one key press and Caps until pressed again. Each character key
// reports its character; Tab, Caps, Shift, Enter and "<---" report nothing.
//
// It is one Tab stop: the arrow keys move a marked key about, and Space or
// Enter press it. The keys never take the focus, so that a click on one
// leaves it in the control being typed in.
class OnScreenKeyboard : public QWidget {
    Q_OBJECT

public:
    explicit OnScreenKeyboard(QWidget *parent = nullptr);

    bool shiftOn() const { return m_shift; }
    bool capsOn() const { return m_caps; }
    // The key that Space and Enter press.
    QToolButton *currentKey() const { return m_keys[m_current]; }

signals:
    void Key(quint8 character);
    // Enter, Tab and the backspace key ("<---"), which write nothing to the
    // LCD, for the display server's clients: "Enter", "Tab", and "Escape",
    // the key such clients go back with.
    void namedKey(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QToolButton *makeKey(const KeyboardKey &key);
    void keyClicked(const KeyboardKey &key);
    void setShift(bool on);
    void setCaps(bool on);
    // Shows on each key what it would send now, and Shift and Caps as held.
    void updateKeys();
    void markCurrentKey();

    std::vector<QToolButton *> m_keys;
    std::size_t m_current = 0;
    FocusMarker *m_focusMarker;
    bool m_shift = false;
    bool m_caps = false;
};
