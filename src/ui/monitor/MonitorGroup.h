#pragma once

#include "hd44780/LcdWiring.h"
#include "platform/ParallelPortPins.h"
#include "ui/monitor/MonitorControls.h"

#include <QColor>
#include <QGroupBox>

#include <array>
#include <cstdint>
#include <optional>

class LcdLink;
class QTimer;
class UserInteraction;

// The "Parallel Port Monitor" group of the main window: the data, status and
// control registers of the chosen port shown live as numbers and pin lamps,
// and written by hand through the same controls. The row captions name the
// chosen port's addresses.
//
// The group refreshes when the link's change notice says that a register may
// have changed, at most once per event-loop turn, and costs nothing while
// nothing is written. A real port's status lines change from outside, so for
// one the group also polls at a steady rate. A field is refreshed while its
// flag is set; a click into it, or typing into it, freezes it for editing,
// and its exit or its "<" button applies the edit to the register and
// resumes it. Only a byte written in the field's base is applied; any other
// text is refused with a message and writes nothing.
class MonitorGroup : public QGroupBox {
    Q_OBJECT

public:
    using Field = MonitorControls::Field;
    using enum MonitorControls::Field;
    using Row = MonitorControls::Row;

    explicit MonitorGroup(LcdLink &link, QWidget *parent = nullptr);

    NumberEdit *field(Field field) const { return m_controls.fields[field]; }
    QPushButton *applyButton(Field field) const { return m_controls.buttons[field]; }
    // pin 1 to 25
    PinLamp *lamp(int pin) const { return m_controls.lamps[std::size_t(pin - 1)]; }
    QScrollBar *scrollBar() const { return m_controls.scrollBar; }
    bool refreshFlag(Field field) const { return m_refresh[field]; }

    // Start-up: each lamp names its pin on hover from here on.
    void showLampHints();
    // Start-up: every field follows its register from the next tick on.
    void setAllRefreshFlags();

    // One refresh: reads data, status and control once each, in that order,
    // and brings the live fields and the lamps of each up to date.
    void refreshRegisters();

    // Polls the port hz times a second for changes made from outside (the
    // status lines of a real port); 0, the default, polls never.
    void setPollRate(int hz);

    // Who is told of a refused text; the desktop's error box unless told
    // otherwise.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }
    // While something else runs, the registers are shown but not written.
    void setWritable(bool writable);

private:
    struct RowLamp {
        PinLamp *lamp = nullptr;
        const ParallelPort::Pin *pin = nullptr;
    };
    struct RowLamps {
        std::array<RowLamp, 8> lamps{};
        int count = 0;
    };

    void collectRowLamps();
    void connectHandlers();
    void showRegister(Row row, std::uint8_t value);
    void showPortBase();
    // One poll: like a refresh, but a row whose register has not changed
    // since it was shown is left alone.
    void poll();
    // Reads data, status and control once each and shows them; with
    // changedOnly, only the rows whose byte differs from the one shown.
    void readRegisters(bool changedOnly);
    static LcdWiring::Register portRegister(Row row);

    void freeze(Field field);
    void resume(Field field);
    // What the user is told when a field's text is no byte in its base.
    QString refusal(Field field, const QString &text) const;
    // The field's own text, a byte in its base, to the row's register; the
    // row's three fields then show that byte. False, with the refusal shown
    // and nothing written, for any other text.
    bool writeField(Field field);
    // Leaving a field that has an exit: resume it and write it.
    void fieldExited(Field field);
    // A "<" button: resume its field and write it.
    void applyClicked(Field field);

    void scrollBarMoved(int position);
    void dataLampClicked(int pin);
    void fieldClicked(Field field);
    void fieldEdited(Field field);

    LcdLink &m_link;
    MonitorControls m_controls;
    std::array<bool, MonitorControls::FieldCount> m_refresh{};
    std::array<RowLamps, MonitorControls::RowCount> m_rowLamps{};
    QColor m_idleFieldColor;
    // The poll of a real port; idle with the simulated one.
    QTimer *m_pollTimer;
    std::array<std::optional<std::uint8_t>, MonitorControls::RowCount> m_shown{};
    UserInteraction *m_user;
    bool m_writable = true;
    // The field whose exit failed as the mouse pressed its own "<" button.
    std::optional<Field> m_failedExit;
    int m_shownBase = -1;
};
