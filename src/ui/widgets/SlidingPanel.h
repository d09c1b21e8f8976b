#pragma once

#include "ui/widgets/ClickDetector.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <vector>

class FocusMarker;

// A raised panel that slides up out of its place and back, one step per tick
// of its own timer, to uncover what lies beneath it. Both moves return at
// once; the steps come later, on the user-interface thread, and the timer
// runs only while the panel is on its way.
//
// From the keyboard the panel is one Tab stop while it is down, and Space or
// Enter click it. The controls it covers take no focus then; they take it
// again as soon as it starts up, and the focus goes on to the first of them.
// When it starts down, the focus comes back from them to the panel.
class SlidingPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int TickMs = 25;

    explicit SlidingPanel(QWidget *parent = nullptr);

    // The place the panel rests in while down; UndoMove brings it back here.
    void setDesignGeometry(const QRect &geometry);
    QPoint designPosition() const { return m_designPosition; }

    int movePerTick() const { return m_movePerTick; }
    void setMovePerTick(int pixels) { m_movePerTick = pixels; }
    int moveLength() const { return m_moveLength; }
    void setMoveLength(int pixels) { m_moveLength = pixels; }

    // How far the panel stands above its design place.
    int raisedBy() const { return m_raisedBy; }
    bool isMoving() const { return m_timer.isActive(); }

    // Caption drawn in the middle of the panel.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Slides up by moveLength(); on a panel that is already up it ends at once.
    void DoMove();
    // Slides back down; on a panel that is already down it ends at once.
    void UndoMove();

    // The controls beneath the panel, first the one that takes the focus when
    // the panel opens from the keyboard.
    void setCoveredWidgets(const QList<QWidget *> &widgets);

    // The next height on the way from raisedBy to target, at most step away.
    static int nextRaise(int raisedBy, int target, int step);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Covered {
        QPointer<QWidget> widget;
        Qt::FocusPolicy policy;
    };

    void moveTowards(int target);
    // Who may take the focus, after where the panel is heading.
    void passFocus();
    bool focusIsCovered() const;
    void tick();
    void place();

    QTimer m_timer;
    QPoint m_designPosition;
    QString m_caption;
    int m_movePerTick = 10;
    int m_moveLength = 100;
    int m_raisedBy = 0;
    int m_target = 0;
    ClickDetector m_click;
    std::vector<Covered> m_covered;
    FocusMarker *m_focusMarker;
};
