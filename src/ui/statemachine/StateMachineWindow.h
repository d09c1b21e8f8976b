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
    PinLamp *led() const { return m_led; }
    QLabel *label() const { return m_label1; }

    // Makes the diagram visible; it is made hidden.
    void FormCreate();
    // Start: a fresh pass from the start state, dropping any pass under way.
    void Button1Click();
    void Button2Click();

private:
    void createControls();
    void showDataChecked(bool available);

    WriteCycleMachine *m_machine;
    StateDiagram *m_diagram = nullptr;
    QGroupBox *m_groupBox1 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
    PinLamp *m_led = nullptr;
    QLabel *m_label1 = nullptr;
};
