#include "ui/main/MainWindow.h"

#include "lcd/LcdLink.h"
#include "lcd/TextSender.h"
#include "ui/main/DelayPanel.h"
#include "ui/main/InstructionPanel.h"
#include "ui/main/KeyboardGroup.h"
#include "ui/main/MainMenu.h"
#include "ui/main/MenuDispatch.h"
#include "ui/main/MenuTree.h"
#include "ui/main/ShiftPanel.h"
#include "ui/main/StatusPanels.h"
#include "ui/main/TextGroup.h"
#include "ui/monitor/MonitorGroup.h"
#include "ui/widgets/FocusKeeper.h"
#include "ui/widgets/ReturnPressesButton.h"
#include "ui/widgets/UserInteraction.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

MainWindow::MainWindow(LcdLink &link, QWidget *parent)
    : QWidget(parent)
    , m_link(link)
    , m_user(&desktopInteraction())
    , m_sender(new TextSender(link, this))
    , m_status(new StatusPanels(this))
    , m_delay(new DelayPanel(this))
    , m_ritar(10, link.ending())
    , m_focus(this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tavelo"));
    setFixedSize(DesignClientSize);
    move(124, 67);

    m_instructions = new InstructionPanel(link, this);
    m_instructions->setGeometry(344, 41, 185, 113);
    m_keyboard = new KeyboardGroup(link, this);
    m_keyboard->setGeometry(9, 181, 321, 105);
    m_shift = new ShiftPanel(link, m_ritar, this);
    m_shift->setGeometry(12, 289, 169, 81);
    m_text = new TextGroup(*m_sender, m_ritar, this);
    m_text->setGeometry(344, 161, 241, 153);
    m_instructions->setTextGroup(m_text);
    // Created after the other groups so that a monitor field, whose exit writes
    // the port, does not hold the focus when the window opens.
    m_monitor = new MonitorGroup(link, this);
    m_monitor->setGeometry(8, 25, 321, 152);

    m_delay->setGeometry(346, 321, 177, 46);
    m_status->setGeometry(0, 372, DesignClientSize.width(), DesignClientSize.height() - 372);

    m_menu = new MainMenu(this);
    m_menu->setGeometry(0, 0, DesignClientSize.width(), m_menu->sizeHint().height());
    m_dispatch = new MenuDispatch(*this);
    m_dispatch->setShiftControlOpener([this] { m_shift->openCover(); });
    m_menu->setRunner([this](MenuTree::Command command) { return m_dispatch->run(command); });
    connect(m_menu, &MainMenu::commandChosen, m_status, &StatusPanels::showFunction);

    connect(m_delay, &DelayPanel::delayChanged, this, &MainWindow::delayBarMoved);
    followLink();

    // The delay bar, made first, follows the monitor's scroll bar in the tab
    // order; the focus starts on Clear all the same.
    m_instructions->clearButton()->setFocus();
    ReturnPressesButton::install(QCoreApplication::instance());
    // Last, so that every button of the window is there.
    m_menu->yieldAccessLetters(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::followLink()
{
    m_status->follow(m_link, *m_sender);
    connect(m_text, &TextGroup::missingCharactersChanged, m_status, &StatusPanels::showTextNotice);
    m_menu->follow(m_link);
    connect(&m_link, &LcdLink::delayChanged, m_delay, &DelayPanel::showDelay);
    connect(&m_link, &LcdLink::activityChanged, this, &MainWindow::followActivity);
    m_delay->showDelay(m_link.DelayMs());
}

void MainWindow::setUserInteraction(UserInteraction &user)
{
    m_user = &user;
    m_monitor->setUserInteraction(user);
    m_text->setUserInteraction(user);
    m_shift->setUserInteraction(user);
}

void MainWindow::startWithDefaults()
{
    startUp({});
    initializeAtStart();
}

void MainWindow::startUp(const StartChoices &choices)
{
    m_monitor->showLampHints();
    m_monitor->setAllRefreshFlags();
    m_link.startUp(choices);
    m_text->drawMissingBox()->setChecked(choices.drawMissing);
    if (m_link.startUpInitializationPending())
        m_status->showState(StatusPanels::Activity::InitializingDisplay);
}

void MainWindow::initializeAtStart()
{
    m_link.initializeAtStart();
}

void MainWindow::followActivity(LinkActivity activity)
{
    // Whatever would write the port waits until the running activity ends;
    // Stop, the Loop boxes and the delay stay.
    const bool idle = activity == LinkActivity::Idle;
    if (!idle)
        m_focus.hold();
    m_instructions->setWritable(idle);
    m_text->setWritable(idle);
    m_keyboard->setEnabled(idle);
    m_shift->setWritable(idle);
    m_monitor->setWritable(idle);
    m_dispatch->setWritable(idle);
    if (idle)
        m_focus.giveBack();
}

void MainWindow::setWindows(const ProgramWindows &windows)
{
    m_dispatch->setWindows(windows);
}

void MainWindow::delayBarMoved(int position)
{
    m_link.setDelayMs(float(position));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches the window only when the focused control has passed it
    // on; Clear is the window's first cancel button.
    const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                 Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        m_instructions->clearButton()->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every loop that waits returns at its next wait, however deeply the
    // waits are nested, and no pause holds up the end.
    m_link.ending().raise();
    event->accept();
    emit closed();
}
