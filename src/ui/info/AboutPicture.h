#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

// The about box's small animation: a character cell of the LCD filling with
// a "T" one dot row at a time while the Enable lamp beneath it blinks. It
// plays through once and rests on its last frame; its timer runs only while
// it plays.
class AboutPicture : public QWidget {
    Q_OBJECT

public:
    static constexpr int FrameCount = 7;
    static constexpr int FrameMs = 140;
    static constexpr QSize DesignSize{34, 68};

    // One frame: the lit dots of the cell's eight rows (bit 4 leftmost) and
    // whether the lamp is lit.
    struct Frame {
        std::array<std::uint8_t, 8> rows{};
        bool lamp = false;
    };
    static Frame frame(int index);

    explicit AboutPicture(QWidget *parent = nullptr);

    // Starts again from the first frame.
    void play();
    bool isPlaying() const { return m_timer.isActive(); }
    int currentFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QTimer m_timer;
    int m_frame = FrameCount - 1;
};
