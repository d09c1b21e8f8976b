#pragma once

#include <QWidget>

#include <cstdint>

class Hd44780;
class QLabel;

// The controller's state in words, with the advice to raise the delay once
// bytes have been lost since the display was last cleared. Like the panel, it looks at the
// controller only when asked to and touches its labels only when the state moved.
class ControllerStateView : public QWidget {
    Q_OBJECT

public:
    explicit ControllerStateView(const Hd44780 &controller, QWidget *parent = nullptr);

    void refresh();

private:
    const Hd44780 &m_controller;
    QList<QLabel *> m_values;
    QList<QLabel *> m_captions;
    QLabel *m_hint = nullptr;
    std::uint64_t m_changeCount = 0;
    std::uint64_t m_lostCount = 0;
    std::uint64_t m_lostSinceClear = 0;
    bool m_shown = false;
};
