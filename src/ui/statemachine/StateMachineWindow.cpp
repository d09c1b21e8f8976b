/*
 * Joins a self-running machine to the widgets that show it. The machine's signals drive the
 * diagram, the lamp and the label, and the two buttons call back into the machine. The window
 * keeps no copy of the running state, so what it shows changes only when the machine reports
 * something.
 */
#include "ui/statemachine/StateMachineWindow.h"

#include "ui/statemachine/StateDiagram.h"
#include "ui/statemachine/WriteCycleMachine.h"
#include "ui/widgets/GroupPlacement.h"
#include "ui/widgets/PinLamp.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

StateMachineWindow::StateMachineWindow(const ProgramEnding &ending, QWidget *parent)
    : SecondaryWindow("Form4", QStringLiteral("State Machine"), QSize(544, 375), parent)
    , m_machine(new WriteCycleMachine(ending, this))
{
    // Has to come before the connections, which need the diagram and the buttons to exist.
    createControls();
    connect(m_machine, &MachineRunner::stateChanged, m_diagram, &StateDiagram::setActive);
    connect(m_machine, &WriteCycleMachine::dataChecked, this, &StateMachineWindow::showDataChecked);
    connect(m_startButton, &QPushButton::clicked, this, &StateMachineWindow::startClicked);
    connect(m_stopButton, &QPushButton::clicked, this, &StateMachineWindow::stopClicked);
}

void StateMachineWindow::createControls()
{
    m_diagram = new StateDiagram(this);
    m_diagram->setObjectName(QStringLiteral("StateMachine1"));
    m_diagram->setGeometry(8, 8, 360, 332);
    // stateChanged is sent only when the state changes, so the first highlight is copied by hand.
    m_diagram->setActive(m_machine->state());
    m_diagram->hide();

    m_buttonGroup = new QGroupBox(this);
    m_buttonGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_buttonGroup->setGeometry(376, 8, 152, 88);
    const int top = titleClearance(m_buttonGroup);

    m_startButton = new QPushButton(tr("&Start"), m_buttonGroup);
    m_startButton->setObjectName(QStringLiteral("Button1"));
    m_startButton->setGeometry(16, 16 + top, 120, 25);

    m_stopButton = new QPushButton(tr("S&top"), m_buttonGroup);
    m_stopButton->setObjectName(QStringLiteral("Button2"));
    m_stopButton->setGeometry(16, 48 + top, 120, 25);

    m_dataLamp = new PinLamp(this);
    m_dataLamp->setObjectName(QStringLiteral("led"));
    m_dataLamp->setAccessibleName(tr("Data lamp"));
    m_dataLamp->setAccessibleDescription(tr("Lit while data is available"));
    m_dataLamp->setLedType(PinLamp::LedType::RectangleHorizontal);
    m_dataLamp->setColorOn(QColor(0x00, 0xff, 0x00));
    m_dataLamp->setColorOff(QColor(0x80, 0x00, 0x80));
    m_dataLamp->move(384, 110);
    // Only a sign here, with nothing to do from the keyboard.
    m_dataLamp->setFocusPolicy(Qt::NoFocus);

    m_dataLabel = new QLabel(this);
    m_dataLabel->setObjectName(QStringLiteral("Label1"));
    m_dataLabel->setAccessibleName(tr("Data state"));
    m_dataLabel->setAccessibleDescription(tr("Whether data is available"));
    m_dataLabel->setGeometry(404, 108, 124, 17);
}

void StateMachineWindow::showDiagram()
{
    m_diagram->show();
}

void StateMachineWindow::startClicked()
{
    // Execute enters whatever state is current, so the start state must be set first. If a pass is
    // under way, Execute then raises the pass number and the old pass gives up.
    m_machine->setState(StateElement::Initialization);
    m_machine->Execute();
}

void StateMachineWindow::stopClicked()
{
    // When the click is handled inside an element's wait, that event is still further down the
    // stack, so it may finish only after this returns.
    m_machine->Stop();
}

void StateMachineWindow::showDataChecked(bool available)
{
    m_dataLabel->setText(available ? DataAvailable : WaitingData);
    m_dataLamp->setLedOn(available);
}
