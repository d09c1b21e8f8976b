#pragma once

#include "ui/widgets/SecondaryWindow.h"

class PinLamp;
class ProgramEnding;
class QGroupBox;
class QLabel;
class QPushButton;
class StateDiagram;
class WriteCycleMachine;

// The "State Machine" window: the write cycle acted out on a state diagram,
// with a lamp and a label telling whether data has come. Nothing here touches
// the port. Closing the window leaves the machine running; the program's
// ending stops it.
class StateMachineWindow : public SecondaryWindow {
    Q_OBJECT

public:
    static inline const QString DataAvailable = QStringLiteral("Data available");
    static inline const QString WaitingData = QStringLiteral("Waiting Data");

    explicit StateMachineWindow(const ProgramEnding &ending, QWidget *parent = nullptr);

    WriteCycleMachine *machine() const { return m_machine; }
    StateDiagram *diagram() const { return m_diagram; }
    PinLamp *dataLamp() const { return m_dataLamp; }
    QLabel *dataLabel() const { return m_dataLabel; }

    // Makes the diagram visible; it is made hidden.
    void showDiagram();
    // Start: a fresh pass from the start state, dropping any pass under way.
    void startClicked();
    void stopClicked();

private:
    void createControls();
    void showDataChecked(bool available);

    WriteCycleMachine *m_machine;
    StateDiagram *m_diagram = nullptr;
    QGroupBox *m_buttonGroup = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    PinLamp *m_dataLamp = nullptr;
    QLabel *m_dataLabel = nullptr;
};
