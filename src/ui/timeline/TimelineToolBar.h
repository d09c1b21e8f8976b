#pragma once

#include <QWidget>

class QAbstractButton;
class QComboBox;

// The controls above the timeline: Live and Pause, Fit, previous and next
// latch, D0–D7, the oscillator the timing checks use, Save VCD…, Save CSV…,
// Copy decoded. It only reports what the user chose.
class TimelineToolBar : public QWidget {
    Q_OBJECT

public:
    explicit TimelineToolBar(QWidget *parent = nullptr);

    bool isLive() const;
    void setLive(bool live);
    int oscillatorKhz() const;
    void setOscillatorKhz(int khz);
    // While the simulated module is attached its own oscillator rules.
    void setOscillatorFixed(bool fixed);

signals:
    void liveChosen(bool live);
    void fitChosen();
    void latchJumpChosen(int direction);
    void linesExpanded(bool expanded);
    void oscillatorChosen();
    void saveChosen();
    void csvChosen();
    void copyChosen();

private:
    QAbstractButton *addButton(const char *name, const QString &caption);

    QAbstractButton *m_live = nullptr;
    QAbstractButton *m_pause = nullptr;
    QComboBox *m_oscillator = nullptr;
};
