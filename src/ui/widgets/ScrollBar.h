#pragma once

#include <QScrollBar>

// A scroll bar that takes the focus and answers the keys as a scroll bar
// control does: Up, Left and Page Up towards the minimum, Down, Right and
// Page Down towards the maximum, Home and End to either end. Each key is the
// same action as a click on the arrows or the trough, so it reaches the same
// change handler. (QScrollBar alone turns Left and Right round.) A frame in
// the highlight colour shows that it has the focus, which styles leave
// unseen on a scroll bar.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // A wheel turned over the bar while another control has the focus
    // scrolls nothing: a bar that writes a port must not change on the way
    // past.
    void setWheelNeedsFocus(bool needsFocus) { m_wheelNeedsFocus = needsFocus; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_wheelNeedsFocus = false;
};
