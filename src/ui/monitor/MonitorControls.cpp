#include "ui/monitor/MonitorControls.h"

#include "platform/ParallelPortPins.h"
#include "ui/monitor/PinTable.h"
#include "ui/widgets/GridFocus.h"
#include "ui/widgets/GroupPlacement.h"
#include "ui/widgets/NumberEdit.h"
#include "ui/widgets/PinLamp.h"
#include "ui/widgets/ScrollBar.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// Places in the group's own coordinates.
constexpr int CaptionX = 8;
constexpr int CaptionWidth = 40;
constexpr int HeadingHeight = 15;
constexpr int RowHeight = 21;
constexpr int ButtonWidth = 9;
constexpr std::array<int, NumberBaseCount> FieldX{53, 117, 181};
constexpr std::array<int, NumberBaseCount> FieldWidth{47, 47, 85};
constexpr QRect LampPanel{32, 107, 221, 38};
constexpr QPoint FirstLamp{8, 4};
constexpr int LampRowPitch = 17;
constexpr int ScrollBarX = 297;
constexpr int ScrollBarWidth = 17;
// The design's dark blue, 0xA00000 in its blue-green-red order.
constexpr QColor HeadingBlue{0x00, 0x00, 0xA0};

// The design's rows stand 23 pixels apart below headings at 16. A style that
// draws the title above the frame pushes headings and rows down; the lamps
// keep their place at the bottom, so the rows close up to leave them room.
struct RowPlaces {
    int headingY;
    int firstRowY;
    int rowPitch;
};

RowPlaces rowPlaces(const QGroupBox *group)
{
    constexpr int DesignHeadingY = 16;
    constexpr int DesignRowPitch = 23;
    constexpr int GapBelowHeadings = 2;
    constexpr int GapAboveLamps = 4;
    const int headingY = DesignHeadingY + titleClearance(group);
    const int firstRowY = headingY + HeadingHeight + GapBelowHeadings;
    const int room = LampPanel.top() - GapAboveLamps - firstRowY - RowHeight;
    const int pitch =
        std::clamp(room / (MonitorControls::RowCount - 1), RowHeight + 1, DesignRowPitch);
    return {headingY, firstRowY, pitch};
}

int rowY(const RowPlaces &places, MonitorControls::Row row)
{
    return places.firstRowY + row * places.rowPitch;
}

constexpr std::array<const char *, MonitorControls::FieldCount> FieldNames{
    "dec378", "dec379", "dec37a", "hex378", "hex379", "hex37a", "b378", "b379", "b37a"};
constexpr std::array<const char *, MonitorControls::FieldCount> ButtonNames{
    "Button3", "Button4",  "Button1",  "Button6", "Button8",
    "Button9", "Button10", "Button11", "Button12"};
// Until the first refresh shows the chosen port's addresses.
constexpr std::array<const char *, MonitorControls::RowCount> RowCaptions{"378", "379", "37A"};
constexpr std::array<const char *, MonitorControls::RowCount> RowPanels{"Panel2", "Panel3",
                                                                        "Panel4"};

QString registerName(MonitorControls::Row row)
{
    static const std::array<QString, MonitorControls::RowCount> names{
        QObject::tr("data"), QObject::tr("status"), QObject::tr("control")};
    return names[row];
}

QString baseName(NumberBase base)
{
    static const std::array<QString, NumberBaseCount> names{
        QObject::tr("decimal"), QObject::tr("hexadecimal"), QObject::tr("binary")};
    return names[indexOf(base)];
}

int fieldX(NumberBase base)
{
    return FieldX[indexOf(base)];
}

int fieldWidth(NumberBase base)
{
    return FieldWidth[indexOf(base)];
}

int fieldRight(NumberBase base)
{
    return fieldX(base) + fieldWidth(base) + 1 + ButtonWidth;
}

void addHeadings(QGroupBox *group, const RowPlaces &places)
{
    struct Heading {
        const char *name;
        const char *text;
        int left;
        int right;
    };
    using B = NumberBase;
    // Each heading spans its column and the gap after it, so that the four
    // read as one blue bar.
    const std::array<Heading, 4> headings{{
        {"portHeading", "Port", CaptionX, fieldX(B::Dec) - 3},
        {"decHeading", "Dec", fieldX(B::Dec) - 3, fieldX(B::Hex) - 3},
        {"hexHeading", "Hex", fieldX(B::Hex) - 3, fieldX(B::Bin) - 3},
        {"binHeading", "Binary", fieldX(B::Bin) - 3, fieldRight(B::Bin)},
    }};
    for (const Heading &h : headings) {
        auto *label = new QLabel(QString::fromLatin1(h.text), group);
        label->setObjectName(QLatin1String(h.name));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, HeadingBlue);
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->setGeometry(h.left, places.headingY, h.right - h.left, HeadingHeight);
    }
}

void addRowCaptions(QGroupBox *group, const RowPlaces &places, MonitorControls &controls)
{
    for (int row = 0; row < MonitorControls::RowCount; ++row) {
        auto *caption = new QLabel(QString::fromLatin1(RowCaptions[row]), group);
        caption->setObjectName(QLatin1String(RowPanels[row]));
        caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(CaptionX, rowY(places, MonitorControls::Row(row)), CaptionWidth,
                             RowHeight);
        controls.captions[std::size_t(row)] = caption;
    }
}

