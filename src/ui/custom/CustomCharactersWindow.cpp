#include "ui/custom/CustomCharactersWindow.h"

#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "ui/custom/BitmapCalculator.h"
#include "ui/custom/CharacterCode.h"
#include "ui/custom/CustomPictures.h"
#include "ui/custom/DemoLauncher.h"
#include "ui/custom/HelpLines.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/UserInteraction.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Demo = CharacterDemos::Demo;

CustomCharactersWindow::CustomCharactersWindow(LcdLink &link, QWidget *parent)
    : SecondaryWindow("custom", QStringLiteral("Custom Graphic Characters"), QSize(544, 376),
                      parent)
    , m_link(link)
    , m_demos(new CharacterDemos(link, m_customDelayMs, m_bitmap, this))
    , m_user(&desktopInteraction())
    , m_focus(this)
{
    auto *group = new QGroupBox(tr("Bitmap Calculator"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(32, 8, 497, 313);
    m_calculator = new BitmapCalculator(m_bitmap, group);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calculator);

    createUploadControls(m_calculator);
    createDemoControls(m_calculator);
    connect(m_calculator, &BitmapCalculator::refused, this,
            [this](const QString &message) { m_user->showError(this, message); });

    m_status = new QLabel(StartStatus, this);
    m_status->setObjectName(QStringLiteral("Label4"));
    m_status->setAccessibleName(tr("Status"));
    m_status->setAccessibleDescription(tr("What the window is doing"));
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_status->setGeometry(224, 328, 300, 16);
    connect(m_demos, &CharacterDemos::statusChanged, m_status, &QLabel::setText);

    createCodeButtons();
    connect(&link, &LcdLink::activityChanged, this, &CustomCharactersWindow::followActivity);
    // Made (first opened) while something runs, it waits like the rest.
    if (link.announcedActivity() != LinkActivity::Idle)
        followActivity(link.announcedActivity());
}

void CustomCharactersWindow::showSlots()
{
    // A slot that a text drew a missing character into shows it in place of
    // the button's picture; it is free for an upload all the same.
    const QIcon picture = standardPicture(style(), ButtonKind::Ignore);
    for (int slot = 0; slot < CgramSlots::Count; ++slot) {
        QPushButton *button = m_sendButtons[std::size_t(slot)];
        const char32_t character = m_link.cgramSlots().at(slot).character;
        if (character == 0) {
            button->setIcon(picture);
            button->setText(tr("Send &%1").arg(slot + 1));
            button->setToolTip({});
            continue;
        }
        const QString text = QString::fromUcs4(&character, 1);
        button->setIcon({});
        button->setText(tr("%1 Send &%2").arg(text).arg(slot + 1));
        button->setToolTip(tr("Slot %1 holds \"%2\", drawn for a text").arg(slot + 1).arg(text));
    }
}

void CustomCharactersWindow::createUploadControls(QWidget *panel)
{
    static constexpr int Tops[8] = {14, 38, 62, 87, 111, 135, 159, 183};
    const QIcon picture = standardPicture(style(), ButtonKind::Ignore);
    for (int slot = 0; slot < 8; ++slot) {
        auto *button = new QPushButton(picture, tr("Send &%1").arg(slot + 1), panel);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(slot + 1));
        button->setIconSize({12, 12});
        button->setGeometry(slot == 7 ? 425 : 424, Tops[slot], 64, 19);
        // A click leaves the focus in a field, whose text the Send judges.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, slot] {
            if (m_calculator->settle())
                UploadSlot(slot);
        });
        m_sendButtons[std::size_t(slot)] = button;
    }
    showSlots();
    connect(&m_link, &LcdLink::cgramSlotsChanged, this, &CustomCharactersWindow::showSlots);

    auto *box = new QGroupBox(tr("Custom Chars"), panel);
    box->setObjectName(QStringLiteral("GroupBox4"));
    box->setGeometry(296, 8, 125, 221);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    m_helpText = new TextBox(customHelpLines().join(QLatin1Char('\n')), box);
    m_helpText->setObjectName(QStringLiteral("Memo1"));
    m_helpText->setAccessibleName(tr("Help"));
    m_helpText->setReadOnly(true);
    m_helpText->setAccessibleDescription(tr("How to load and show a custom character"));
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_helpText);
}

