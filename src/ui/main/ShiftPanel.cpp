/*
 * Sends one shift instruction to the link and repeats it by pulsing Enable, first a counted number
 * of times and then for as long as Loop stays ticked. An arrow click leads to shift(), which takes
 * the kind of shift from the check box and the count from the number field. The rest of the code
 * builds those controls and the sliding cover above them, whose picture and title pass their
 * clicks on to the same opening step as the cover itself.
 */
#include "ui/main/ShiftPanel.h"

#include "hd44780/Instruction.h"
#include "lcd/LcdLink.h"
#include "lcd/MessageWait.h"
#include "ui/main/ShiftCoverPicture.h"
#include "ui/widgets/ArrowButton.h"
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/UserInteraction.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

// The link and the wait are held by reference and must outlive the panel. The user interaction is
// a pointer because setUserInteraction can replace it later.
ShiftPanel::ShiftPanel(LcdLink &link, MessageWait &ritar, QWidget *parent)
    : QFrame(parent)
    , m_link(link)
    , m_ritar(ritar)
    , m_user(&desktopInteraction())
{
    setObjectName(QStringLiteral("Panel5"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    createControls();
    // Made last, so that it lies over the controls and takes their clicks.
    createCover();
}

void ShiftPanel::createControls()
{
    // Made in their tab order; the cover keeps the focus from them while down.
    m_displayShiftBox = new QCheckBox(DisplayShiftCaption, this);
    m_displayShiftBox->setObjectName(QStringLiteral("CheckBox1"));
    m_displayShiftBox->setGeometry(24, 15, 142, 17);
    // Agrees with the caption given above. The toggled signal is connected further down, so this
    // first setting does not run shiftKindClicked.
    m_displayShiftBox->setChecked(true);
    m_displayShiftBox->setToolTip(tr("Click to toggle between display and cursor shift."));

    m_shiftCount = new NumberEdit(NumberEdit::Kind::Dec, this);
    m_shiftCount->setObjectName(QStringLiteral("shpos"));
    m_shiftCount->setAccessibleName(tr("Shift count"));
    m_shiftCount->setAccessibleDescription(tr("How many places an arrow shifts at each press"));
    m_shiftCount->setGeometry(72, 56, 25, 21);
    m_shiftCount->setMaxValue(100000000);
    m_shiftCount->setValue(1);

    m_left = new ArrowButton(ArrowButton::Direction::Left, this);
    m_left->setObjectName(QStringLiteral("left_shift_but"));
    m_left->setGeometry(16, 56, 41, 18);
    m_left->setToolTip(tr("Shift Left"));
    m_left->setAccessibleName(tr("Shift left"));
    m_left->setAccessibleDescription(tr("Shift Left"));

    m_right = new ArrowButton(ArrowButton::Direction::Right, this);
    m_right->setObjectName(QStringLiteral("right_shift_but"));
    m_right->setGeometry(113, 57, 39, 18);
    m_right->setToolTip(tr("Shift right"));
    m_right->setAccessibleName(tr("Shift right"));
    m_right->setAccessibleDescription(tr("Shift right"));

    m_loopBox = new QCheckBox(tr("Loop"), this);
    m_loopBox->setObjectName(QStringLiteral("CheckBox2"));
    m_loopBox->setGeometry(24, 32, 73, 17);
    m_loopBox->setToolTip(tr("Loop shift command"));

    m_closeButton = new QPushButton(standardPicture(style(), ButtonKind::No), tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("BitBtn1"));
    m_closeButton->setIconSize({12, 12});
    m_closeButton->setGeometry(104, 33, 57, 21);

    // A paste the count cannot take is said, as every field says it.
    connect(m_shiftCount, &NumberEdit::pasteRefused, this, [this](const QString &text) {
        // m_user is read when the paste is refused, so an interaction set after construction is
        // the one that gets the message.
        m_user->showError(this, tr("Shift count: '%1' is not a count: 0 to %2")
                                    .arg(text)
                                    .arg(m_shiftCount->maxValue()));
    });
    connect(m_displayShiftBox, &QCheckBox::toggled, this, &ShiftPanel::shiftKindClicked);
    connect(m_left, &ArrowButton::clicked, this, &ShiftPanel::shiftLeftClicked);
    connect(m_right, &ArrowButton::clicked, this, &ShiftPanel::shiftRightClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &ShiftPanel::closeClicked);
}

// Needs createControls to have run, because the pointers handed to setCoveredWidgets are null
// until then.
void ShiftPanel::createCover()
{
    m_cover = new SlidingPanel(this);
    m_cover->setObjectName(QStringLiteral("antMovablePanel1"));
    m_cover->setCaption(QStringLiteral(" SHIFT CONTROL"));
    m_cover->setDesignGeometry({0, 1, 167, 79});
    m_cover->setMovePerTick(10);
    m_cover->setMoveLength(100);
    m_cover->setAccessibleName(tr("Shift control"));
    m_cover->setAccessibleDescription(tr("Cover over the shift control; a click slides it up"));
    m_cover->setCoveredWidgets(
        {m_displayShiftBox, m_shiftCount, m_left, m_right, m_loopBox, m_closeButton});

    m_coverPicture = new QLabel(m_cover);
    m_coverPicture->setObjectName(QStringLiteral("Image1"));
    m_coverPicture->setGeometry(0, -9, 166, 87);
    m_coverPicture->setScaledContents(true);
    // Drawn at the label's own size, so the geometry has to be set first; a picture made at that
    // size needs no stretching.
    m_coverPicture->setPixmap(shiftCoverPicture(m_coverPicture->size()));
    m_coverPicture->installEventFilter(this);
    m_coverPicture->setAccessibleName(tr("Shift control picture"));
    m_coverPicture->setAccessibleDescription(tr("Picture on the shift control's cover"));

    m_coverCaption = new QLabel(QStringLiteral("SHIFT CONTROL"), m_cover);
    m_coverCaption->setObjectName(QStringLiteral("Label3"));
    m_coverCaption->setGeometry(0, 17, 170, 16);
    m_coverCaption->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Terminal"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    font.setPixelSize(16);
    m_coverCaption->setFont(font);
    QPalette palette = m_coverCaption->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_coverCaption->setPalette(palette);
    m_coverCaption->installEventFilter(this);

    connect(m_cover, &SlidingPanel::clicked, this, &ShiftPanel::coverClicked);
}

// Acts on the release, and only for the left button with the pointer still inside the label.
// Pressing on the title and dragging off before letting go therefore opens nothing. A handled
// release returns true and goes no further; everything else reaches the base class.
bool ShiftPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The picture and the title are the cover too: a click on them opens it.
    if ((watched == m_coverPicture || watched == m_coverCaption) &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == m_coverPicture)
                pictureClicked();
            else
                captionClicked();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ShiftPanel::openCover()
{
    m_cover->DoMove();
}

void ShiftPanel::closeCover()
{
    m_cover->UndoMove();
}

void ShiftPanel::coverClicked()
{
    openCover();
}

void ShiftPanel::pictureClicked()
{
    openCover();
}

void ShiftPanel::captionClicked()
{
    openCover();
}

void ShiftPanel::closeClicked()
{
    closeCover();
}

// Follows the toggled signal, so the caption also changes when code rather than a click sets the
// box.
void ShiftPanel::shiftKindClicked()
{
    m_displayShiftBox->setText(m_displayShiftBox->isChecked() ? DisplayShiftCaption
                                                              : CursorShiftCaption);
}

void ShiftPanel::shiftRightClicked()
{
    shift(true);
}

void ShiftPanel::shiftLeftClicked()
{
    shift(false);
}

// The two flags swap places in the call: here the direction comes first, while Instruction::shift
// takes the kind of shift first.
std::uint8_t ShiftPanel::shiftInstruction(bool right, bool displayShift)
{
    return Instruction::shift(displayShift, right);
}

// Disables just the arrows. The Loop box stays usable, so a running loop can still be ended by
// unticking it.
void ShiftPanel::setWritable(bool writable)
{
    m_left->setEnabled(writable);
    m_right->setEnabled(writable);
}

// Runs the whole shift before returning to the caller. The direction and kind are fixed when the
// byte is put out, so toggling the kind box during a run changes its caption but not the shifts
// still to come.
void ShiftPanel::shift(bool right)
{
    if (m_link.ending().raised())
        return;
    // Lives until the function returns by whichever path, so it spans both the counted pulses and
    // the loop.
    const LcdLink::Activity shifting(m_link, LinkActivity::Shifting);
    // Only the byte goes out; each Enable pulse below latches it once more.
    m_link.PutData(shiftInstruction(right, m_displayShiftBox->isChecked()));

    // Read once, so editing the field during a run does not alter it. A count of 3 gives three
    // pulses, and 0 gives none but still lets the loop below run.
    const qint32 count = m_shiftCount->value();
    // Both conditions are checked again before each pulse, so a stop takes effect between pulses
    // and never cuts one short here.
    for (qint32 i = 0; i < count && !m_link.ending().raised() && !m_link.stopRequested(); ++i) {
        m_link.cycles(PauseWhileEnabled).strobeInstruction();
        m_link.keepResponsive();
    }

    // The box is read again every round, so Loop can be ticked during the counted pulses and
    // unticked to finish after the current round. With Loop ticked and a count of 2, two pulses go
    // out first, then one more per round. A stop request that ended the counted part also keeps
    // this loop from starting.
    while (m_loopBox->isChecked() && !m_link.stopRequested()) {
        m_link.announceActivity();
        // This wait comes before Enable is raised and the next one while it is up, which makes two
        // waits per shift. If this one fails, the round ends without a pulse.
        if (!m_ritar.Wait())
            return;
        m_link.setInstructionEnable(true);
        if (!m_ritar.Wait())
            return;
        m_link.setInstructionEnable(false);
    }
}
