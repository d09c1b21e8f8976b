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
    createControls();
    connect(m_machine, &MachineRunner::stateChanged, m_diagram, &StateDiagram::setActive);
    connect(m_machine, &WriteCycleMachine::dataChecked, this, &StateMachineWindow::showDataChecked);
    connect(m_button1, &QPushButton::clicked, this, &StateMachineWindow::Button1Click);
    connect(m_button2, &QPushButton::clicked, this, &StateMachineWindow::Button2Click);
}

void StateMachineWindow::createControls()
{
    m_diagram = new StateDiagram(this);
    m_diagram->setObjectName(QStringLiteral("StateMachine1"));
    m_diagram->setGeometry(8, 8, 360, 332);
    m_diagram->setActive(m_machine->state());
    m_diagram->hide();

    m_groupBox1 = new QGroupBox(this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setGeometry(376, 8, 152, 88);
    const int top = titleClearance(m_groupBox1);

    m_button1 = new QPushButton(tr("&Start"), m_groupBox1);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(16, 16 + top, 120, 25);

    m_button2 = new QPushButton(tr("S&top"), m_groupBox1);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setGeometry(16, 48 + top, 120, 25);

    m_led = new PinLamp(this);
    m_led->setObjectName(QStringLiteral("led"));
    m_led->setAccessibleName(QStringLiteral("led"));
    m_led->setAccessibleDescription(tr("Lit while data is available"));
    m_led->setLedType(PinLamp::LedType::RectangleHorizontal);
    m_led->setColorOn(QColor(0x00, 0xff, 0x00));
    m_led->setColorOff(QColor(0x80, 0x00, 0x80));
    m_led->move(384, 110);
    // Only a sign here, with nothing to do from the keyboard.
    m_led->setFocusPolicy(Qt::NoFocus);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAccessibleName(QStringLiteral("Label1"));
    m_label1->setAccessibleDescription(tr("Whether data is available"));
    m_label1->setGeometry(404, 108, 124, 17);
}

void StateMachineWindow::FormCreate()
{
    m_diagram->show();
}

void StateMachineWindow::Button1Click()
{
    m_machine->setState(StateElement::StateStart1);
    m_machine->Execute();
}

void StateMachineWindow::Button2Click()
{
    m_machine->Stop();
}

void StateMachineWindow::showDataChecked(bool available)
{
    m_label1->setText(available ? DataAvailable : WaitingData);
    m_led->setLedOn(available);
}