NumberEdit *addField(QGroupBox *group, const RowPlaces &places, MonitorControls::Field field)
{
    const NumberBase base = MonitorControls::baseOf(field);
    const auto row = MonitorControls::rowOf(field);
    auto *edit = new NumberEdit(base, group);
    edit->setObjectName(QLatin1String(FieldNames[field]));
    edit->setAccessibleName(
        QObject::tr("%1, %2").arg(MonitorControls::registerTitle(row), baseName(base)));
    // Any digits of the base may be typed; only a byte is written.
    edit->setRangeTop(255);
    edit->setAccessibleDescription(
        QObject::tr("The %1 register in %2").arg(registerName(row), baseName(base)));
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(fieldX(base), rowY(places, row), fieldWidth(base), RowHeight);
    return edit;
}

QPushButton *addButton(QGroupBox *group, const RowPlaces &places, MonitorControls::Field field)
{
    const NumberBase base = MonitorControls::baseOf(field);
    const auto row = MonitorControls::rowOf(field);
    auto *button = new QPushButton(QStringLiteral("<"), group);
    button->setObjectName(QLatin1String(ButtonNames[field]));
    button->setAccessibleName(
        QObject::tr("Write %1 register, %2").arg(registerName(row), baseName(base)));
    button->setAccessibleDescription(QObject::tr("Writes the %1 field to the %2 register")
                                         .arg(baseName(base), registerName(row)));
    button->setGeometry(fieldX(base) + fieldWidth(base) + 1, rowY(places, row), ButtonWidth,
                        RowHeight);
    return button;
}

QString lampDescription(const ParallelPort::Pin &pin)
{
    const QString name = QString::fromLatin1(pin.hint);
    if (pin.source == ParallelPort::PinSource::Ground)
        return QObject::tr("Pin %1, ground: always green").arg(pin.number);
    QString text = QObject::tr("%1: red while the pin is high, green while it is low").arg(name);
    if (pin.source == ParallelPort::PinSource::Data)
        text += QObject::tr("; a click flips the data bit");
    return text;
}

void addLamps(QGroupBox *group, MonitorControls &controls)
{
    auto *panel = new QFrame(group);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAccessibleName(QObject::tr("Connector pins"));
    panel->setAccessibleDescription(QObject::tr("The pins of the 25-pin port connector"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(LampPanel);
    for (const ParallelPort::Pin &pin : ParallelPort::pins()) {
        auto *lamp = new PinLamp(panel);
        lamp->setObjectName(QStringLiteral("AMAdvLed%1").arg(pin.number));
        lamp->setAccessibleName(QObject::tr("Pin %1").arg(pin.number));
        lamp->setAccessibleDescription(lampDescription(pin));
        lamp->setColorOn(Qt::red);
        lamp->setColorOff(QColor(0x00, 0xff, 0x00));
        lamp->move(FirstLamp + PinTable::lampOffset(pin.number, LampRowPitch));
        controls.lamps[std::size_t(pin.number - 1)] = lamp;
    }
    // One Tab stop that the arrow keys walk; pin 1 holds it, as the lamps
    // were made in pin order.
    new GridFocus(QList<QWidget *>(controls.lamps.cbegin(), controls.lamps.cend()), panel);
}

ScrollBar *addScrollBar(QGroupBox *group, const RowPlaces &places)
{
    auto *bar = new ScrollBar(Qt::Vertical, group);
    bar->setObjectName(QStringLiteral("ScrollBar1"));
    bar->setAccessibleName(QObject::tr("Data register value"));
    bar->setAccessibleDescription(
        QObject::tr("Writes the data register: 0 at the top, 255 at the bottom"));
    bar->setToolTip(QObject::tr("Data register value: 0 at the top, 255 at the bottom"));
    bar->setWheelNeedsFocus(true);
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    bar->setGeometry(ScrollBarX, places.headingY, ScrollBarWidth,
                     LampPanel.bottom() + 1 - places.headingY);
    return bar;
}

} // namespace

QString MonitorControls::registerTitle(Row row)
{
    static const std::array<QString, RowCount> titles{QObject::tr("Data register"),
                                                      QObject::tr("Status register"),
                                                      QObject::tr("Control register")};
    return titles[row];
}

MonitorControls MonitorControls::build(QGroupBox *group)
{
    MonitorControls controls;
    const RowPlaces places = rowPlaces(group);
    addHeadings(group, places);
    addRowCaptions(group, places, controls);
    // Row by row, so that the tab order reads like the table.
    for (int row = 0; row < RowCount; ++row) {
        for (int base = 0; base < NumberBaseCount; ++base) {
            const Field field = fieldAt(NumberBase(base), Row(row));
            controls.fields[field] = addField(group, places, field);
            controls.buttons[field] = addButton(group, places, field);
        }
    }
    addLamps(group, controls);
    controls.scrollBar = addScrollBar(group, places);
    return controls;
}
