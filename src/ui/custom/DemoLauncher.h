#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
class SlidingPanel;

// One demonstration's corner of the window: a sliding panel with a picture,
// whose click starts the demonstration, lying over the Stop button that it
// uncovers when it slides away.
class DemoLauncher : public QGroupBox {
    Q_OBJECT

public:
    struct Design {
        const char *group;
        const char *stop;
        const char *panel;
        const char *picture;
        QRect groupGeometry;
        QRect stopGeometry;
        QRect panelGeometry;
        QRect pictureGeometry;
        QString caption;
        QString pictureName;
        QString pictureDescription;
    };

    DemoLauncher(const Design &design, const QIcon &stopPicture, const QPixmap &picture,
                 QWidget *parent = nullptr);

    QPushButton *stopButton() const { return m_stop; }
    SlidingPanel *panel() const { return m_panel; }
    QLabel *picture() const { return m_picture; }

    // Alt+S presses this Stop only while it is given the key: the other
    // demonstration's Stop carries the same letter.
    void setStopKey(bool on);

signals:
    // A click on the panel away from its picture.
    void panelClicked();
    // A click on the picture, which starts nothing.
    void pictureClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_stop;
    SlidingPanel *m_panel;
    QLabel *m_picture;
};
