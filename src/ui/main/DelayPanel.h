#pragma once

#include <QFrame>

class QLabel;
class QScrollBar;

// The step delay control: a scroll bar of whole milliseconds, 0 to 10000,
// with its caption and the current value.
class DelayPanel : public QFrame {
    Q_OBJECT

public:
    explicit DelayPanel(QWidget *parent = nullptr);

    static constexpr int MaxDelayMs = 10000;

    QScrollBar *delayBar() const { return m_delayBar; }
    QLabel *valueLabel() const { return m_valueLabel; }

    // The delay as the program writes it: a plain whole number.
    static QString delayText(float delayMs);
    // Shows the delay in force, on the bar without reporting it back.
    void showDelay(float delayMs);

signals:
    // The user moved the scroll bar, by mouse or keyboard.
    void delayChanged(int ms);

private:
    QScrollBar *m_delayBar;
    QLabel *m_valueLabel;
};
