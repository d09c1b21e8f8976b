#include "ui/custom/CustomCharactersWindow.h"

#include "lcd/LcdLink.h"
#include "ui/custom/BitmapCalculator.h"
#include "ui/custom/CharacterCode.h"
#include "ui/custom/CustomPictures.h"
#include "ui/custom/DemoLauncher.h"
#include "ui/custom/HelpLines.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextBox.h"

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
    , m_reportError([this](const QString &message) { showErrorBox(this, message); })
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
            [this](const QString &message) { m_reportError(message); });

    m_label4 = new QLabel(StartStatus, this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setAccessibleName(tr("Status"));
    m_label4->setAccessibleDescription(tr("What the window is doing"));
    QFont bold = m_label4->font();
    bold.setBold(true);
    m_label4->setFont(bold);
    m_label4->setGeometry(224, 328, 300, 16);
    connect(m_demos, &CharacterDemos::statusChanged, m_label4, &QLabel::setText);

    createCodeButtons();
    connect(&link, &LcdLink::activityChanged, this, &CustomCharactersWindow::followActivity);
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
        m_send[std::size_t(slot)] = button;
    }

    auto *box = new QGroupBox(tr("Custom Chars"), panel);
    box->setObjectName(QStringLiteral("GroupBox4"));
    box->setGeometry(296, 8, 125, 221);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    m_memo1 = new TextBox(customHelpLines().join(QLatin1Char('\n')), box);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setAccessibleName(tr("Help"));
    m_memo1->setReadOnly(true);
    m_memo1->setAccessibleDescription(tr("How to load and show a custom character"));
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_memo1);
}

void CustomCharactersWindow::createDemoControls(QWidget *panel)
{
    m_demo1 = new DemoLauncher({"GroupBox2",
                                "BitBtn9",
                                "mov",
                                "Image3",
                                {15, 236, 129, 58},
                                {23, 12, 75, 35},
                                {0, 5, 128, 52},
                                {9, 9, 32, 32},
                                QStringLiteral("Demo 1"),
                                tr("A small spaceship")},
                               standardPicture(style(), ButtonKind::No), spaceshipPicture(), panel);
    m_demo2 =
        new DemoLauncher({"GroupBox3",
                          "BitBtn10",
                          "mov2",
                          "Image2",
                          {168, 236, 123, 56},
                          {24, 19, 74, 27},
                          {2, 4, 120, 51},
                          {8, 9, 32, 32},
                          QStringLiteral("Demo 2"),
                          tr("A small round yellow figure")},
                         standardPicture(style(), ButtonKind::Cancel), roundFigurePicture(), panel);
    connect(m_demo1, &DemoLauncher::panelClicked, this, &CustomCharactersWindow::movClick);
    connect(m_demo2, &DemoLauncher::panelClicked, this, &CustomCharactersWindow::mov2Click);
    connect(m_demo1, &DemoLauncher::pictureClicked, this, &CustomCharactersWindow::Image3Click);
    connect(m_demo2, &DemoLauncher::pictureClicked, this, &CustomCharactersWindow::Image2Click);
    connect(m_demo1->stopButton(), &QPushButton::clicked, this,
            &CustomCharactersWindow::BitBtn9Click);
    connect(m_demo2->stopButton(), &QPushButton::clicked, this,
            &CustomCharactersWindow::BitBtn10Click);

    CharacterDemos::Presses presses;
    // The handlers themselves: the buttons are disabled while a
    // demonstration runs.
    presses.send = [this](int slot) { UploadSlot(slot); };
    presses.uncoverStop = [this](Demo demo) {
        (demo == Demo::Ship ? m_demo1 : m_demo2)->panel()->DoMove();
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
    connect(copy, &QPushButton::clicked, this, &CustomCharactersWindow::copyCodeClick);
    connect(paste, &QPushButton::clicked, this, &CustomCharactersWindow::pasteCodeClick);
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
        cycles(AllPauses).instruction(std::uint8_t(LcdLink::SetCgramAddress + 8 * slot + row));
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
    for (QPushButton *send : m_send)
        send->setEnabled(idle);
    if (idle)
        m_focus.giveBack();
}

void CustomCharactersWindow::giveStopKey(Demo demo)
{
    m_demo1->setStopKey(demo == Demo::Ship);
    m_demo2->setStopKey(demo == Demo::RoundFigure);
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
        m_demos->movClick();
    else
        m_demos->mov2Click();
    // Back to the demonstration this one ran inside, if it still runs.
    const Demo other = demo == Demo::Ship ? Demo::RoundFigure : Demo::Ship;
    if (m_demos->runs(other) > 0)
        giveStopKey(other);
}

void CustomCharactersWindow::movClick()
{
    runDemo(Demo::Ship);
}

void CustomCharactersWindow::mov2Click()
{
    runDemo(Demo::RoundFigure);
}

void CustomCharactersWindow::BitBtn9Click()
{
    m_demos->stop();
    m_demo1->panel()->UndoMove();
}

void CustomCharactersWindow::BitBtn10Click()
{
    m_demos->stop();
    m_demo2->panel()->UndoMove();
}

void CustomCharactersWindow::copyCodeClick()
{
    if (!m_calculator->settle())
        return;
    QGuiApplication::clipboard()->setText(CharacterCode::toCode(m_bitmap.rowValues()));
}

void CustomCharactersWindow::pasteCodeClick()
{
    if (!m_calculator->settle())
        return;
    const CharacterCode::Parsed parsed =
        CharacterCode::fromCode(QGuiApplication::clipboard()->text());
    if (parsed.rows)
        m_bitmap.setRows(*parsed.rows);
    else
        m_reportError(parsed.error);
}

void CustomCharactersWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc is the window's cancel key: it presses the second Stop, whichever
    // demonstration runs.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_demo2->stopButton()->click();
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
            m_demo1->stopButton()->click();
        if (m_demos->runs(Demo::RoundFigure) > 0)
            m_demo2->stopButton()->click();
    }
    SecondaryWindow::closeEvent(event);
}
