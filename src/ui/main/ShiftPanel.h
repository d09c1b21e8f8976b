#pragma once

#include <QFrame>

#include <cstdint>

class ArrowButton;
class LcdLink;
class MessageWait;
class NumberEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class SlidingPanel;
class UserInteraction;

// The shift control: moves the display or the controller's cursor left or
// right, a counted number of times and then, while Loop is ticked, once every
// two message-handling waits. Its controls lie under a cover that slides up
// when clicked and back down with Close.
class ShiftPanel : public QFrame {
    Q_OBJECT

public:
    static inline const QString DisplayShiftCaption = QStringLiteral("Display Shift Selected");
    static inline const QString CursorShiftCaption = QStringLiteral("Cursor Shift Selected");

    ShiftPanel(LcdLink &link, MessageWait &ritar, QWidget *parent = nullptr);

    // Slides the cover up, as a click on it does.
    void openCover();
    // Slides the cover back down over the controls, as Close does.
    void closeCover();

    SlidingPanel *cover() const { return m_cover; }
    // The arrows write the port: they wait while something else runs.
    void setWritable(bool writable);
    // Who is told of a refused pasted count; the desktop's error box unless
    // told otherwise.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }

    // The instruction an arrow sends: a display shift or a cursor move.
    static std::uint8_t shiftInstruction(bool right, bool displayShift);

    void coverClicked();
    void pictureClicked();
    void captionClicked();
    void closeClicked();
    void shiftKindClicked();
    void shiftRightClicked();
    void shiftLeftClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createCover();
    void shift(bool right);

    LcdLink &m_link;
    MessageWait &m_ritar;
    UserInteraction *m_user;
    QCheckBox *m_displayShiftBox = nullptr;
    QCheckBox *m_loopBox = nullptr;
    NumberEdit *m_shiftCount = nullptr;
    ArrowButton *m_left = nullptr;
    ArrowButton *m_right = nullptr;
    QPushButton *m_closeButton = nullptr;
    SlidingPanel *m_cover = nullptr;
    QLabel *m_coverPicture = nullptr;
    QLabel *m_coverCaption = nullptr;
};