void CustomCharactersWindow::createDemoControls(QWidget *panel)
{
    m_shipDemo =
        new DemoLauncher({"GroupBox2",
                          "BitBtn9",
                          "mov",
                          "Image3",
                          {15, 236, 129, 58},
                          {23, 12, 75, 35},
                          {0, 5, 128, 52},
                          {9, 9, 32, 32},
                          QStringLiteral("Demo 1"),
                          tr("Spaceship"),
                          tr("A small spaceship")},
                         standardPicture(style(), ButtonKind::No), spaceshipPicture(), panel);
    m_roundFigureDemo =
        new DemoLauncher({"GroupBox3",
                          "BitBtn10",
                          "mov2",
                          "Image2",
                          {168, 236, 123, 56},
                          {24, 19, 74, 27},
                          {2, 4, 120, 51},
                          {8, 9, 32, 32},
                          QStringLiteral("Demo 2"),
                          tr("Round figure"),
                          tr("A small round yellow figure")},
                         standardPicture(style(), ButtonKind::Cancel), roundFigurePicture(), panel);
    connect(m_shipDemo, &DemoLauncher::panelClicked, this, &CustomCharactersWindow::startShipDemo);
    connect(m_roundFigureDemo, &DemoLauncher::panelClicked, this,
            &CustomCharactersWindow::startRoundFigureDemo);
    connect(m_shipDemo, &DemoLauncher::pictureClicked, this,
            &CustomCharactersWindow::shipPictureClicked);
    connect(m_roundFigureDemo, &DemoLauncher::pictureClicked, this,
            &CustomCharactersWindow::roundFigurePictureClicked);
    connect(m_shipDemo->stopButton(), &QPushButton::clicked, this,
            &CustomCharactersWindow::stopShipDemo);
    connect(m_roundFigureDemo->stopButton(), &QPushButton::clicked, this,
            &CustomCharactersWindow::stopRoundFigureDemo);

    CharacterDemos::Presses presses;
    // The handlers themselves: the buttons are disabled while a
    // demonstration runs.
    presses.send = [this](int slot) { UploadSlot(slot); };
    presses.uncoverStop = [this](Demo demo) {
        (demo == Demo::Ship ? m_shipDemo : m_roundFigureDemo)->panel()->DoMove();
    };
    presses.data = [this] {
        if (m_mainData)
            m_mainData();
    };
    presses.instruction = [this] {
        if (m_mainInstruction)
            m_mainInstruction();
    };
    m_demos->setPresses(std::move(presses));
}

void CustomCharactersWindow::createCodeButtons()
{
    auto *copy = new QPushButton(tr("Copy as &Code"), this);
    copy->setObjectName(QStringLiteral("copyCode"));
    copy->setToolTip(tr("Puts the eight rows on the clipboard as a C array"));
    copy->setGeometry(32, 325, 92, 21);
    auto *paste = new QPushButton(tr("&Paste Code"), this);
    paste->setObjectName(QStringLiteral("pasteCode"));
    paste->setToolTip(tr("Draws the eight rows of a C array from the clipboard"));
    paste->setGeometry(128, 325, 88, 21);
    for (QPushButton *button : {copy, paste})
        button->setFocusPolicy(Qt::TabFocus);
    connect(copy, &QPushButton::clicked, this, &CustomCharactersWindow::copyCodeClicked);
    connect(paste, &QPushButton::clicked, this, &CustomCharactersWindow::pasteCodeClicked);
}

void CustomCharactersWindow::setMainPresses(Press data, Press instruction)
{
    m_mainData = std::move(data);
    m_mainInstruction = std::move(instruction);
}

