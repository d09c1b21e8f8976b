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
    m_checkBox1 = new QCheckBox(DisplayShiftCaption, this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setGeometry(24, 15, 142, 17);
    m_checkBox1->setChecked(true);
    m_checkBox1->setToolTip(tr("Click to toggle between display and cursor shift."));

    m_shpos = new NumberEdit(NumberEdit::Kind::Dec, this);
    m_shpos->setObjectName(QStringLiteral("shpos"));
    m_shpos->setAccessibleName(tr("Shift count"));
    m_shpos->setAccessibleDescription(tr("How many places an arrow shifts at each press"));
    m_shpos->setGeometry(72, 56, 25, 21);
    m_shpos->setMaxValue(100000000);
    m_shpos->setValue(1);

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

    m_checkBox2 = new QCheckBox(tr("Loop"), this);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox2->setGeometry(24, 32, 73, 17);
    m_checkBox2->setToolTip(tr("Loop shift command"));

    m_bitBtn1 = new QPushButton(standardPicture(style(), ButtonKind::No), tr("Close"), this);
    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_bitBtn1->setIconSize({12, 12});
    m_bitBtn1->setGeometry(104, 33, 57, 21);

    // A paste the count cannot take is said, as every field says it.
    connect(m_shpos, &NumberEdit::pasteRefused, this, [this](const QString &text) {
        m_user->showError(
            this,
            tr("Shift count: '%1' is not a count: 0 to %2").arg(text).arg(m_shpos->maxValue()));
    });
    connect(m_checkBox1, &QCheckBox::toggled, this, &ShiftPanel::CheckBox1Click);
    connect(m_left, &ArrowButton::clicked, this, &ShiftPanel::left_shift_butClick);
    connect(m_right, &ArrowButton::clicked, this, &ShiftPanel::right_shift_butClick);
    connect(m_bitBtn1, &QPushButton::clicked, this, &ShiftPanel::BitBtn1Click);
}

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
    m_cover->setCoveredWidgets({m_checkBox1, m_shpos, m_left, m_right, m_checkBox2, m_bitBtn1});

    m_image1 = new QLabel(m_cover);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(0, -9, 166, 87);
    m_image1->setScaledContents(true);
    m_image1->setPixmap(shiftCoverPicture(m_image1->size()));
    m_image1->installEventFilter(this);
    m_image1->setAccessibleName(tr("Shift control picture"));
    m_image1->setAccessibleDescription(tr("Picture on the shift control's cover"));

    m_label3 = new QLabel(QStringLiteral("SHIFT CONTROL"), m_cover);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setGeometry(0, 17, 170, 16);
    m_label3->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Terminal"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    font.setPixelSize(16);
    m_label3->setFont(font);
    QPalette palette = m_label3->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_label3->setPalette(palette);
    m_label3->installEventFilter(this);

    connect(m_cover, &SlidingPanel::clicked, this, &ShiftPanel::antMovablePanel1Click);
}

bool ShiftPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The picture and the title are the cover too: a click on them opens it.
    if ((watched == m_image1 || watched == m_label3) &&
        event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint())) {
            if (watched == m_image1)
                Image1Click();
            else
                Label3Click();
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

void ShiftPanel::antMovablePanel1Click()
{
    openCover();
}

void ShiftPanel::Image1Click()
{
    openCover();
}

void ShiftPanel::Label3Click()
{
    openCover();
}

void ShiftPanel::BitBtn1Click()
{
    closeCover();
}

void ShiftPanel::CheckBox1Click()
{
    m_checkBox1->setText(m_checkBox1->isChecked() ? DisplayShiftCaption : CursorShiftCaption);
}

void ShiftPanel::right_shift_butClick()
{
    shift(true);
}

void ShiftPanel::left_shift_butClick()
{
    shift(false);
}

std::uint8_t ShiftPanel::shiftInstruction(bool right, bool displayShift)
{
    return Instruction::shift(displayShift, right);
}

void ShiftPanel::setWritable(bool writable)
{
    m_left->setEnabled(writable);
    m_right->setEnabled(writable);
}

void ShiftPanel::shift(bool right)
{
    if (m_link.ending().raised())
        return;
    const LcdLink::Activity shifting(m_link, LinkActivity::Shifting);
    // Only the byte goes out; each Enable pulse below latches it once more.
    m_link.PutData(shiftInstruction(right, m_checkBox1->isChecked()));

    const qint32 count = m_shpos->value();
    for (qint32 i = 0; i < count && !m_link.ending().raised() && !m_link.stopRequested(); ++i) {
        m_link.cycles(PauseWhileEnabled).strobeInstruction();
        m_link.keepResponsive();
    }

    while (m_checkBox2->isChecked() && !m_link.stopRequested()) {
        m_link.announceActivity();
        if (!m_ritar.Wait())
            return;
        m_link.setInstructionEnable(true);
        if (!m_ritar.Wait())
            return;
        m_link.setInstructionEnable(false);
    }
}
