/*
 * Plays a short animation from a frame counter. play() rewinds the counter and starts the timer,
 * advance() steps it until the last frame, and paintEvent draws whatever frame() computes for the
 * current number, so no picture is stored between paints.
 */
#include "ui/info/AboutPicture.h"

#include "hd44780/CharacterRom.h"

#include <QPainter>

// Frame 0 shows one row and frame 6 shows seven. A larger index adds no more rows, and a negative
// one shows none.
AboutPicture::Frame AboutPicture::frame(int index)
{
    const CharacterRom::Glyph letter = CharacterRom::glyph(CharacterRom::Variant::A00, 'T');
    Frame frame;
    // Each frame adds a row, top first, so that the seventh and last
    // completes the letter's seven rows (the eighth is the cursor's).
    for (int row = 0; row <= std::min(index, 6); ++row)
        frame.rows[row] = letter[row];
    // Lit on odd frames, so the lamp is off on frame 6, where the animation rests.
    frame.lamp = index % 2 == 1;
    return frame;
}

AboutPicture::AboutPicture(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(DesignSize);
    setAccessibleName(tr("Animation"));
    setAccessibleDescription(tr("A character cell of the display filling with a letter"));
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &AboutPicture::advance);
}

void AboutPicture::play()
{
    m_frame = 0;
    m_timer.start();
    update();
}

void AboutPicture::advance()
{
    ++m_frame;
    // Six ticks lead from frame 0 to frame 6, about 840 ms, and the timer stops on the tick that
    // reaches it.
    if (m_frame >= FrameCount - 1) {
        m_frame = FrameCount - 1;
        m_timer.stop();
    }
    update();
}

void AboutPicture::paintEvent(QPaintEvent *)
{
    const Frame shown = frame(m_frame);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9C, 0xC0, 0x5A));
    painter.drawRoundedRect(QRectF(0, 0, 34, 52), 2, 2);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool lit = CharacterRom::dotLit(shown.rows[row], column);
            painter.setBrush(lit ? QColor(0x20, 0x30, 0x20) : QColor(0x8C, 0xB0, 0x4E));
            painter.drawRect(QRectF(3 + column * 6, 3 + row * 6, 5, 5));
        }
    }
    painter.setBrush(shown.lamp ? QColor(Qt::red) : QColor(0x60, 0x10, 0x10));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(11, 56, 11, 11));
}
