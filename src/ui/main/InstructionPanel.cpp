/*
 * Builds six buttons and links each to a click method that acts on the LCD link. Five of them
 * write to the module and can be disabled together while something else is running. Stop stays
 * enabled, and its shortcut calls the same method as its button, so a running job can be
 * interrupted from either. The text group is handed over later, so Stop has to work without it.
 */
#include "ui/main/InstructionPanel.h"

#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/GroupPlacement.h"

#include <QPushButton>
#include <QShortcut>

InstructionPanel::InstructionPanel(LcdLink &link, QWidget *parent)
    : QGroupBox(tr("Instructions"), parent)
    , m_link(link)
{
    setObjectName(QStringLiteral("Instructions"));
    const QStyle *style = this->style();

    m_clear = addButton("clear", tr("&Clear"), standardPicture(style, ButtonKind::Cancel),
                        {8, 16, 75, 23});
    auto *home =
        addButton("home", tr("&Home"), standardPicture(style, ButtonKind::Retry), {8, 42, 75, 25});
    m_instruction = addButton("instruction", tr("&Instruction"),
                              standardPicture(style, ButtonKind::Ignore), {8, 70, 75, 25});
    m_data = addButton("data", tr("&Data"), dataPicture(), {96, 16, 75, 23});
    m_stop =
        addButton("stop", tr("Sto&p"), standardPicture(style, ButtonKind::No), {96, 42, 75, 25});
    // The key's name is taken from stopKey(), as is the shortcut below, so the tip cannot disagree
    // with the key that works.
    m_stop->setToolTip(tr("Stops a send, a shift or a demonstration before its next byte (%1)")
                           .arg(stopKey().toString(QKeySequence::NativeText)));
    // Alt+P opens the port menu; Stop needs a key that works mid-send too.
    auto *stopShortcut = new QShortcut(stopKey(), this);
    connect(stopShortcut, &QShortcut::activated, this, &InstructionPanel::stopClick);
    auto *init = addButton("init_display", tr("I&nit Display"),
                           standardPicture(style, ButtonKind::All), {96, 71, 75, 23});

    connect(m_clear, &QPushButton::clicked, this, &InstructionPanel::clearClick);
    connect(home, &QPushButton::clicked, this, &InstructionPanel::homeClick);
    connect(m_instruction, &QPushButton::clicked, this, &InstructionPanel::instructionClick);
    connect(m_data, &QPushButton::clicked, this, &InstructionPanel::dataClick);
    connect(m_stop, &QPushButton::clicked, this, &InstructionPanel::stopClick);
    connect(init, &QPushButton::clicked, this, &InstructionPanel::init_displayClick);
}

// The rectangles are given as if the group had no title; titleClearance() moves them down by the
// same amount, which keeps their spacing. The button becomes a child of the group, and
// setWritable() relies on that to find it.
QPushButton *InstructionPanel::addButton(const char *name, const QString &caption,
                                         const QIcon &picture, const QRect &geometry)
{
    auto *button = new QPushButton(picture, caption, this);
    button->setObjectName(QLatin1String(name));
    button->setIconSize({12, 12});
    button->setGeometry(geometry.translated(0, titleClearance(this)));
    return button;
}

QKeySequence InstructionPanel::stopKey()
{
    return QKeySequence(Qt::SHIFT | Qt::Key_Escape);
}

void InstructionPanel::setWritable(bool writable)
{
    // Searches the children because Home and Init Display have no member of their own. A push
    // button added to this group later is disabled along with the rest unless it is excluded here
    // like Stop.
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button != m_stop)
            button->setEnabled(writable);
    }
}

// Clear and Home move the tracked cursor as the controller latches them.
void InstructionPanel::clearClick()
{
    m_link.WriteInstruction(Instruction::clearDisplay());
}

void InstructionPanel::homeClick()
{
    m_link.WriteInstruction(Instruction::returnHome());
}

void InstructionPanel::instructionClick()
{
    // Latches whatever byte the data register holds, typically one put there
    // by hand in the port monitor.
    m_link.cycles().strobeInstruction();
}

void InstructionPanel::dataClick()
{
    // Has to be a named local: it lasts until the method returns and so spans the strobe, whereas
    // an unnamed temporary would be gone before the strobe began.
    const LcdLink::Activity writing(m_link, LinkActivity::Writing);
    m_link.cycles(PauseWhileEnabled).strobeData();
}

void InstructionPanel::stopClick()
{
    // Null until setTextGroup() is called. The text group is told first, and the link is asked to
    // stop whether or not there is one.
    if (m_text)
        m_text->stop();
    m_link.requestStop();
}

void InstructionPanel::init_displayClick()
{
    // Spans the whole initialization, in the same way as in dataClick().
    const LcdLink::Activity initializing(m_link, LinkActivity::Initializing);
    m_link.InitializeDisplay(InitVariant::Button);
}
