#pragma once

#include "ui/monitor/MonitorControls.h"

#include <QColor>
#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class LcdLink;
class PortRegister;
class QTimer;

// The "Parallel Port Monitor" group of the main window: the data, status and
// control registers of the chosen port shown live as numbers and pin lamps,
// and written by hand through the same controls.
//
// The group refreshes when the link's change notice says that a register may
// have changed, at most once per event-loop turn, and costs nothing while
// nothing is written. A real port's status lines change from outside, so for
// one the group also polls at a steady rate. A field is refreshed while its
// flag is set; a click into it freezes it for editing,
// and its exit or its "<" button applies the edit to the register and
// resumes it.
class MonitorGroup : public QGroupBox {
    Q_OBJECT

public:
    using Field = MonitorControls::Field;
    using enum MonitorControls::Field;
    using Row = MonitorControls::Row;
    // Shows a failed conversion to the user; the default is a modal error box.
    using ErrorReporter = std::function<void(const QString &message)>;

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
    void AnimTimer1Timer();

    // Polls the port hz times a second for changes made from outside (the
    // status lines of a real port); 0, the default, polls never.
    void setPollRate(int hz);

    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    // While something else runs, the registers are shown but not written.
    void setWritable(bool writable);

private:
    struct RowLamp {
        PinLamp *lamp = nullptr;
        const PinTable::Pin *pin = nullptr;
    };
    struct RowLamps {
        std::array<RowLamp, 8> lamps{};
        int count = 0;
    };

    void collectRowLamps();
    void connectHandlers();
    void showRegister(Row row, std::uint8_t value);
    // One poll: like a refresh, but a row whose register has not changed
    // since it was shown is left alone.
    void poll();
    // Reads data, status and control once each and shows them; with
    // changedOnly, only the rows whose byte differs from the one shown.
    void readRegisters(bool changedOnly);
    void liveFieldEdited(Field field);
    PortRegister &portRegister(Row row) const;

    void freeze(Field field);
    void resume(Field field);
    // The row's decimal field, strictly converted, to the row's register.
    // False, with the error shown, when the text is no number.
    bool writeDecimal(Row row);
    // The exit of a decimal field: resume it and write it.
    void exitDecimal(Field field);
    // Runs the apply handler of a "<" button unless the press on that very
    // button made its field's exit fail: the user did one thing, and has
    // been told once.
    void applyClicked(Field field, void (MonitorGroup::*apply)());
    // A hexadecimal or binary field read leniently into the row's decimal
    // field, which then goes to the register.
    void applyOwnText(Field field, bool resumeDecimal = false);

    void ScrollBar1Change(int position);
    void AMAdvLedClick(int pin);
    void fieldClick(Field field);

    void dec378Exit();
    void dec37aExit();
    void hex379Exit();
    void b379Exit();
    void hex37aExit();
    void b37aExit();

    void Button3Click();
    void Button6Click();
    void Button10Click();
    void Button4Click();
    void Button8Click();
    void Button11Click();
    void Button1Click();
    void Button9Click();
    void Button12Click();

    LcdLink &m_link;
    MonitorControls m_controls;
    std::array<bool, MonitorControls::FieldCount> m_refresh{};
    std::array<RowLamps, MonitorControls::RowCount> m_rowLamps{};
    QColor m_btnFace;
    // The poll of a real port; idle with the simulated one.
    QTimer *m_animTimer1;
    std::array<std::optional<std::uint8_t>, MonitorControls::RowCount> m_shown{};
    ErrorReporter m_reportError;
    bool m_writable = true;
    // The field whose exit failed as the mouse pressed its own "<" button.
    std::optional<Field> m_failedExit;
};
