#pragma once

#include "lcd/LinkActivity.h"
#include "ui/custom/CharacterBitmap.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/widgets/FocusKeeper.h"
#include "ui/widgets/SecondaryWindow.h"

#include <array>
#include <functional>

class BitmapCalculator;
class DemoLauncher;
class LcdLink;
class QAbstractButton;
class QLabel;
class QPushButton;
class TextBox;
class UserInteraction;

// The "Custom Graphic Characters" window: the bitmap calculator, the eight
// Send buttons that load the character into the module's CGRAM, the help
// text, two demonstrations and the status label. Closing it stops a
// demonstration under way, as its Stop would.
class CustomCharactersWindow : public SecondaryWindow {
    Q_OBJECT

public:
    static inline const QString StartStatus = QStringLiteral("Status:Ready!");

    explicit CustomCharactersWindow(LcdLink &link, QWidget *parent = nullptr);

    // Takes the window's own copy of the step delay, which paces its
    // cycles; later moves of the main window's delay do not reach it.
    void takeDelayMs(int delayMs) { m_customDelayMs = float(delayMs); }
    float delayMs() const { return m_customDelayMs; }

    // What the main window's Data and Instruction buttons run, which the
    // second demonstration presses.
    using Press = std::function<void()>;
    void setMainPresses(Press data, Press instruction);
    // Who is told of refused typed or pasted text; the desktop's error box
    // unless told otherwise.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }

    CharacterBitmap &bitmap() { return m_bitmap; }
    CharacterDemos &demos() const { return *m_demos; }
    BitmapCalculator *calculator() const { return m_calculator; }
    DemoLauncher *shipDemo() const { return m_shipDemo; }
    DemoLauncher *roundFigureDemo() const { return m_roundFigureDemo; }
    QLabel *status() const { return m_status; }

    // Loads the bitmap's eight rows into CGRAM slot 0 to 7 (16 cycles, 53
    // pauses); the module then shows it for character code slot. Each row
    // value is read as its turn comes, its low eight bits sent.
    void UploadSlot(int slot);
    void startShipDemo();
    void startRoundFigureDemo();
    void stopShipDemo();
    void stopRoundFigureDemo();
    void shipPictureClicked() {}
    void roundFigurePictureClicked() {}
    // The character as a C array on the clipboard, and back.
    void copyCodeClicked();
    void pasteCodeClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createUploadControls(QWidget *panel);
    void createDemoControls(QWidget *panel);
    void createCodeButtons();
    void runDemo(CharacterDemos::Demo demo);
    void giveStopKey(CharacterDemos::Demo demo);
    void followActivity(LinkActivity activity);
    void showSlots();

    CharacterBitmap m_bitmap;
    LcdLink &m_link;
    float m_customDelayMs = 0;
    CharacterDemos *m_demos;
    BitmapCalculator *m_calculator = nullptr;
    std::array<QPushButton *, 8> m_sendButtons{};
    TextBox *m_helpText = nullptr;
    DemoLauncher *m_shipDemo = nullptr;
    DemoLauncher *m_roundFigureDemo = nullptr;
    QLabel *m_status = nullptr;
    Press m_mainData;
    Press m_mainInstruction;
    UserInteraction *m_user;
    FocusKeeper m_focus;
};
