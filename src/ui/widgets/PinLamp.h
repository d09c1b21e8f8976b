#pragma once

#include "ui/widgets/ClickDetector.h"

#include <QColor>
#include <QWidget>

// A small two-colour lamp, 13 by 13 pixels whatever the layout asks for.
//
// It only shows what it is told: a click, or Space while it has the focus,
// raises clicked() and leaves the state alone. Tab reaches it; a mouse click
// does not take the focus from the control being edited. Setting the state it
// already has costs nothing, not even a repaint request, so a monitor may set
// it on every refresh.
class PinLamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ledOn READ isLedOn WRITE setLedOn)
    Q_PROPERTY(QColor colorOn READ colorOn WRITE setColorOn)
    Q_PROPERTY(QColor colorOff READ colorOff WRITE setColorOff)
    Q_PROPERTY(LedType ledType READ ledType WRITE setLedType)

public:
    enum class LedType { Round, RectangleHorizontal };
    Q_ENUM(LedType)

    static constexpr int Size = 13;

    explicit PinLamp(QWidget *parent = nullptr);

    bool isLedOn() const { return m_ledOn; }
    void setLedOn(bool on);

    QColor colorOn() const { return m_colorOn; }
    void setColorOn(const QColor &color);
    QColor colorOff() const { return m_colorOff; }
    void setColorOff(const QColor &color);
    // The colour that the lamp shows now.
    QColor currentColor() const { return m_ledOn ? m_colorOn : m_colorOff; }

    LedType ledType() const { return m_ledType; }
    void setLedType(LedType type);

    // The body of the lamp inside its 13 by 13 square.
    static QRectF bodyRect(LedType type);

    QSize sizeHint() const override { return {Size, Size}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_ledOn = false;
    ClickDetector m_click;
    QColor m_colorOn{0x00, 0xff, 0x00};
    QColor m_colorOff{0x00, 0x80, 0x00};
    LedType m_ledType = LedType::Round;
};
