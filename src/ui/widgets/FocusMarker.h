#pragma once

#include <QPointer>
#include <QWidget>

// The keyboard focus shown on a part of its parent: a frame in the highlight
// colour laid over the parent's children (a picture, a row of keys), which
// would hide a frame that the parent drew itself. It takes no mouse events.
class FocusMarker : public QWidget {
    Q_OBJECT

public:
    explicit FocusMarker(QWidget *parent);

    // A marker that frames control while it has the focus, for a control that
    // shows no focus of its own (a drawing, a text without a frame).
    static FocusMarker *follow(QWidget *control);

    // Frames rect, in the parent's coordinates, above the parent's children.
    void mark(const QRect &rect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_followed;
};