void CustomCharactersWindow::UploadSlot(int slot)
{
    const LcdLink::Activity uploading(m_link, LinkActivity::Uploading);
    // Stop ends an upload before its next cycle.
    const auto stopped = [this] { return m_link.stopRequested(); };
    const auto cycles = [this](Pauses pauses) {
        return m_link.cyclesPacedBy(m_customDelayMs, pauses);
    };
    m_link.Pause(m_customDelayMs);
    for (int row = 0; row < CharacterBitmap::Rows && !stopped(); ++row) {
        cycles(AllPauses).instruction(Instruction::setCgramAddress(8 * slot + row));
        if (stopped())
            return;
        // The last row's data goes without the pause after its latch.
        cycles(row == CharacterBitmap::Rows - 1 ? PauseAfterByte | PauseWhileEnabled : AllPauses)
            .data(std::uint8_t(m_bitmap.rowValue(row)));
        // One more pause after rows 1, 3, 4, 5 and 6: a Send's timing is
        // kept as users of the window have always had it.
        if (row == 0 || (row >= 2 && row <= 5))
            m_link.Pause(m_customDelayMs);
    }
}

void CustomCharactersWindow::followActivity(LinkActivity activity)
{
    // What writes the port waits while anything runs; the Stop buttons stay.
    const bool idle = activity == LinkActivity::Idle;
    if (!idle)
        m_focus.hold();
    for (QPushButton *send : m_sendButtons)
        send->setEnabled(idle);
    if (idle)
        m_focus.giveBack();
}

void CustomCharactersWindow::giveStopKey(Demo demo)
{
    m_shipDemo->setStopKey(demo == Demo::Ship);
    m_roundFigureDemo->setStopKey(demo == Demo::RoundFigure);
}

void CustomCharactersWindow::runDemo(Demo demo)
{
    // A cover clicked while anything runs, this demonstration included,
    // starts nothing: the covers stay enabled, as the running one's Stop
    // lies under its cover.
    if (m_link.busy())
        return;
    giveStopKey(demo);
    if (demo == Demo::Ship)
        m_demos->runShip();
    else
        m_demos->runRoundFigure();
    // Back to the demonstration this one ran inside, if it still runs.
    const Demo other = demo == Demo::Ship ? Demo::RoundFigure : Demo::Ship;
    if (m_demos->runs(other) > 0)
        giveStopKey(other);
}

void CustomCharactersWindow::startShipDemo()
{
    runDemo(Demo::Ship);
}

void CustomCharactersWindow::startRoundFigureDemo()
{
    runDemo(Demo::RoundFigure);
}

void CustomCharactersWindow::stopShipDemo()
{
    m_demos->stop();
    m_shipDemo->panel()->UndoMove();
}

void CustomCharactersWindow::stopRoundFigureDemo()
{
    m_demos->stop();
    m_roundFigureDemo->panel()->UndoMove();
}

void CustomCharactersWindow::copyCodeClicked()
{
    if (!m_calculator->settle())
        return;
    QGuiApplication::clipboard()->setText(CharacterCode::toCode(m_bitmap.rowValues()));
}

void CustomCharactersWindow::pasteCodeClicked()
{
    if (!m_calculator->settle())
        return;
    const CharacterCode::Parsed parsed =
        CharacterCode::fromCode(QGuiApplication::clipboard()->text());
    if (parsed.rows)
        m_bitmap.setRows(*parsed.rows);
    else
        m_user->showError(this, parsed.error);
}

void CustomCharactersWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc is the window's cancel key: it presses the second Stop, whichever
    // demonstration runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_roundFigureDemo->stopButton()->click();
        return;
    }
    SecondaryWindow::keyPressEvent(event);
}

void CustomCharactersWindow::closeEvent(QCloseEvent *event)
{
    // A text left unfinished in a field is dropped, as the user walked away.
    m_calculator->discardPending();
    // A hidden demonstration would go on latching bytes with no Stop in sight.
    if (m_demos->DemoRunning()) {
        if (m_demos->runs(Demo::Ship) > 0)
            m_shipDemo->stopButton()->click();
        if (m_demos->runs(Demo::RoundFigure) > 0)
            m_roundFigureDemo->stopButton()->click();
    }
    SecondaryWindow::closeEvent(event);
}
