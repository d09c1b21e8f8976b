#pragma once

#include "platform/ParallelPortPins.h"
#include "text/NumberBase.h"

#include <QString>

#include <array>

class NumberEdit;
class PinLamp;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// The controls of the port monitor group, created and placed where the design
// puts them: headings, row captions, nine number fields with their apply
// buttons, the 25 pin lamps on their panel and the data scroll bar.
struct MonitorControls {
    // The nine fields in the order of their refresh flags: base by base, each
    // base row by row (data, status, control).
    enum Field {
        dataDecimalField,
        statusDecimalField,
        controlDecimalField,
        dataHexField,
        statusHexField,
        controlHexField,
        dataBinaryField,
        statusBinaryField,
        controlBinaryField,
        FieldCount
    };
    enum Row { DataRow, StatusRow, ControlRow, RowCount };

    static constexpr Row rowOf(Field field) { return Row(int(field) % int(RowCount)); }
    static constexpr NumberBase baseOf(Field field)
    {
        return NumberBase(int(field) / int(RowCount));
    }
    static constexpr Field fieldAt(NumberBase base, Row row)
    {
        return Field(int(base) * int(RowCount) + int(row));
    }

    // "Data register", "Status register", "Control register".
    static QString registerTitle(Row row);

    // Panel2 to Panel4: the row's port address.
    std::array<QLabel *, RowCount> captions{};
    std::array<NumberEdit *, FieldCount> fields{};
    // The "<" button beside each field.
    std::array<QPushButton *, FieldCount> buttons{};
    // lamps[n - 1] is the lamp of pin n.
    std::array<PinLamp *, ParallelPort::PinCount> lamps{};
    QScrollBar *scrollBar = nullptr;

    // Creates every control as a child of group and places it.
    static MonitorControls build(QGroupBox *group);
};
